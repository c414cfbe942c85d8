// How well the game keeps time and how little it costs while it waits.
//
//   gamebench fairness   a real 20-second round: when the round limit and the 20th clock tick
//                        came, against 20.000 s and 20 x 1 s
//   gamebench idle [PROGRAM]
//                        CPU time and wake-ups over 10 s on the start screen of the game as its
//                        program starts it (PROGRAM, by default the game's own next to this
//                        one), counted from outside over all its threads, and during a round
//   gamebench latency    from a bit button's mouse press, and from its key's press, to the
//                        painted new clicked value
//   gamebench            all three
// The help's openings are helpbench's. Needs a display (run under xvfb-run). Prints figures
// against the goals; fails on none.
#include "app/identity.h"
#include "app/program.h"
#include "bench/benchsupport.h"
#include "framework/application.h"
#include "framework/keyplace.h"
#include "game/gamewindow.h"
#include "info/engineloader.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/paintwatch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using nulajka::testing::controlsOf;

namespace {

using nulajka::bench::waitMs;

struct Usage
{
    double cpuMs;
    long wakeups;
};

Usage usageNow()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // Every wake-up from a wait ends a voluntary context switch; involuntary ones (the process
    // preempted by others) say how busy the machine is, not how often the game wakes.
    return { cpu, usage.ru_nvcsw };
}

// Set once `ms` have passed; its timer's event wakes a loop that waits for more events.
struct TimeLimit
{
    QTimer timer;
    bool passed = false;
    explicit TimeLimit(int ms)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { passed = true; });
        timer.start(ms);
    }
};

void fairness(nulajka::GameWindow &game)
{
    // Times are taken from the moments the rules switch the timers on: the clock's from the
    // game's start of its tick, the limit's from the round's restart of its limit (the game
    // area is shown before either, which takes a while the first time).
    nulajka::GameRules &rules = nulajka::testing::GameWindowProbe(game).rules();
    QElapsedTimer clock;
    qint64 clockStarted = -1, roundStarted = -1, limit = -1;
    std::vector<qint64> ticks;
    clock.start();
    const nulajka::Subscription tickTimes = rules.secondsIntoRound().observe([&](int seconds) {
        if (seconds > 0)
            ticks.push_back(clock.nsecsElapsed());
    });
    const nulajka::Subscription clockTimes = rules.clockTick().enabled.observe(
        [&](bool on) { (on ? clockStarted : limit) = clock.nsecsElapsed(); });
    const nulajka::Subscription roundTimes = rules.roundLimit().enabled.observe([&](bool on) {
        if (on)
            roundStarted = clock.nsecsElapsed();
    });
    rules.chooseLevel(1);
    const TimeLimit roundOver(60000);
    while (limit < 0 && !roundOver.passed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (limit < 0) {
        std::printf("Timer fairness: the round did not end within 60 s\n");
        return;
    }
    const double limitMs = (limit - roundStarted) / 1e6;
    const double tick20 = ticks.size() >= 20 ? (ticks[19] - clockStarted) / 1e6 : -1;
    std::printf("Timer fairness (one real 20-second round, goal: within 5 ms)\n");
    std::printf(
        "  round limit fired after  %10.3f ms   error %+7.3f ms\n", limitMs, limitMs - 20000);
    std::printf("  20th clock tick after    %10.3f ms   error %+7.3f ms\n", tick20, tick20 - 20000);
}

// The CPU time and the wake-ups of every thread of process `pid` so far, from /proc: a thread's
// time on a CPU (schedstat, in ns) and its voluntary context switches.
Usage usageOf(qint64 pid)
{
    Usage usage { 0, 0 };
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            usage.cpuMs += schedstat.readAll().split(' ').value(0).toDouble() / 1e6;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                usage.wakeups += line.mid(24).trimmed().toLong();
    }
    return usage;
}

// The game as its program starts it, watched from outside, so that nothing of the measurement
// wakes it: 10 s on the start screen from 3 s after the start, and again from 40 s after it, when
// Qt's font cache has settled (it trims itself every 10 s while it holds more than it needs).
void idleStartScreen(const QString &program)
{
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(program, {});
    if (!game.waitForStarted()) {
        std::printf("  start screen: %s did not start\n", qPrintable(program));
        return;
    }
    for (const int from : { 3, 40 }) {
        waitMs(from == 3 ? 3000 : 27000);
        const Usage before = usageOf(game.processId());
        waitMs(10000);
        const Usage after = usageOf(game.processId());
        std::printf("  start screen, %2d-%2d s after the start:  CPU %7.1f ms   wake-ups %5ld   "
                    "(goal: 0 wake-ups; %s, all its threads, from outside)\n",
            from, from + 10, after.cpuMs - before.cpuMs, after.wakeups - before.wakeups,
            qPrintable(QFileInfo(program).fileName()));
    }
    game.terminate();
    if (!game.waitForFinished(5000))
        game.kill();
}

void idle(nulajka::GameWindow &game, const QString &program)
{
    std::printf(
        "Idle cost over 10 s (goal: nothing on the start screen; the timers' ticks in a round)\n");
    idleStartScreen(program);
    Usage before, after;
    int ticks = 0;
    const nulajka::Subscription counting
        = game.rules().secondsIntoRound().observe([&](int) { ++ticks; });
    nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
    waitMs(300);
    before = usageNow();
    ticks = 0;
    waitMs(10000);
    after = usageNow();
    std::printf("  during a round: CPU %7.1f ms   wake-ups %5ld   clock ticks %d\n",
        after.cpuMs - before.cpuMs, after.wakeups - before.wakeups, ticks);
    nulajka::testing::GameWindowProbe(game).rules().giveUp();
}

// From a press on bit i to the new clicked value painted, 200 times, by `press`.
void latency(nulajka::GameWindow &game, const char *what, const std::function<void(int)> &press)
{
    nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
    waitMs(200);
    QWidget *label = controlsOf(game).clickedValueLabel;
    QElapsedTimer clock;
    std::vector<double> samples;
    int missed = 0; // presses whose new value was not painted within 5 s
    QString expected;
    bool painted = false;
    nulajka::testing::PaintWatch watch([&](QObject *) {
        if (painted || controlsOf(game).clickedValueLabel->text() != expected)
            return;
        painted = true;
        // Measured once the frame has been flushed to the window system.
        QTimer::singleShot(0, [&] { samples.push_back(clock.nsecsElapsed() / 1e6); });
    });
    label->installEventFilter(&watch);
    for (int i = 0; i < 200; ++i) {
        QPushButton *bit = controlsOf(game).bitButtons[i % 8];
        const int weight = nulajka::GameRules::BitWeights[i % 8];
        const int now = controlsOf(game).clickedValueLabel->text().toInt();
        expected = QString::number(bit->text() == QLatin1String("1") ? now - weight : now + weight);
        painted = false;
        const std::size_t count = samples.size();
        clock.start();
        press(i % 8);
        const TimeLimit paintDue(5000);
        while (samples.size() == count && !paintDue.passed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (samples.size() == count)
            ++missed;
        if (!game.rules().clockTick().enabled)
            nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
    }
    std::sort(samples.begin(), samples.end());
    std::printf("%s to the new clicked value on screen (%zu presses, goal: under 16 ms, one frame "
                "at 60 Hz)\n",
        what, samples.size());
    if (missed > 0)
        std::printf("  %d presses not painted within 5 s\n", missed);
    if (!samples.empty())
        std::printf("  median %6.2f ms   95th %6.2f ms   max %6.2f ms\n",
            samples[samples.size() / 2], samples[samples.size() * 95 / 100], samples.back());
    nulajka::testing::GameWindowProbe(game).rules().giveUp();
}

void latency(nulajka::GameWindow &game)
{
    latency(game, "Click latency, bit button press", [&](int bit) {
        QPushButton *button = controlsOf(game).bitButtons[bit];
        const QPoint centre = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
    });
    // The key of the bit's place as the X server gives it (with a time in milliseconds), to the
    // control that has the focus.
    quint64 moment = 0;
    latency(game, "Key latency, top-row key press", [&](int bit) {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &game;
        const quint32 code = nulajka::topRowCode(bit + 1, nulajka::KeyCodes::Xkb);
        for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent key(type, Qt::Key_1 + bit, Qt::NoModifier, code, 0, 0);
            key.setTimestamp(moment += 50);
            QApplication::sendEvent(focus, &key);
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    nulajka::setWebEngineEnvironment();
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    const QByteArray what = argc > 1 ? QByteArray(argv[1]) : QByteArray("all");
    std::unique_ptr<nulajka::GameWindow> windows = nulajka::createGameWindows();
    nulajka::GameWindow &game = *windows;
    game.show();
    if (!QTest::qWaitForWindowExposed(&game))
        return 1;
    if (what == "idle" || what == "all")
        idle(game,
            argc > 2 ? QString::fromLocal8Bit(argv[2])
                     : QCoreApplication::applicationDirPath() + QStringLiteral("/Nulajka2"));
    if (what == "latency" || what == "all")
        latency(game);
    if (what == "fairness" || what == "all")
        fairness(game);
    return 0;
}
