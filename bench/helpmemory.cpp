// What the help costs in memory and time over a session: the proportional set size (PSS) of the
// whole process tree (the program and the web engine's processes it started) at the game's first
// paint, after a while idle, with the help open, and over the half minute after it closed; the
// time of the first opening and of later ones, and the longest the event loop was held up.
//
//   bench_help_memory [runs] [idle seconds]
//
// Every run is a child process of its own, started from scratch, in one of three modes run
// interleaved, so that a change in the machine's load touches each alike:
//   bare    a plain Qt Widgets window of the game window's size (the yardstick)
//   menu    the game as main() makes it; the pointer enters the menu bar, the menu "Nápověda"
//           opens, and its command is chosen 300 ms later
//   f1      the same game; the command comes with no warning ahead (as the key F1 gives it)
// Prints medians; fails on none. Run it under a display (scripts/bench.sh does).
#include "app/identity.h"
#include "app/program.h"
#include "bench/measure.h"
#include "framework/application.h"
#include "game/gamewindow.h"
#include "info/browsercontrol.h"
#include "info/helpwindow.h"
#include "info/webengine.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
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

namespace {

using nulajka::bench::median;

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
    double total() const { return own + engine; }
};

Memory memoryNow()
{
    const QStringList tree = processTree(QString::number(getpid()));
    Memory memory;
    memory.own = rollupKb(tree.first(), "Pss") / 1024.0;
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (i > 0)
            memory.engine += rollupKb(tree[i], "Pss") / 1024.0;
        memory.rss += rollupKb(tree[i], "Rss") / 1024.0;
    }
    return memory;
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char *key, double value)
{
    std::printf("%s %.1f\n", key, value);
    std::fflush(stdout);
}

void reportMemory(const char *key, const Memory &memory)
{
    report(key, memory.total());
    report((QByteArray(key) + "_engine").constData(), memory.engine);
    report((QByteArray(key) + "_rss").constData(), memory.rss);
}

// Calls `then` once the window's first paint has been handed over to the screen.
class FirstPaint : public QObject
{
public:
    std::function<void()> then;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && then)
            QTimer::singleShot(0, std::exchange(then, nullptr));
        return QObject::eventFilter(watched, event);
    }
};

void waitForFirstPaint(QWidget &window)
{
    FirstPaint paint;
    bool painted = false;
    paint.then = [&] { painted = true; };
    window.installEventFilter(&paint);
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (!painted && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.removeEventFilter(&paint);
}

// One opening of the help by its menu command, which returns when the window has closed: the
// time to the home page loaded in the view and to its first paint after that, the longest the
// event loop did not come round, and the memory with the help open.
struct Opening
{
    double loaded = -1, painted = -1, blocked = 0;
    Memory open;
};

Opening openHelp(nulajka::GameWindow &game)
{
    auto *help = game.findChild<nulajka::HelpWindow *>();
    Opening result;
    QElapsedTimer clock, sinceLastTurn;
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
        if (view && view->property("url").toUrl() == QUrl(QString::fromUtf16(nulajka::HelpAddress))
            && result.loaded < 0)
            result.loaded = clock.nsecsElapsed() / 1e6;
    });
    // Turns every millisecond: measures the event loop's hold-ups, watches for the view.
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
        if (!view && help->browser->engine()) {
            view = help->browser->engine()->view();
            for (QWidget *part : view->findChildren<QWidget *>())
                part->installEventFilter(&frames);
            view->installEventFilter(&frames);
            const QMetaObject *meta = view->metaObject();
            QObject::connect(view, meta->method(meta->indexOfSignal("loadFinished(bool)")),
                &loadDone,
                loadDone.metaObject()->method(loadDone.metaObject()->indexOfSlot("start()")));
        }
        if (QApplication::activeModalWidget() != help)
            return;
        if ((result.painted >= 0 || clock.elapsed() > 20000) && !finished) {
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
    turns.start();
    clock.start();
    game.helpAction->trigger(); // returns when the window has closed
    turns.stop();
    return result;
}

int child(int argc, char **argv, const QByteArray &mode, int idleSeconds)
{
    if (mode != "bare")
        nulajka::prepareWebEngine();
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    if (mode == "bare") {
        QLabel window(QStringLiteral("Nulajka"));
        window.resize(640, 480);
        waitForFirstPaint(window);
        reportMemory("paint", memoryNow());
        waitMs(idleSeconds * 1000);
        reportMemory("idle", memoryNow());
        return 0;
    }
    // The pointer away from where the menu bar will be: its entering the bar is a sign.
    QCursor::setPos(0, 0);
    std::unique_ptr<nulajka::GameWindow> game = nulajka::createGameWindows();
    nulajka::prepareHelpAhead(*game);
    waitForFirstPaint(*game);
    reportMemory("paint", memoryNow());
    waitMs(idleSeconds * 1000);
    reportMemory("idle", memoryNow());

    if (mode == "menu") {
        // The pointer crosses the menu bar, then the menu opens; its command comes 300 ms later.
        QMenuBar *bar = game->menuBar();
        QTest::mouseMove(bar, bar->actionGeometry(game->helpMenu->menuAction()).center());
        waitMs(500);
        reportMemory("hover", memoryNow());
        game->helpMenu->popup(game->mapToGlobal(QPoint(0, 0)));
        waitMs(300);
        game->helpMenu->hide();
        reportMemory("menu", memoryNow());
    }
    const Opening first = openHelp(*game);
    report("first_loaded", first.loaded);
    report("first_painted", first.painted);
    report("first_blocked", first.blocked);
    reportMemory("open", first.open);
    reportMemory("closed_0s", memoryNow());
    for (int seconds = 10; seconds <= 30; seconds += 10) {
        waitMs(10000);
        reportMemory(
            QByteArray("closed_" + QByteArray::number(seconds) + "s").constData(), memoryNow());
    }
    // Later openings: one at once after the half minute, then a quick one after 2 s.
    const Opening later = openHelp(*game);
    report("later_loaded", later.loaded);
    report("later_painted", later.painted);
    report("later_blocked", later.blocked);
    reportMemory("later_open", later.open);
    waitMs(2000);
    const Opening quick = openHelp(*game);
    report("quick_painted", quick.painted);
    game.reset(); // the engine's page goes before the application object
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        int childArgc = 1;
        return child(childArgc, argv, argv[2], std::atoi(argv[3]));
    }
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString idle = QString::number(argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3);
    const QList<QByteArray> modes { "bare", "menu", "f1" };
    QMap<QByteArray, QMap<QByteArray, std::vector<double>>> values;
    QMap<QByteArray, QList<QByteArray>> order;
    for (int run = 0; run < runs; ++run) {
        for (const QByteArray &mode : modes) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(QCoreApplication::applicationFilePath(),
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
            std::printf("  %-20s %8.1f   (%.1f … %.1f)\n", key.constData(), median(v),
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
        }
    }
    return 0;
}
