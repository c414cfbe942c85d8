// What the help costs in memory and time over a session: the proportional set size (PSS) of the
// whole process tree (the program and the web engine's processes it started) at the game's first
// paint, after a while idle, with the help open, and over the half minute after it closed; the
// time of the first opening and of later ones, and the longest the event loop was held up (a
// timer that wants to run every millisecond watches it, adding wake-ups of its own). The time
// to the first paint is startupbench's.
//
//   helpbench [runs] [idle seconds] [modes]
//
// runs defaults to 3, the idle wait to 3 s (60 gives the memory after a minute idle), modes to
// "bare,browser,pointer,keys,f1,a11y" (a comma-separated choice of those below).
//
// Every run is a child process of its own, started from scratch, in one of these modes run
// interleaved, so that a change in the machine's load touches each alike:
//   bare     a plain Qt Widgets window with the game window's kinds of controls (the yardstick)
//   pointer  the game as main() makes it; the pointer enters the menu bar, the menu "Nápověda"
//            opens, and its command is chosen 300 ms later
//   keys     the same game; Alt+N opens the menu, Enter chooses the command 300 ms later
//   f1       the same game; F1, with no warning ahead
//   a11y     the same game; the command's accessible action, as a screen reader gives it
//   ahead    for comparison: the engine started as soon as the game is up, then F1
//   browser  the yardstick of the first opening: the bare window linking Qt WebEngine the usual
//            way, whose F1 makes a plain dialog with a web view of the help's home page
//            (helpbench_browser, a program of its own)
// The first opening is timed from the command to the help's page painted and to its text in the
// accessibility tree (with accessibility on: scripts/bench.sh runs it so); its longest hold-up of
// the event loop from the road's first step.
// Prints medians with their ranges, the load average each run started at, and a summary table
// in Markdown against the goals; fails on none. Run it under a display (scripts/bench.sh does).
#include "app/identity.h"
#include "app/program.h"
#include "bench/benchsupport.h"
#include "framework/application.h"
#include "game/gamewindow.h"
#include "info/browsercontrol.h"
#include "info/engineloader.h"
#include "info/helpwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>
#ifdef NULAJKA_BENCH_BROWSER
#include <QDialog>
#include <QRegularExpression>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#endif

using nulajka::testing::controlsOf;

namespace {

using nulajka::bench::median;
using nulajka::bench::waitMs;

// A field of one process's smaps_rollup in kB ("Pss", "Rss"), or 0 when it has gone.
qint64 rollupKb(const QString &pid, const QByteArray &field)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The process and every process it started, at any depth.
QStringList processTree(const QString &pid)
{
    QStringList tree { pid };
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' '))
            if (!child.isEmpty())
                tree += processTree(QString::fromLatin1(child));
    }
    return tree;
}

// The PSS of this process and of its engine's processes, in MB.
// The RSS summed over the tree counts the libraries every process maps once for each; the PSS
// shares them out, also with processes outside the tree (other programs using Qt), so on a busy
// machine it moves with what else runs.
struct Memory
{
    double own = 0, engine = 0, rss = 0;
    // The engine's processes' PSS by their kind (Chromium's --type: zygote, renderer, utility,
    // gpu-process), to show where the memory goes.
    QMap<QByteArray, double> byKind;
    double total() const { return own + engine; }
};

// A process's kind by Chromium's --type. The page processes are forked from a zygote and keep
// its command line; a zygote runs one thread (it could not fork otherwise), a page many.
QByteArray processKind(const QString &pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return "gone";
    QByteArray kind = "other";
    for (const QByteArray &argument : cmdline.readAll().split('\0'))
        if (argument.startsWith("--type="))
            kind = argument.mid(7);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (kind == "zygote" && tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 1)
        return "renderer";
    return kind;
}

Memory memoryNow()
{
    const QStringList tree = processTree(QString::number(getpid()));
    Memory memory;
    memory.own = rollupKb(tree.first(), "Pss") / 1024.0;
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (i > 0) {
            const double pss = rollupKb(tree[i], "Pss") / 1024.0;
            memory.engine += pss;
            memory.byKind[processKind(tree[i])] += pss;
        }
        memory.rss += rollupKb(tree[i], "Rss") / 1024.0;
    }
    return memory;
}

void report(const char *key, double value)
{
    std::printf("%s %.1f\n", key, value);
    std::fflush(stdout);
}

void reportMemory(const char *key, const Memory &memory, bool kinds = false)
{
    report(key, memory.total());
    report((QByteArray(key) + "_engine").constData(), memory.engine);
    report((QByteArray(key) + "_rss").constData(), memory.rss);
    if (kinds) {
        report((QByteArray(key) + "_game").constData(), memory.own);
        for (auto kind = memory.byKind.begin(); kind != memory.byKind.end(); ++kind)
            report((QByteArray(key) + '_' + kind.key()).constData(), kind.value());
    }
}

// The system's load average over the last minute.
double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return -1;
    return load.readAll().split(' ').value(0).toDouble();
}

// Shows the window and returns once its first paint has been handed over (or after 10 s).
void showUntilPainted(QWidget &window)
{
    bool painted = false;
    nulajka::bench::afterFirstPaint(&window, [&] { painted = true; });
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!painted && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Whether the help's home page has reached the accessibility tree below `node`: its heading's
// text is there, which a screen reader reads from the same interfaces through AT-SPI.
bool pageReadable(QAccessibleInterface *node, int depth = 0)
{
    if (!node || depth > 40)
        return false;
    for (QAccessible::Text text : { QAccessible::Name, QAccessible::Value })
        if (node->text(text).contains(u"Nápověda ke hře"))
            return true;
    for (int i = 0; i < node->childCount(); ++i)
        if (pageReadable(node->child(i), depth + 1))
            return true;
    return false;
}

// One opening of the help, which returns when the window has closed: the times from the command
// to the home page loaded in the view, to its text in the accessibility tree and to its first
// paint after that, the longest the event loop did not come round from the road's first step
// (the pointer on the menu bar, the menu opened by its key) to the page painted, and the memory
// with the help open. `steps` take the road's steps and call `command` just before they give the
// command; they return once the window has closed.
struct Opening
{
    double loaded = -1, readable = -1, painted = -1, blocked = 0;
    Memory open;
};

using Road = std::function<void(nulajka::GameWindow &, const std::function<void()> &command)>;
using Steps = std::function<void(const std::function<void()> &command)>;

// What an opening watches: the window, once the command has made it, and the view of its page,
// once there is one; each is null until then.
struct Watched
{
    std::function<QWidget *()> window;
    std::function<QObject *()> view;
    QUrl home = QUrl(QString::fromUtf16(nulajka::HelpAddress));
};

// The game's help window and its engine's view.
Watched helpOf(nulajka::GameWindow &game)
{
    const auto window = [&game] {
        return game.findChild<nulajka::HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    };
    return { window, [window]() -> QObject * {
                nulajka::HelpWindow *help = window();
                if (!help || !controlsOf(*help).browser->engine())
                    return nullptr;
                return controlsOf(*help).browser->engine()->view();
            } };
}

Opening openHelp(const Watched &watched, const Steps &steps)
{
    // The window as the road's command makes it (or an earlier opening made it): not before, so
    // that its making counts in the opening.
    QWidget *help = nullptr;
    Opening result;
    QElapsedTimer clock, sinceLastTurn, sinceLastLook;
    QObject *view = nullptr;
    bool finished = false;
    struct FrameWatch : QObject
    {
        std::function<void()> onPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
                onPaint();
            // The widget the page draws on is made anew when a rested page becomes active.
            if (event->type() == QEvent::ChildAdded)
                static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
            return false;
        }
    } frames;
    frames.onPaint = [&] {
        if (result.loaded >= 0 && result.painted < 0)
            QTimer::singleShot(0, [&] {
                if (result.painted < 0)
                    result.painted = clock.nsecsElapsed() / 1e6;
            });
    };
    // loadFinished(bool) of the engine's view reaches this timer's start(); the program does not
    // link the engine itself.
    QTimer loadDone;
    loadDone.setSingleShot(true);
    loadDone.setInterval(0);
    QObject::connect(&loadDone, &QTimer::timeout, [&] {
        // A page loaded out of sight before the command (the menu's roads) counts as in at 0.
        if (view && view->property("url").toUrl() == watched.home && result.loaded < 0)
            result.loaded = clock.isValid() ? clock.nsecsElapsed() / 1e6 : 0;
    });
    // Turns every millisecond: measures the event loop's hold-ups, watches for the view and, every
    // 5 ms once the window is up, for the page in the accessibility tree.
    std::function<void()> watchView;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        result.blocked = std::max(result.blocked, sinceLastTurn.nsecsElapsed() / 1e6);
        sinceLastTurn.start();
        watchView();
    });
    watchView = [&] {
        if (!help)
            help = watched.window();
        if (!help)
            return;
        if (!view && (view = watched.view())) {
            for (QWidget *part : view->findChildren<QWidget *>())
                part->installEventFilter(&frames);
            view->installEventFilter(&frames);
            const QMetaObject *meta = view->metaObject();
            QObject::connect(view, meta->method(meta->indexOfSignal("loadFinished(bool)")),
                &loadDone,
                loadDone.metaObject()->method(loadDone.metaObject()->indexOfSlot("start()")));
        }
        if (QApplication::activeModalWidget() != help || !clock.isValid())
            return;
        if (result.readable < 0 && sinceLastLook.elapsed() >= 5) {
            sinceLastLook.start();
            if (pageReadable(QAccessible::queryAccessibleInterface(help)))
                result.readable = clock.nsecsElapsed() / 1e6;
        }
        const bool readableOrNot = result.readable >= 0 || !QAccessible::isActive();
        if (((result.painted >= 0 && readableOrNot) || clock.elapsed() > 20000) && !finished) {
            finished = true;
            turns.stop();
            // The page settles and its process grows before the memory is read.
            QTimer::singleShot(300, help, [&] {
                result.open = memoryNow();
                help->close();
            });
        }
    };
    watchView(); // a later opening: the view exists before the command
    sinceLastTurn.start();
    sinceLastLook.start();
    turns.start();
    steps([&] { clock.start(); }); // return when the window has closed
    turns.stop();
    return result;
}

// An opening's times as "<name>_loaded" and the like, and its memory as `memoryKey`.
void reportOpening(const QByteArray &name, const char *memoryKey, const Opening &opening)
{
    report((name + "_loaded").constData(), opening.loaded);
    report((name + "_readable").constData(), opening.readable);
    report((name + "_painted").constData(), opening.painted);
    report((name + "_blocked").constData(), opening.blocked);
    reportMemory(memoryKey, opening.open, true);
}

// The roads to the help's command.
// The menu by the pointer: it crosses the menu bar, the menu "Nápověda" opens, and its command is
// chosen 300 ms later.
void byPointer(nulajka::GameWindow &game, const std::function<void()> &command)
{
    QMenuBar *bar = game.menuBar();
    QTest::mouseMove(bar, bar->actionGeometry(controlsOf(game).helpMenu->menuAction()).center());
    waitMs(500);
    controlsOf(game).helpMenu->popup(game.mapToGlobal(QPoint(0, 0)));
    waitMs(300);
    controlsOf(game).helpMenu->hide();
    command();
    controlsOf(game).helpAction->trigger();
}

// The menu by its keys: Alt+N opens "Nápověda", Enter 300 ms later chooses its first command.
void byMenuKeys(nulajka::GameWindow &game, const std::function<void()> &command)
{
    QTest::keyClick(&game, Qt::Key_N, Qt::AltModifier);
    waitMs(300);
    QWidget *menu = QApplication::activePopupWidget();
    if (!menu) {
        std::fprintf(stderr, "Alt+N opened no menu\n");
        return;
    }
    if (!controlsOf(game).helpMenu->activeAction())
        QTest::keyClick(menu, Qt::Key_Down);
    command();
    QTest::keyClick(menu, Qt::Key_Return);
}

// F1, first thing: no warning ahead.
void byF1(QWidget &window, const std::function<void()> &command)
{
    command();
    QTest::keyClick(&window, Qt::Key_F1);
}

// The command's action through the accessibility interface, as a screen reader gives it over
// AT-SPI: the menu is not opened and the pointer is nowhere near.
void byAccessibleAction(nulajka::GameWindow &game, const std::function<void()> &command)
{
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(controlsOf(game).helpMenu);
    QAccessibleInterface *item = nullptr;
    for (int i = 0; menu && i < menu->childCount() && !item; ++i)
        if (menu->child(i)->text(QAccessible::Name)
            == QString(controlsOf(game).helpAction->text()).remove(u'&'))
            item = menu->child(i);
    if (!item || !item->actionInterface()) {
        std::fprintf(stderr, "the help's command has no accessible action\n");
        return;
    }
    command();
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// A later opening: the command alone.
void byCommand(nulajka::GameWindow &game, const std::function<void()> &command)
{
    command();
    controlsOf(game).helpAction->trigger();
}

int child(int argc, char **argv, const QByteArray &mode, int idleSeconds)
{
    report("load", loadAverage());
    if (mode != "bare")
        nulajka::setWebEngineEnvironment();
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    if (mode == "bare") {
        const std::unique_ptr<QWidget> window = nulajka::bench::bareWindow();
        showUntilPainted(*window);
        reportMemory("paint", memoryNow());
        waitMs(idleSeconds * 1000);
        reportMemory("idle", memoryNow());
        return 0;
    }
    // The pointer away from where the menu bar will be: its entering the bar is a sign.
    QCursor::setPos(0, 0);
    std::unique_ptr<nulajka::GameWindow> game = nulajka::createGameWindows();
    nulajka::warmUpHelp(*game);
    showUntilPainted(*game);
    // The keys go to the active window, as a player's do.
    game->activateWindow();
    if (!QTest::qWaitForWindowActive(game.get()))
        std::fprintf(stderr, "the game window did not become active\n");
    report("accessibility_active", QAccessible::isActive());
    reportMemory("paint", memoryNow());
    // The speed-first road, for comparison: the engine started and its home page loaded out of
    // sight as soon as the game is up, before any sign; F1 then finds it ready.
    if (mode == "ahead")
        if (auto *help = nulajka::testing::helpWindowOf(*game))
            nulajka::loadWebEngineInBackground(help, [help] { help->loadHomeHidden(); });
    waitMs(idleSeconds * 1000);
    reportMemory("idle", memoryNow());

    const QMap<QByteArray, Road> roads { { "pointer", byPointer }, { "keys", byMenuKeys },
        { "f1", byF1 }, { "a11y", byAccessibleAction } };
    const Road road = roads.value(mode, byF1);
    const Opening first
        = openHelp(helpOf(*game), [&](const auto &command) { road(*game, command); });
    reportOpening("first", "open", first);
    reportMemory("closed_0s", memoryNow());
    for (int seconds = 10; seconds <= 30; seconds += 10) {
        waitMs(10000);
        reportMemory(QByteArray("closed_" + QByteArray::number(seconds) + "s").constData(),
            memoryNow(), seconds == 30);
    }
    // Later openings: one at once after the half minute, then a quick one after 2 s.
    const Opening later
        = openHelp(helpOf(*game), [&](const auto &command) { byCommand(*game, command); });
    reportOpening("later", "later_open", later);
    waitMs(2000);
    const Opening quick
        = openHelp(helpOf(*game), [&](const auto &command) { byCommand(*game, command); });
    report("quick_readable", quick.readable);
    report("quick_painted", quick.painted);
    game.reset(); // the engine's page goes before the application object
    return 0;
}

#ifdef NULAJKA_BENCH_BROWSER
// The help's home page as the build made it, with its style sheet written into it: a page with
// no scheme of its own to serve it, as a plain program would show it.
QString homePageInline()
{
    const QString pages = QStringLiteral(NULAJKA_HELP_PAGES_DIR);
    QFile page(pages + QStringLiteral("/index.html"));
    QFile style(pages + QStringLiteral("/styl.css"));
    if (!page.open(QIODevice::ReadOnly) || !style.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "the help's pages are not in %s\n", qPrintable(pages));
    QString html = QString::fromUtf8(page.readAll());
    // The page's policy lets in only style sheets of its own address.
    html.remove(
        QRegularExpression(QStringLiteral("<meta http-equiv=\"Content-Security-Policy\"[^>]*>")));
    html.replace(QStringLiteral("<link rel=\"stylesheet\" href=\"/styl.css\">"),
        QStringLiteral("<style>") + QString::fromUtf8(style.readAll())
            + QStringLiteral("</style>"));
    return html;
}

// The yardstick of the first opening: the bare window with Qt WebEngine linked the usual way,
// whose F1 opens a plain modal dialog of the help window's size holding a web view of the help's
// home page, both made on the command. The engine runs with the program's flags.
int browserChild(int argc, char **argv, int idleSeconds)
{
    report("load", loadAverage());
    nulajka::setWebEngineEnvironment();
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    QCursor::setPos(0, 0);
    const std::unique_ptr<QWidget> window = nulajka::bench::bareWindow();
    std::unique_ptr<QWebEngineProfile> profile;
    std::unique_ptr<QDialog> dialog;
    QWebEngineView *view = nullptr;
    const QString home = homePageInline();
    const QUrl homeAddress = QUrl::fromLocalFile(QStringLiteral(NULAJKA_HELP_PAGES_DIR "/"));
    QShortcut opening(QKeySequence(Qt::Key_F1), window.get());
    QObject::connect(&opening, &QShortcut::activated, [&] {
        if (!dialog) {
            profile = std::make_unique<QWebEngineProfile>(); // off the record, as the game's
            dialog = std::make_unique<QDialog>(window.get());
            dialog->setWindowTitle(QStringLiteral("Nápověda"));
            dialog->resize(944, 629);
            view = new QWebEngineView(dialog.get());
            view->setPage(new QWebEnginePage(profile.get(), view));
            (new QVBoxLayout(dialog.get()))->addWidget(view);
            view->setHtml(home, homeAddress);
        }
        dialog->exec();
    });
    showUntilPainted(*window);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        std::fprintf(stderr, "the window did not become active\n");
    reportMemory("paint", memoryNow());
    waitMs(idleSeconds * 1000);
    reportMemory("idle", memoryNow());
    const Opening first
        = openHelp({ [&] { return dialog.get(); }, [&] { return view; }, homeAddress },
            [&](const auto &command) { byF1(*window, command); });
    reportOpening("first", "open", first);
    dialog.reset(); // the page before its profile
    return 0;
}
#endif

using Samples = QMap<QByteArray, QMap<QByteArray, std::vector<double>>>;

// "median (min–max)" of one figure of one mode, or "–" when no run gave it.
QByteArray spread(const Samples &values, const QByteArray &mode, const QByteArray &key,
    const char *format = "%.0f")
{
    const std::vector<double> v = values.value(mode).value(key);
    if (v.empty())
        return "–";
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    const QByteArray f(format);
    return QString::asprintf(f + " (" + f + "–" + f + ")", median(v), *low, *high).toUtf8();
}

// The ratio of two medians, game to bare, or "–".
QByteArray ratio(const Samples &values, const QByteArray &mode, const QByteArray &key)
{
    const std::vector<double> game = values.value(mode).value(key);
    const std::vector<double> bare = values.value("bare").value(key);
    if (game.empty() || bare.empty() || median(bare) <= 0)
        return "–";
    return QString::asprintf("%.2f ×", median(game) / median(bare)).toUtf8();
}

// The figures against the goals as Markdown rows, for docs/benchmarks.md: medians with their
// ranges in brackets.
void printSummary(const Samples &values, int runs, const QString &idle)
{
    std::vector<double> loads;
    for (const auto &mode : values)
        for (double load : mode.value("load"))
            loads.push_back(load);
    const double lowLoad = loads.empty() ? -1 : *std::min_element(loads.begin(), loads.end());
    const double highLoad = loads.empty() ? -1 : *std::max_element(loads.begin(), loads.end());
    std::printf("\nSummary (%d runs, idle %s s, load %.1f–%.1f as the runs started; median "
                "(range)):\n\n",
        runs, qPrintable(idle), lowLoad, highLoad);
    std::printf("| Moment | Goal | Measured |\n|---|---|---|\n");
    const auto row = [](const char *moment, const char *goal, const QByteArray &measured) {
        std::printf("| %s | %s | %s |\n", moment, goal, measured.constData());
    };
    QList<QByteArray> roads;
    for (const QByteArray &mode : values.keys())
        if (mode != "bare" && mode != "browser")
            roads.append(mode);
    // The plain browser window's first opening, the floor of every road's.
    const auto againstBrowser = [&](const QByteArray &road, const QByteArray &key) -> QByteArray {
        const std::vector<double> game = values.value(road).value(key);
        const std::vector<double> browser = values.value("browser").value(key);
        if (game.empty() || browser.empty() || median(browser) <= 0)
            return {};
        return QString::asprintf(
            " = %.2f × the plain browser window's", median(game) / median(browser))
            .toUtf8();
    };
    if (values.contains("browser")) {
        row("First opening of the plain browser window (the yardstick): command to the page "
            "readable, ms",
            "–",
            spread(values, "browser", "first_readable") + "; painted "
                + spread(values, "browser", "first_painted"));
        row("First opening of the plain browser window: longest hold-up, ms", "–",
            spread(values, "browser", "first_blocked"));
        row("The plain browser window, its engine linked: tree's PSS idle / its dialog open, MB",
            "–",
            spread(values, "browser", "idle", "%.1f") + " / " + spread(values, "browser", "open"));
    }
    if (roads.isEmpty())
        return;
    // The session after the first opening, from the pointer's road where it was measured.
    const QByteArray game = roads.contains("pointer") ? "pointer" : roads.constFirst();
    row(qPrintable(QStringLiteral("Idle %1 s, the help never opened: tree's PSS, game / bare "
                                  "window, MB")
                       .arg(idle)),
        "at most 1.20 ×",
        spread(values, game, "idle", "%.1f") + " / " + spread(values, "bare", "idle", "%.1f")
            + " = " + ratio(values, game, "idle") + " (RSS " + ratio(values, game, "idle_rss")
            + ")");
    for (const QByteArray &road : roads) {
        const QByteArray by = " (" + road + ")";
        row(qPrintable("First opening" + by + ": command to the page readable, ms"),
            "at most 300 ms",
            spread(values, road, "first_readable") + againstBrowser(road, "first_readable")
                + "; painted " + spread(values, road, "first_painted"));
        row(qPrintable("First opening" + by + ": longest hold-up from the road's first step, ms"),
            "at most 150 ms",
            spread(values, road, "first_blocked") + againstBrowser(road, "first_blocked"));
        row(qPrintable("Help open" + by + ": tree's PSS, MB"), "at most 200 MB",
            spread(values, road, "open") + "; game " + spread(values, road, "open_game")
                + ", engine's processes " + spread(values, road, "open_engine"));
    }
    row("Help closed 30 s: tree's PSS, MB", "at most 120 MB",
        spread(values, game, "closed_30s") + "; engine's processes "
            + spread(values, game, "closed_30s_engine"));
    row("Later opening after 30 s closed: to the page readable, ms", "at most 100 ms",
        spread(values, game, "later_readable") + "; painted "
            + spread(values, game, "later_painted"));
    row("Later opening 2 s after closing: to the page readable, ms", "at most 100 ms",
        spread(values, game, "quick_readable") + "; painted "
            + spread(values, game, "quick_painted"));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        int childArgc = 1;
#ifdef NULAJKA_BENCH_BROWSER
        if (QByteArray(argv[2]) == "browser")
            return browserChild(childArgc, argv, std::atoi(argv[3]));
#endif
        return child(childArgc, argv, argv[2], std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString idle = QString::number(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3);
    QList<QByteArray> modes { "bare", "browser", "pointer", "keys", "f1", "a11y" };
    if (argc >= 4)
        modes = QByteArray(argv[3]).split(',');
    Samples values;
    QMap<QByteArray, QList<QByteArray>> order;
    for (int run = 0; run < runs; ++run) {
        for (const QByteArray &mode : modes) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The yardstick is a program of its own, which links the engine the usual way.
            process.start(mode == "browser"
                    ? QCoreApplication::applicationDirPath() + QStringLiteral("/helpbench_browser")
                    : QCoreApplication::applicationFilePath(),
                { QStringLiteral("--child"), QString::fromLatin1(mode), idle });
            process.waitForFinished(300000);
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
                std::fprintf(stderr, "%s: the run failed\n", mode.constData());
            for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() != 2)
                    continue;
                if (!order[mode].contains(fields[0]))
                    order[mode].append(fields[0]);
                values[mode][fields[0]].push_back(fields[1].toDouble());
            }
        }
    }
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("Help: memory (PSS of the process tree, MB; \"_engine\" the engine's processes "
                "alone, \"_rss\" the tree's RSS summed) and times (ms), medians of %d runs, idle "
                "%s s; load now %s",
        runs, qPrintable(idle), load.readAll().constData());
    for (const QByteArray &mode : modes) {
        std::printf("%s:\n", mode.constData());
        for (const QByteArray &key : order[mode]) {
            const std::vector<double> &v = values[mode][key];
            std::printf("  %-24s %8.1f   (%.1f … %.1f)\n", key.constData(), median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
        }
    }
    printSummary(values, runs, idle);
    return 0;
}
