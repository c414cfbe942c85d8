// Catches faults between the help window and the real web engine, which is loaded as a plugin
// after the application object exists, as in the game: a plugin that does not load, a window
// that stops being modal when the engine arrives (every step runs only while the window is the
// modal one in front), Go, Back, Forward or stop that do not reach the engine, navigation that
// writes into the address box, an opening that does not go to the help address, failures of the
// control that do not reach the error box, a page that cannot be fetched reported as an error,
// links to new windows that go nowhere, anything the engine leaves on disk, engine flags of the
// user that do not reach the engine, requests to the web that do not ask for Czech, a help that
// does not come back after its page's process was killed or ended while the help was closed.
#include "app/product.h"
#include "framework/application.h"
#include "framework/pushbutton.h"
#include "info/browsercontrol.h"
#include "info/engineloader.h"
#include "info/helpwindow.h"
#include "tests/support/errorboxwatch.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"
#include "tests/support/whileopen.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QMetaMethod>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::ErrorBoxWatch;
using nulajka::testing::whileOpen;

namespace {

// Serves /a, which links to /b in a new window, /b, and /slow, which never finishes.
class PageServer : public nulajka::testing::LocalHttpServer
{
public:
    PageServer()
    {
        addPage("/a",
            "<title>Stránka A</title><a href=/b target=_blank style='display:block;"
            "height:200px'>dál</a>");
        addPage("/b", "<title>Stránka B</title>");
        addNeverEndingPage("/slow", "<html><title>Pomalá</title>");
    }
    QString url(const char *path) const { return LocalHttpServer::url(QLatin1String(path)); }
};

QObject *engineView(HelpWindow &help)
{
    return controlsOf(help).browser->engine() ? controlsOf(help).browser->engine()->view()
                                              : nullptr;
}

QString title(HelpWindow &help)
{
    QObject *view = engineView(help);
    return view ? view->property("title").toString() : QString();
}

QUrl url(HelpWindow &help)
{
    QObject *view = engineView(help);
    return view ? view->property("url").toUrl() : QUrl();
}

// loadFinished(bool) of the engine's view; the test does not link the engine itself.
std::unique_ptr<QSignalSpy> loadFinished(HelpWindow &help)
{
    QObject *view = engineView(help);
    const QMetaObject *meta = view->metaObject();
    return std::make_unique<QSignalSpy>(
        view, meta->method(meta->indexOfSignal("loadFinished(bool)")));
}

void go(HelpWindow &help, const QString &address)
{
    controlsOf(help).addressBox->setText(address);
    QTest::mouseClick(controlsOf(help).goButton, Qt::LeftButton);
}

constexpr int LoadTimeoutMs = 20000;

const QString HomeTitle = QStringLiteral("Nápověda – ") + QString::fromUtf8(product::Title);

// A flag of the user's own, given in the environment before the program starts: a language for
// the engine's own pages other than the program's Czech.
constexpr char UserFlag[] = "--lang=sk";

// The command lines of the engine's processes started by this one.
QList<QByteArray> engineCommandLines()
{
    QList<QByteArray> lines;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile children(tasks.next() + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid)));
            if (!pid.isEmpty() && commandLine.open(QIODevice::ReadOnly))
                lines.append(commandLine.readAll().replace('\0', ' '));
        }
    }
    return lines;
}

// The engine's page processes started by this one: the engine forks them from its zygote
// processes, and a forked page process's command line says nothing of its kind.
QList<pid_t> pageProcesses(const QString &parent = QStringLiteral("self"), bool fromZygote = false)
{
    QList<pid_t> found;
    QDirIterator tasks(
        QStringLiteral("/proc/%1/task").arg(parent), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile children(tasks.next() + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            if (pid.isEmpty())
                continue;
            if (fromZygote)
                found.append(pid.toInt());
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid)));
            const bool zygote = commandLine.open(QIODevice::ReadOnly)
                && commandLine.readAll().contains("--type=zygote");
            found += pageProcesses(QString::fromLatin1(pid), zygote);
        }
    }
    return found;
}

} // namespace

// Whether the system's OpenGL (its dispatch library for GLX, or a Mesa driver) is mapped into
// this process.
static bool openGlDriverLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray mapped = maps.readAll();
    return mapped.contains("libGLX_mesa") || mapped.contains("_dri.so");
}

class TestHelpWebEngine : public QObject
{
    Q_OBJECT

    PageServer server;
    QWidget owner;

private slots:
    void initTestCase() { QVERIFY(server.isListening()); }

    // The view draws in software and the engine runs without OpenGL, which the engine remarks
    // on; the program keeps that off the console, and what gets through fails here.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("AA_ShareOpenGLContexts|No suitable graphics backend")));
    }

    // Runs first, before the engine is loaded. As root, an engine whose sandbox was not switched
    // off would end the whole program: it is refused, and the player gets the error box.
    void rootWithTheSandboxOn()
    {
        if (geteuid() != 0)
            QSKIP("only as root");
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        watch.arm();
        whileOpen(help, [] {});
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        QCOMPARE(watch.seen, 1);
        QCOMPARE(
            watch.text, QStringLiteral("Vestavěný prohlížeč nelze spustit pod uživatelem root."));
        QCOMPARE(controlsOf(help).browser->engine(), nullptr);
    }

    // The opening loads the help address (no network here: the engine shows its own error page,
    // which is no error of ours), then Go, Back, Forward and stop drive the engine.
    void navigation()
    {
        HelpWindow help(&owner, webEngineFactory());
        QCOMPARE(controlsOf(help).browser->engine(), nullptr);
        ErrorBoxWatch watch;
        watch.arm();
        whileOpen(help, [&] {
            QVERIFY(controlsOf(help).browser->engine());
            QTRY_COMPARE_WITH_TIMEOUT(
                url(help), QUrl(QString::fromUtf16(HelpAddress)), LoadTimeoutMs);
            // No OpenGL context was made for it, and on X11 no OpenGL driver was even loaded.
            QCOMPARE(QOpenGLContext::globalShareContext(), nullptr);
            if (QGuiApplication::platformName() == u"xcb")
                QVERIFY2(!openGlDriverLoaded(), "an OpenGL driver is mapped into the process");
        });
        whileOpen(help, [&] {
            go(help, server.url("/a"));
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
            go(help, server.url("/b"));
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka B"), LoadTimeoutMs);
            QTest::mouseClick(controlsOf(help).backButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
            QCOMPARE(controlsOf(help).addressBox->text(), server.url("/b"));
            // Each load below ends before the next step, or its end, which can come well after
            // the title on a busy machine, would be counted for the next one.
            auto forwarded = loadFinished(help);
            QTest::mouseClick(controlsOf(help).forwardButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka B"), LoadTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(forwarded->count(), 1, LoadTimeoutMs);
            auto reloaded = loadFinished(help);
            QTest::mouseClick(controlsOf(help).refreshButton, Qt::LeftButton);
            QCOMPARE(controlsOf(help).addressBox->text(), server.url("/b"));
            QTRY_COMPARE_WITH_TIMEOUT(reloaded->count(), 1, LoadTimeoutMs);

            auto finished = loadFinished(help);
            go(help, server.url("/slow"));
            QTRY_COMPARE_WITH_TIMEOUT(url(help), QUrl(server.url("/slow")), LoadTimeoutMs);
            QTest::qWait(300);
            QCOMPARE(finished->count(), 0); // the page is still loading
            QTest::mouseClick(controlsOf(help).stopButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, LoadTimeoutMs);
        });
        // The history outlives the closing: Back goes to /b, the page before /slow.
        whileOpen(help, [&] {
            QTRY_COMPARE_WITH_TIMEOUT(
                url(help), QUrl(QString::fromUtf16(HelpAddress)), LoadTimeoutMs);
            QTest::mouseClick(controlsOf(help).backButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(url(help), QUrl(server.url("/slow")), LoadTimeoutMs);
        });
        QCOMPARE(watch.seen, 0);
    }

    void failuresOfTheControl_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Back with one page") << ""
                                            << "backButton"
                                            << "V historii není předchozí stránka.";
        QTest::newRow("Forward at the end") << ""
                                            << "forwardButton"
                                            << "V historii není další stránka.";
        QTest::newRow("empty address") << ""
                                       << "goButton"
                                       << "Adresa je prázdná.";
        QTest::newRow("blank address") << "   "
                                       << "goButton"
                                       << "Adresa je prázdná.";
        QTest::newRow("malformed host") << "http://exa mple.org/"
                                        << "goButton"
                                        << "Neplatná adresa: http://exa mple.org/.";
        QTest::newRow("no host") << "http://"
                                 << "goButton"
                                 << "Neplatná adresa: http://.";
        QTest::newRow("not an address") << "nápověda prosím"
                                        << "goButton"
                                        << "Neplatná adresa: nápověda prosím.";
    }
    void failuresOfTheControl()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, text);
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        bool stillOpen = false;
        whileOpen(help, [&] {
            controlsOf(help).addressBox->setText(typed);
            watch.arm();
            QTest::mouseClick(
                qobject_cast<QPushButton *>(testing::controlNamed(help, button)), Qt::LeftButton);
            stillOpen = help.isVisible();
        });
        QCOMPARE(watch.seen, 1);
        QCOMPARE(watch.text, text);
        QVERIFY(stillOpen);
    }

    // Pages with cookies and long cache lifetimes, loaded and left: nothing of them, nor any
    // history, may reach the disk (of this test or any before it).
    void nothingKeptOnDisk()
    {
        {
            HelpWindow help(&owner, webEngineFactory());
            whileOpen(help, [&] {
                go(help, server.url("/a"));
                QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
                go(help, server.url("/b"));
                QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka B"), LoadTimeoutMs);
            });
        }
        // The cookie /a set came back with the next request: the engine had it to keep.
        QVERIFY(server.headers.value("cookie").contains("navsteva=1"));
        QStringList files;
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME" }) {
            QDirIterator it(qEnvironmentVariable(variable), QDir::Files | QDir::Hidden,
                QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
        }
        QCOMPARE(files, QStringList());
    }

    // The engine's processes got the user's flag, which wins over the program's own; the
    // engine asks the web for Czech pages.
    void userFlagsAndCzechReachTheWeb()
    {
        HelpWindow help(&owner, webEngineFactory());
        QList<QByteArray> engine;
        whileOpen(help, [&] {
            go(help, server.url("/b"));
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka B"), LoadTimeoutMs);
            engine = engineCommandLines();
        });
        QVERIFY(!engine.isEmpty());
        for (const QByteArray &line : engine) {
            QVERIFY2(line.contains(QByteArray(UserFlag) + ' ') || line.endsWith(UserFlag), line);
            QVERIFY2(!line.contains("--lang=cs"), line);
        }
        QCOMPARE(server.headers.value("accept-language"), QByteArray("cs-CZ,cs"));
    }

    // A link to a new window opens in the view, after the page it was on.
    void linkToANewWindow()
    {
        HelpWindow help(&owner, webEngineFactory());
        whileOpen(help, [&] {
            go(help, server.url("/a"));
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
            auto *view = qobject_cast<QWidget *>(engineView(help));
            QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
            QTRY_VERIFY_WITH_TIMEOUT(surface->isVisible(), LoadTimeoutMs);
            // A page whose title is in may not take clicks yet (slow under the sanitizers):
            // click again only after a long pause, so that one click is never counted twice.
            const bool opened = QTest::qWaitFor(
                [&] {
                    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 40));
                    return QTest::qWaitFor(
                        [&] { return title(help) == QStringLiteral("Stránka B"); }, 5000);
                },
                LoadTimeoutMs);
            QVERIFY(opened);
            QCOMPARE(controlsOf(help).addressBox->text(), server.url("/a"));
            QTest::mouseClick(controlsOf(help).backButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
        });
    }

    // The page's process killed (kill -9) while the help is open or closed: the program goes on,
    // and the next opening shows the help's home page again with no error box.
    void pageProcessKilled_data()
    {
        QTest::addColumn<bool>("killWhileOpen");
        QTest::newRow("help open") << true;
        QTest::newRow("help closed") << false;
    }

    void pageProcessKilled()
    {
        QFETCH(bool, killWhileOpen);
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        watch.arm();
        int ticks = 0;
        QTimer game; // stands for the game's clock, which must keep ticking
        connect(&game, &QTimer::timeout, [&] { ++ticks; });
        game.start(50);
        QList<pid_t> killed;
        const auto killPages = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!pageProcesses().isEmpty(), LoadTimeoutMs);
            killed = pageProcesses();
            for (pid_t pid : killed)
                QCOMPARE(kill(pid, SIGKILL), 0);
            QTRY_VERIFY_WITH_TIMEOUT(std::none_of(killed.begin(), killed.end(),
                                         [](pid_t pid) { return pageProcesses().contains(pid); }),
                LoadTimeoutMs);
        };
        whileOpen(help, [&] {
            QTRY_COMPARE_WITH_TIMEOUT(title(help), HomeTitle, LoadTimeoutMs);
            if (killWhileOpen)
                killPages();
        });
        if (!killWhileOpen)
            killPages();
        QVERIFY(!killed.isEmpty());
        const int ticksAtKill = ticks;
        auto finished = loadFinished(help);
        whileOpen(help, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(finished->contains(QVariantList { true }), LoadTimeoutMs);
            QCOMPARE(url(help), QUrl(QString::fromUtf16(HelpAddress)));
            QCOMPARE(title(help), HomeTitle);
            QVERIFY(!pageProcesses().isEmpty());
        });
        QCOMPARE(watch.seen, 0);
        QVERIFY(ticks > ticksAtKill);
    }

    // A help left closed gives back its page's process within half a minute; the next opening
    // shows the home page again, and the history is still there.
    void pageRestsWhileClosed()
    {
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        watch.arm();
        whileOpen(help, [&] {
            QTRY_COMPARE_WITH_TIMEOUT(title(help), HomeTitle, LoadTimeoutMs);
            go(help, server.url("/a"));
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
        });
        QTRY_VERIFY_WITH_TIMEOUT(pageProcesses().isEmpty(), 30000);
        auto finished = loadFinished(help);
        whileOpen(help, [&] {
            QTRY_VERIFY_WITH_TIMEOUT(finished->contains(QVariantList { true }), LoadTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(title(help), HomeTitle, LoadTimeoutMs);
            QTest::mouseClick(controlsOf(help).backButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(title(help), QStringLiteral("Stránka A"), LoadTimeoutMs);
        });
        QCOMPARE(watch.seen, 0);
    }

    // What the engine shows for a page it cannot fetch is its own affair, not an error box.
    void unreachablePageIsTheEnginesAffair()
    {
        HelpWindow help(&owner, webEngineFactory());
        ErrorBoxWatch watch;
        watch.arm();
        const QUrl unreachable(QStringLiteral("http://127.0.0.1:1/"));
        whileOpen(help, [&] {
            auto finished = loadFinished(help);
            go(help, unreachable.toString());
            QTRY_VERIFY_WITH_TIMEOUT(finished->contains(QVariantList { false }), LoadTimeoutMs);
            QCOMPARE(url(help), unreachable);
        });
        QCOMPARE(watch.seen, 0);
    }
};

// Where the engine would keep anything on disk, empty at the start; and a flag of the user's own.
struct Prepare
{
    nulajka::testing::PrivateXdgHomes homes;
    Prepare()
    {
        qputenv(
            "QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' ' + UserFlag);
        setWebEngineEnvironment();
    }
};

NULAJKA_TEST_MAIN_PREPARED(TestHelpWebEngine, Prepare)

#include "tst_help_webengine.moc"
