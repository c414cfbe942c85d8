// How well the game keeps time and how little it costs while it waits.
//
//   gamebench fairness   a real 20-second round: when the round limit and the 20th clock tick
//                        came, against 20.000 s and 20 x 1 s
//   gamebench idle       CPU time and wake-ups over 10 s on the start screen and during a round
//   gamebench latency    from a bit button's mouse press, and from its key's press, to the
//                        painted new clicked value
//   gamebench help       from the menu command "Nápověda (online)" to the help's home page
//                        painted in the browser, and the longest the event loop was held up;
//                        the first opening as a player makes it: the game idle for a moment (the
//                        engine's libraries load), the menu "Nápověda" opened (the engine
//                        starts), the command chosen 300 ms later
//   gamebench            all four
// Needs a display (run under xvfb-run). Prints figures; fails on none.
#include "app/identity.h"
#include "app/program.h"
#include "bench/measure.h"
#include "framework/application.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "game/gamewindow.h"
#include "game/targetdraw.h"
#include "info/browsercontrol.h"
#include "info/helpwindow.h"
#include "info/webengine.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/paintwatch.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

using nulajka::testing::controlsOf;

namespace {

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

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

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

void idle(nulajka::GameWindow &game)
{
    std::printf(
        "Idle cost over 10 s (goal: nothing on the start screen; the timers' ticks in a round)\n");
    waitMs(500); // let the start-up settle
    Usage before = usageNow();
    waitMs(10000);
    Usage after = usageNow();
    std::printf("  start screen:  CPU %7.1f ms   wake-ups %5ld\n", after.cpuMs - before.cpuMs,
        after.wakeups - before.wakeups);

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
    // The key of the bit's place as the X server gives it (key code 10 for the first place, a
    // time in milliseconds), to the control that has the focus.
    quint64 moment = 0;
    latency(game, "Key latency, top-row key press", [&](int bit) {
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &game;
        const quint32 code = 10 + bit;
        for (QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
            QKeyEvent key(type, Qt::Key_1 + bit, Qt::NoModifier, code, 0, 0);
            key.setTimestamp(moment += 50);
            QApplication::sendEvent(focus, &key);
        }
    });
}

void helpOpening(nulajka::GameWindow &game)
{
    auto *help = game.findChild<nulajka::HelpWindow *>();
    // The longest time the game's event loop (or the help's modal loop) did not come round: the
    // gap between two turns of a timer that wants to run every millisecond.
    QElapsedTimer sinceLastTurn;
    double longestBlockMs = 0;
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longestBlockMs = std::max(longestBlockMs, sinceLastTurn.nsecsElapsed() / 1e6);
        sinceLastTurn.start();
    });
    auto watchTurns = [&] {
        longestBlockMs = 0;
        sinceLastTurn.start();
        turns.start();
    };
    // The game idle while the engine's libraries load, as when the pointer enters the menu bar.
    nulajka::warmUpHelp(game);
    watchTurns();
    nulajka::loadWebEngineInBackground();
    waitMs(2500);
    const double preloadBlockMs = longestBlockMs;
    QMenu *menu = controlsOf(game).helpMenu;
    double menuToPaintedMs = -1;
    std::vector<double> loaded, painted, blocked;
    for (int opening = 0; opening < 6; ++opening) {
        QElapsedTimer clock, sinceMenu;
        double loadedMs = -1, paintedMs = -1;
        QObject *view = nullptr;
        nulajka::testing::PaintWatch frames(
            [&](QObject *) {
                if (loadedMs >= 0 && paintedMs < 0)
                    QTimer::singleShot(0, [&] { paintedMs = clock.nsecsElapsed() / 1e6; });
            },
            true);
        QTimer poll;
        poll.setInterval(5); // not 0: a zero timer would keep the loop it measures busy
        QObject::connect(&poll, &QTimer::timeout, help, [&] {
            if (QApplication::activeModalWidget() != help)
                return;
            nulajka::BrowserEngine *engine = controlsOf(*help).browser->engine();
            if (engine && !view) {
                view = engine->view();
                for (QWidget *part : view->findChildren<QWidget *>())
                    part->installEventFilter(&frames);
                view->installEventFilter(&frames);
            }
            if (view && loadedMs < 0 && !view->property("title").toString().isEmpty()
                && view->property("url").toUrl() == QUrl(QString::fromUtf16(nulajka::HelpAddress)))
                loadedMs = clock.nsecsElapsed() / 1e6;
            if (paintedMs >= 0 || clock.elapsed() > 20000) {
                poll.stop();
                help->close();
            }
        });
        // Each opening starts from a page of another address, so its load is a real one.
        if (opening > 0)
            controlsOf(*help).browser->navigate(QStringLiteral("about:blank"));
        waitMs(300);
        watchTurns();
        if (opening == 0 && menu) {
            sinceMenu.start();
            menu->popup(game.mapToGlobal(QPoint(0, 0)));
            waitMs(300);
            menu->hide();
        }
        poll.start();
        clock.start();
        controlsOf(game).helpAction->trigger();
        if (opening == 0 && menu)
            menuToPaintedMs = paintedMs + (sinceMenu.nsecsElapsed() - clock.nsecsElapsed()) / 1e6;
        turns.stop();
        loaded.push_back(loadedMs);
        painted.push_back(paintedMs);
        blocked.push_back(longestBlockMs);
    }
    std::printf(
        "Opening help, menu command to the help page painted (goals: first opening under 400 ms, "
        "later ones under 100 ms, the event loop never blocked over 200 ms)\n");
    std::printf(
        "  game idle, the engine's libraries loading: longest block %6.1f ms\n", preloadBlockMs);
    std::printf("  first opening (starts the engine):  page ready %7.1f ms   painted %7.1f ms   "
                "longest block %6.1f ms"
                " (from the menu's opening; painted %.1f ms after it)\n",
        loaded[0], painted[0], blocked[0], menuToPaintedMs);
    using nulajka::bench::median;
    std::printf("  later openings, median of %zu:      page ready %7.1f ms   painted %7.1f ms   "
                "longest block %6.1f ms\n",
        painted.size() - 1, median({ loaded.begin() + 1, loaded.end() }),
        median({ painted.begin() + 1, painted.end() }),
        median({ blocked.begin() + 1, blocked.end() }));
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
        idle(game);
    if (what == "latency" || what == "all")
        latency(game);
    if (what == "help" || what == "all")
        helpOpening(game);
    if (what == "fairness" || what == "all")
        fairness(game);
    return 0;
}
