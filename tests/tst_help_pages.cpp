// Catches faults in the help's own pages as the real engine shows them: a page that fetches
// anything from elsewhere or needs the network, a link of ours that leads to no page of ours,
// pages without their language, heading, stylesheet or content policy, worked examples whose
// bits are wrong, an unknown page of ours that is not our Czech "not found" page or that breaks
// the history, the engine's own pages in another language than Czech, and a context menu of the
// page or of the address box in English or offering to save.
#include "app/product.h"
#include "framework/application.h"
#include "framework/pushbutton.h"
#include "info/browsercontrol.h"
#include "info/engineloader.h"
#include "info/helpaddress.h"
#include "info/helpwindow.h"
#include "tests/support/errorboxwatch.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/testmain.h"
#include "tests/support/whileopen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::ErrorBoxWatch;
using nulajka::testing::whileOpen;

namespace {

const QUrl home(QString::fromUtf16(HelpAddress));
constexpr int LoadTimeoutMs = 20000;

// Every request the engine makes, of every page and for every resource, as it leaves.
class RequestLog : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        QMutexLocker lock(&mutex_);
        urls_.append(info.requestUrl());
    }
    QList<QUrl> urls()
    {
        QMutexLocker lock(&mutex_);
        return urls_;
    }

private:
    QMutex mutex_;
    QList<QUrl> urls_;
};

QWebEngineView *viewOf(HelpWindow &help)
{
    return controlsOf(help).browser->engine()
        ? qobject_cast<QWebEngineView *>(controlsOf(help).browser->engine()->view())
        : nullptr;
}

// The result of a script run on the page shown, in a world of its own (the pages' own policy
// allows no script of theirs).
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(
        script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
            result = value;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, LoadTimeoutMs))
        qWarning("no result of the script");
    return result;
}

// Loads address in the view and waits for the engine to finish it; returns its success.
bool load(QWebEngineView *view, const QUrl &address)
{
    int finished = -1;
    auto connection = QObject::connect(
        view, &QWebEngineView::loadFinished, [&](bool ok) { finished = ok ? 1 : 0; });
    view->load(address);
    if (!QTest::qWaitFor([&] { return finished >= 0; }, LoadTimeoutMs))
        return false;
    QObject::disconnect(connection);
    return finished == 1;
}

void go(HelpWindow &help, const QString &address)
{
    controlsOf(help).addressBox->setText(address);
    QTest::mouseClick(controlsOf(help).goButton, Qt::LeftButton);
}

// The page's context menu while it is open.
QMenu *openContextMenu(QWebEngineView *view)
{
    for (QMenu *menu : view->findChildren<QMenu *>())
        if (menu->isVisible())
            return menu;
    return nullptr;
}

// The texts of a menu's items, without the shortcuts Qt shows after a tab.
QStringList itemTexts(const QMenu *menu, bool enabledOnly = false)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator() && (action->isEnabled() || !enabledOnly))
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

QString bits(int number)
{
    return QString::number(number, 2).rightJustified(8, u'0');
}

} // namespace

class TestHelpPages : public QObject
{
    Q_OBJECT

    QWidget owner;

private slots:
    // From the home page every link of every page, followed: each is a page of ours that
    // loads, and nothing is ever asked of anywhere else.
    void everyLinkLeadsToAPageOfOurs()
    {
        HelpWindow help(&owner, webEngineFactory());
        controlsOf(help).browser->createEngine();
        QWebEngineView *view = viewOf(help);
        QVERIFY(view);
        RequestLog log;
        view->page()->profile()->setUrlRequestInterceptor(&log);
        QStringList visited;
        whileOpen(help, [&] {
            QList<QUrl> pending { home };
            while (!pending.isEmpty()) {
                const QUrl page = pending.takeFirst();
                if (visited.contains(page.toString()))
                    continue;
                visited.append(page.toString());
                QVERIFY2(load(view, page), qPrintable(page.toString()));
                QVERIFY2(
                    !view->title().startsWith(u"Stránka nenalezena"), qPrintable(page.toString()));
                QCOMPARE(evaluate(view, "document.documentElement.lang").toString(), "cs");
                QCOMPARE(evaluate(view, "document.querySelectorAll('h1').length").toInt(), 1);
                QVERIFY(evaluate(view,
                    "document.querySelector('meta[http-equiv=Content-Security-Policy]')"
                    ".content.includes(\"default-src 'none'\")")
                            .toBool());
                // The stylesheet arrived and applies.
                QCOMPARE(
                    evaluate(view, "getComputedStyle(document.body).maxWidth").toString(), "690px");
                const QStringList links
                    = evaluate(view, "Array.from(document.links, a => a.href)").toStringList();
                for (const QString &link : links) {
                    QUrl url(link);
                    url.setFragment({});
                    QCOMPARE(url.scheme(), home.scheme());
                    QCOMPARE(url.host(), home.host());
                    pending.append(url);
                }
            }
        });
        view->page()->profile()->setUrlRequestInterceptor(nullptr);
        QCOMPARE(visited.size(), 6);
        QList<QUrl> elsewhere;
        for (const QUrl &url : log.urls())
            if (url.scheme() != home.scheme() || url.host() != home.host())
                elsewhere.append(url);
        QCOMPARE(elsewhere, QList<QUrl>());
        QVERIFY(log.urls().contains(QUrl("nulajka://napoveda/styl.css")));
    }

    // What the pages teach: the worked examples' bits, the four levels by their buttons' names,
    // the facts of the About window.
    void pagesSayWhatTheGameDoes()
    {
        HelpWindow help(&owner, webEngineFactory());
        controlsOf(help).browser->createEngine();
        QWebEngineView *view = viewOf(help);
        whileOpen(help, [&] {
            QVERIFY(load(view, home.resolved(QUrl("princip.html"))));
            const QStringList rows = evaluate(view,
                "Array.from(document.querySelectorAll('td.bity'),"
                " td => td.parentElement.cells[0].textContent + ' ' + td.textContent)")
                                         .toStringList();
            QStringList numbers;
            for (const QString &row : rows) {
                const QStringList cells = row.split(u' ');
                numbers.append(cells[0]);
                QCOMPARE(cells[1], bits(cells[0].toInt()));
            }
            QCOMPARE(numbers, QStringList({ "0", "1", "128", "170", "254" }));

            QVERIFY(load(view, home.resolved(QUrl("urovne.html"))));
            const QString levels = evaluate(view, "document.body.innerText").toString();
            for (const char *name :
                { "1: Pohodička", "2: Na střední", "3: Správce IT", "4: Ponížení" })
                QVERIFY2(levels.contains(QString::fromUtf8(name)), name);
            QVERIFY(levels.contains(u"300") && levels.contains(u"500"));

            QVERIFY(load(view, home.resolved(QUrl("o-hre.html"))));
            const QString about = evaluate(view, "document.body.innerText").toString();
            QVERIFY(about.contains(QStringLiteral(NULAJKA_VERSION)));
            QVERIFY(about.contains(u"MIT"));
            QVERIFY(about.contains(u"http://nulajka.example.org"));
        });
    }

    // A right click on the page opens the help's own menu, in Czech, with nothing that saves or
    // shows the page's source; an item greyed where it cannot act, and each doing what the
    // engine's action does.
    void pageContextMenu_data()
    {
        QTest::addColumn<QString>("where"); // the element clicked
        QTest::addColumn<bool>("selected"); // its text selected first
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("text: back")
            << "main p" << false << QStringList { "&Zpět", "Z&novu načíst" } << "&Zpět";
        QTest::newRow("selection: copy")
            << "main p" << true << QStringList { "&Zpět", "Z&novu načíst", "&Kopírovat" }
            << "&Kopírovat";
        QTest::newRow("link: copy its address")
            << "nav a" << false
            << QStringList { "&Zpět", "Z&novu načíst", "Kopírovat &adresu odkazu" }
            << "Kopírovat &adresu odkazu";
    }
    void pageContextMenu()
    {
        QFETCH(QString, where);
        QFETCH(bool, selected);
        QFETCH(QStringList, enabled);
        QFETCH(QString, chosen);
        HelpWindow help(&owner, webEngineFactory());
        controlsOf(help).browser->createEngine();
        QWebEngineView *view = viewOf(help);
        const QUrl first = home.resolved(QUrl("body.html"));
        const QUrl page = home.resolved(QUrl("princip.html"));
        whileOpen(help, [&] {
            QVERIFY(load(view, first));
            QVERIFY(load(view, page));
            const QString element = QStringLiteral("document.querySelector('%1')").arg(where);
            if (selected)
                evaluate(view,
                    QStringLiteral(
                        "(() => { const range = document.createRange();"
                        " range.selectNodeContents(%1); getSelection().removeAllRanges();"
                        " getSelection().addRange(range); })()")
                        .arg(element));
            const QString selection = evaluate(view, "getSelection().toString()").toString();
            const QString link = evaluate(view, element + ".href || ''").toString();
            const QVariantList box = evaluate(view,
                QStringLiteral("(() => { const r = %1.getBoundingClientRect();"
                               " return [r.left + 4, r.top + r.height / 2]; })()")
                    .arg(element))
                                         .toList();
            QCOMPARE(box.size(), 2);
            QWidget *surface = view->focusProxy();
            const QPoint at = surface->mapFrom(view, QPoint(box[0].toInt(), box[1].toInt()));
            QGuiApplication::clipboard()->clear();

            QTest::mouseMove(surface, at);
            QTest::mouseClick(surface, Qt::RightButton, {}, at);
            QMenu *menu = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((menu = openContextMenu(view)), LoadTimeoutMs);
            QCOMPARE(itemTexts(menu),
                QStringList({ "&Zpět", "&Vpřed", "Z&novu načíst", "&Kopírovat",
                    "Kopírovat &adresu odkazu" }));
            QCOMPARE(itemTexts(menu, true), enabled);

            QAction *item = nullptr;
            for (QAction *action : menu->actions())
                if (action->text() == chosen)
                    item = action;
            QVERIFY(item);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            QTRY_VERIFY(!openContextMenu(view));
            if (chosen == u"&Zpět") {
                QTRY_COMPARE_WITH_TIMEOUT(view->url(), first, LoadTimeoutMs);
            } else if (chosen == u"&Kopírovat") {
                // The engine copies a non-breaking space as a plain one.
                QVERIFY(!selection.isEmpty());
                QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(),
                    QString(selection).replace(QChar(0xa0), u' '), LoadTimeoutMs);
            } else {
                QVERIFY(!link.isEmpty());
                QTRY_COMPARE_WITH_TIMEOUT(
                    QGuiApplication::clipboard()->text(), link, LoadTimeoutMs);
            }
        });
    }

    // Qt's own texts are Czech whatever the locale (the test runs in the C locale): the address
    // box's context menu.
    void addressBoxMenuInCzech()
    {
        HelpWindow help(&owner, webEngineFactory());
        std::unique_ptr<QMenu> menu(controlsOf(help).addressBox->createStandardContextMenu());
        QCOMPARE(itemTexts(menu.get()),
            QStringList({ "&Zpět", "&Znovu", "&Vyjmout", "&Kopírovat", "&Vložit", "Smazat",
                "Vybrat vše" }));
    }

    // An unknown page of ours is our Czech page; Back and Forward go on through the history.
    void unknownPageOfOurs_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("unknown page") << "nulajka://napoveda/neni.html";
        QTest::newRow("folder") << "nulajka://napoveda/a/b/";
        QTest::newRow("out of the pages") << "nulajka://napoveda/../../etc/passwd";
        QTest::newRow("another host") << "nulajka://jinde/index.html";
    }
    void unknownPageOfOurs()
    {
        QFETCH(QString, address);
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        watch.arm();
        whileOpen(help, [&] {
            QWebEngineView *view = viewOf(help);
            QTRY_COMPARE_WITH_TIMEOUT(view->url(), home, LoadTimeoutMs);
            QTRY_VERIFY_WITH_TIMEOUT(!view->page()->isLoading(), LoadTimeoutMs);
            const QString homeTitle = view->title();
            go(help, address);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(),
                QStringLiteral("Stránka nenalezena – ") + QString::fromUtf8(product::Title),
                LoadTimeoutMs);
            QTest::mouseClick(controlsOf(help).backButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(), homeTitle, LoadTimeoutMs);
            QTest::mouseClick(controlsOf(help).forwardButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(view->title(),
                QStringLiteral("Stránka nenalezena – ") + QString::fromUtf8(product::Title),
                LoadTimeoutMs);
            QCOMPARE(controlsOf(help).addressBox->text(), address);
        });
        QCOMPARE(watch.seen, 0);
    }

    // The engine's own page for an address it cannot reach speaks Czech, whatever the system's
    // locale (the test runs in the C locale).
    void enginePagesInCzech()
    {
        HelpWindow help(&owner, webEngineFactory());
        whileOpen(help, [&] {
            QWebEngineView *view = viewOf(help);
            QVERIFY(!load(view, QUrl("http://127.0.0.1:1/")));
            QString text;
            QTRY_VERIFY_WITH_TIMEOUT((text = evaluate(view, "document.body.innerText").toString())
                                         .contains(u"Tento web není dostupný"),
                LoadTimeoutMs);
        });
    }
};

// The engine in empty homes of its own, in a locale that is not Czech: the engine's pages must be
// Czech all the same.
struct Prepare
{
    nulajka::testing::PrivateXdgHomes homes;
    Prepare()
    {
        qputenv("LC_ALL", "C.UTF-8");
        qputenv("LANG", "C.UTF-8");
        setWebEngineEnvironment();
    }
};

NULAJKA_TEST_MAIN_PREPARED(TestHelpPages, Prepare)

#include "tst_help_pages.moc"
