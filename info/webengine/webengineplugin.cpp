// The help window's engine on Qt WebEngine. Built as a plugin so that only the first opening of
// the help loads the engine's libraries.

#include "browserengine.h"

#include <QObject>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace nulajka {

namespace {

// The control takes what the player would type in a browser's address line: a complete
// address, or one without its scheme, which then is a web address ("example.org",
// "127.0.0.1:8080"). Anything else is no address: an invalid URL comes back.
QUrl webAddress(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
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

class WebEngineBrowser : public BrowserEngine
{
public:
    explicit WebEngineBrowser(QWidget *parent)
        // Off the record: no cookies, cache or history outlive the run.
        : profile_(std::make_unique<QWebEngineProfile>())
        , view_(new QWebEngineView(parent))
    {
        view_->setPage(new SingleViewPage(profile_.get(), view_));
        // The page makes the widget it draws on at its first use, and that widget needs a new
        // native window for the window it is in. Use the page now, while the help window is
        // still hidden: a modal window given a new native window on the screen stops being
        // modal. An empty script does not navigate, so the history stays empty.
        view_->page()->runJavaScript(QString());
    }

    // The page must go before its profile.
    ~WebEngineBrowser() override { delete view_; }

    QWidget *view() override { return view_; }

    BrowserResult navigate(const QString &address) override
    {
        if (address.trimmed().isEmpty())
            return BrowserResult::failure(
                BrowserCode::InvalidArgument, QStringLiteral("Adresa je prázdná"));
        const QUrl url = webAddress(address);
        if (!url.isValid())
            return BrowserResult::failure(
                BrowserCode::InvalidArgument, QStringLiteral("Neplatná adresa: %1").arg(address));
        view_->load(url);
        return {};
    }

    BrowserResult goBack() override
    {
        if (!view_->history()->canGoBack())
            return BrowserResult::failure(
                BrowserCode::Fail, QStringLiteral("V historii není předchozí stránka"));
        view_->back();
        return {};
    }

    BrowserResult goForward() override
    {
        if (!view_->history()->canGoForward())
            return BrowserResult::failure(
                BrowserCode::Fail, QStringLiteral("V historii není další stránka"));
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
    QWebEngineView *view_;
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
        return std::make_unique<WebEngineBrowser>(parent);
    }
};

} // namespace nulajka

#include "webengineplugin.moc"
