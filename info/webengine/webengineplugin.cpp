// The help window's engine on Qt WebEngine, and the help's own pages. Built as a plugin so that
// the game loads the engine's libraries only once it is running (see loadWebEngineInBackground()).

#include "info/browserengine.h"
#include "info/helpaddress.h"
#include "info/webengine/helpcontextmenu.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace nulajka {

namespace {

const QUrl helpHome(QString::fromUtf16(HelpAddress));

// Where the help's pages lie among the plugin's resources.
constexpr char pagesRoot[] = ":/napoveda";

// The scheme of the help's pages, made known to the engine before its first profile: the engine
// takes new schemes only until it starts. A secure scheme, so that the pages count as a secure
// context; a local one, whose pages the engine does not let pages of the web load.
void registerHelpScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(helpHome.scheme().toLatin1());
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
}

// Serves the help's pages from the plugin's resources, from memory. An address of the help's
// scheme that names no page gets the help's own page "Stránka nenalezena", a page like the
// others, so Back leads on from it.
class HelpPages : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QUrl url = job->requestUrl();
        QString path = url.path();
        if (path.isEmpty() || path == u"/")
            path = helpHome.path();
        QFile file(QLatin1String(pagesRoot) + path);
        const bool found = url.host() == helpHome.host() && !path.contains(u"/..")
            && !QFileInfo(file).isDir() && file.open(QIODevice::ReadOnly);
        if (!found) {
            file.setFileName(QLatin1String(pagesRoot) + QStringLiteral("/nenalezeno.html"));
            file.open(QIODevice::ReadOnly);
        }
        auto *page = new QBuffer(job);
        page->setData(file.readAll());
        job->reply(contentType(file.fileName()), page);
    }

private:
    static QByteArray contentType(const QString &file)
    {
        if (file.endsWith(u".css"))
            return "text/css";
        return "text/html";
    }
};

// The control takes what the player would type in a browser's address line: a complete
// address, or one without its scheme, which then is a web address ("example.org",
// "127.0.0.1:8080"). Anything else is no address: an invalid URL comes back.
QUrl webAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (url.scheme() == helpHome.scheme())
        return url.host().isEmpty() ? QUrl() : url;
    const bool web = url.scheme() == u"http" || url.scheme() == u"https";
    if (url.isValid() && !url.isRelative() && (!web || !url.host().isEmpty()))
        return url;
    if (address.contains(u"://"))
        return {};
    const QUrl guess(QStringLiteral("http://") + address, QUrl::TolerantMode);
    return guess.isValid() && !guess.host().isEmpty() ? guess : QUrl();
}

// The help window has one view: a link that asks for a new window opens in it, and the
// history of the view stays whole. The engine hands the new window's first navigation to a
// stand-in page, which passes it on to the view and goes away.
class NewWindowCatcher : public QWebEnginePage
{
public:
    NewWindowCatcher(QWebEngineProfile *profile, QWebEngineView *view)
        : QWebEnginePage(profile, view)
        , view_(view)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        view_->load(url);
        deleteLater();
        return false;
    }

private:
    QWebEngineView *view_;
};

class SingleViewPage : public QWebEnginePage
{
public:
    SingleViewPage(QWebEngineProfile *profile, QWebEngineView *view)
        : QWebEnginePage(profile, view)
        , view_(view)
    { }

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        return new NewWindowCatcher(profile(), view_);
    }

private:
    QWebEngineView *view_;
};

// While the help is closed its page rests: after a while out of sight the page is discarded,
// which ends the page's process and gives back all it held; the history stays. Showing the view
// makes the page active again, and it loads its address anew. A page loaded out of sight ahead
// of an opening that does not come rests the same way.
class PageRest : public QObject
{
public:
    static constexpr int DelayMs = 10000;

    explicit PageRest(QWebEngineView *view)
        : QObject(view)
        , view_(view)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(DelayMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!view_->isVisible()
                && view_->page()->lifecycleState() == QWebEnginePage::LifecycleState::Active)
                view_->page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
        });
        view->installEventFilter(this);
        timer_.start();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            timer_.start();
        } else if (event->type() == QEvent::Show) {
            timer_.stop();
            if (view_->page()->lifecycleState() != QWebEnginePage::LifecycleState::Active)
                view_->page()->setLifecycleState(QWebEnginePage::LifecycleState::Active);
        }
        return false;
    }

private:
    QWebEngineView *view_;
    QTimer timer_;
};

class WebEngineBrowser : public BrowserEngine
{
public:
    explicit WebEngineBrowser(QWidget *parent)
        // Off the record: no cookies, cache or history outlive the run.
        : profile_(std::make_unique<QWebEngineProfile>())
        , view_(new QWebEngineView(parent))
    {
        // Czech for the pages of the web that speak it; the engine's own pages follow its
        // locale, which setWebEngineEnvironment() sets.
        profile_->setHttpAcceptLanguage(QStringLiteral("cs-CZ,cs"));
        profile_->installUrlSchemeHandler(
            helpHome.scheme().toLatin1(), new HelpPages(profile_.get()));
        view_->setPage(new SingleViewPage(profile_.get(), view_));
        useHelpContextMenu(view_);
        // The page makes the widget it draws on at its first use, and that widget needs a new
        // native window for the window it is in. Use the page now, while the help window is
        // still hidden: a modal window given a new native window on the screen stops being
        // modal. An empty script does not navigate, so the history stays empty.
        // Platform workaround, listed in docs/workarounds.md.
        view_->page()->runJavaScript(QString());
        new PageRest(view_);
    }

    // The page must go before its profile. The view is also a Qt child of the browser control,
    // which may have deleted it already.
    ~WebEngineBrowser() override { delete view_.data(); }

    QWidget *view() override { return view_; }

    BrowserResult navigate(const QString &address) override
    {
        if (address.trimmed().isEmpty())
            return BrowserResult::failedWith(
                BrowserFailure::InvalidAddress, QStringLiteral("Adresa je prázdná"));
        const QUrl url = webAddress(address);
        if (!url.isValid())
            return BrowserResult::failedWith(
                BrowserFailure::InvalidAddress, QStringLiteral("Neplatná adresa: %1").arg(address));
        view_->load(url);
        return {};
    }

    BrowserResult goBack() override
    {
        if (!view_->history()->canGoBack())
            return BrowserResult::failedWith(
                BrowserFailure::Failed, QStringLiteral("V historii není předchozí stránka"));
        view_->back();
        return {};
    }

    BrowserResult goForward() override
    {
        if (!view_->history()->canGoForward())
            return BrowserResult::failedWith(
                BrowserFailure::Failed, QStringLiteral("V historii není další stránka"));
        view_->forward();
        return {};
    }

    BrowserResult stop() override
    {
        view_->stop();
        return {};
    }

    BrowserResult refresh() override
    {
        view_->reload();
        return {};
    }

private:
    std::unique_ptr<QWebEngineProfile> profile_;
    QPointer<QWebEngineView> view_;
};

} // namespace

class WebEnginePlugin : public QObject, public BrowserEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NULAJKA_BROWSER_ENGINE_PLUGIN_IID)
    Q_INTERFACES(nulajka::BrowserEnginePlugin)

public:
    std::unique_ptr<BrowserEngine> createEngine(QWidget *parent) override
    {
        // The scheme is known to the engine before its first profile exists.
        registerHelpScheme();
        return std::make_unique<WebEngineBrowser>(parent);
    }
};

} // namespace nulajka

#include "webengineplugin.moc"
