// Start-up: the time from a process's start to its window's first paint, and the peak resident
// memory then, for the game as main() starts it against a bare Qt Widgets window of the game
// window's size with the same kinds of controls and texts (and, for the earlier figures, with a
// menu bar alone), and, for comparison, the game window with Qt WebEngine linked the usual way
// (the program loads it as a plugin only when the help is first reached for).
//
//   startupbench [runs]          runs each start `runs` times (default 10), interleaved, and
//                                prints the medians against the goals
//   startupbench --child MODE    one start: "game", "bare" (a plain Qt Widgets window with the
//                                game's kinds of controls and texts) or "menubar" (the same
//                                window with its menu bar alone), used by the above
//   startupbench_linked --child linked
//                                one start of the game window with a hidden web view (a program
//                                of its own, as it links Qt WebEngine)
//
// The time runs from just before the child process is started to the moment its first frame
// has been painted and handed to the window system. Needs a display (run under xvfb-run).
#include "app/identity.h"
#include "app/product.h"
#include "bench/benchsupport.h"
#include "framework/application.h"
#include "game/gamewindow.h"
#include "game/targetdraw.h"
#include "tests/support/procfs.h"

#ifdef NULAJKA_BENCH_LINKED
#include <QWebEngineView>
#else
#include "app/program.h"
#endif

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using nulajka::bench::median;
using nulajka::testing::monotonicNs;
using nulajka::testing::peakResidentKb;

// Prints when the window's first frame is out, then the peak memory a moment later, and ends.
void reportFirstPaint(QWidget *window)
{
    nulajka::bench::afterFirstPaint(window, [] {
        timespec cpu {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::printf("painted %lld\ncpu %lld\n", static_cast<long long>(monotonicNs()),
            static_cast<long long>(cpu.tv_sec * 1000000000LL + cpu.tv_nsec));
        std::fflush(stdout);
        QTimer::singleShot(500, [] {
            std::printf("peak %lld\n", static_cast<long long>(peakResidentKb()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    });
}

int child(int argc, char **argv, const QByteArray &mode)
{
#ifdef NULAJKA_BENCH_LINKED
    if (mode != "linked")
        return 2;
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    nulajka::ClockSeededDraw draw;
    nulajka::GameWindow window(draw);
    QWebEngineView view; // made, never shown: what linking the engine costs at start-up
    reportFirstPaint(&window);
    window.show();
    return app.exec();
#else
    if (mode == "game") {
        return nulajka::runProgram(argc, argv, [] {
            auto game = nulajka::createGameWindows();
            reportFirstPaint(game.get());
            return game;
        });
    }
    QApplication app(argc, argv);
    const std::unique_ptr<QWidget> window = nulajka::bench::bareWindow(mode == "bare");
    reportFirstPaint(window.get());
    window->show();
    return app.exec();
#endif
}

#ifndef NULAJKA_BENCH_LINKED
// The project's goals for the game's start-up, against the bare window.
constexpr double FirstPaintGoal = 1.10;
constexpr double MemoryGoal = 1.10;

struct Sample
{
    double ms = -1;
    double cpuMs = -1;
    double mb = -1;
};

Sample measureOnce(const QString &program, const QString &mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(program, { QStringLiteral("--child"), mode });
    if (!process.waitForFinished(60000))
        return {};
    Sample sample;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("painted "))
            sample.ms = (line.mid(8).toLongLong() - started) / 1e6;
        else if (line.startsWith("cpu "))
            sample.cpuMs = line.mid(4).toLongLong() / 1e6;
        else if (line.startsWith("peak "))
            sample.mb = line.mid(5).toLongLong() / 1024.0;
    }
    return sample;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, argv[2]);
#ifdef NULAJKA_BENCH_LINKED
    std::fprintf(stderr, "run startupbench; this program is one of its children\n");
    return 2;
#else
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString self = QCoreApplication::applicationFilePath();
    const QString linked
        = QCoreApplication::applicationDirPath() + QStringLiteral("/startupbench_linked");
    struct Start
    {
        const char *label;
        QString program;
        QString mode;
        std::vector<double> ms, cpuMs, mb;
    } starts[] = {
        { "bare Qt Widgets window", self, QStringLiteral("bare"), {}, {}, {} },
        { "same, menu bar only", self, QStringLiteral("menubar"), {}, {}, {} },
        { nulajka::product::Title, self, QStringLiteral("game"), {}, {}, {} },
        { "game window, WebEngine linked", linked, QStringLiteral("linked"), {}, {}, {} },
    };
    // Interleaved, so that a change in the machine's load touches every start alike.
    for (int run = 0; run < runs; ++run) {
        for (Start &start : starts) {
            const Sample sample = measureOnce(start.program, start.mode);
            if (sample.ms < 0 || sample.mb < 0) {
                std::fprintf(stderr, "%s: the start failed\n", start.label);
                continue;
            }
            start.ms.push_back(sample.ms);
            start.cpuMs.push_back(sample.cpuMs);
            start.mb.push_back(sample.mb);
        }
    }
    std::printf("Start-up, medians of %d runs (first paint from process start; the process's CPU "
                "time, all its threads, up to it; peak resident memory)\n",
        runs);
    std::printf("%-32s %12s %12s %12s %24s\n", "", "first paint", "CPU", "peak memory",
        "against bare (same order)");
    const double bareMs = median(starts[0].ms), bareCpu = median(starts[0].cpuMs),
                 bareMb = median(starts[0].mb);
    for (const Start &start : starts) {
        const double ms = median(start.ms), cpu = median(start.cpuMs), mb = median(start.mb);
        std::printf("%-32s %9.1f ms %9.1f ms %9.1f MB %7.2f × %5.2f × %5.2f ×\n", start.label, ms,
            cpu, mb, ms / bareMs, cpu / bareCpu, mb / bareMb);
    }
    std::printf("Goals for the game against the bare window: first paint at most %.2f ×, peak "
                "memory at most %.2f ×; the CPU time, which a busy machine stretches less than "
                "the wall clock, and the linked start are for comparison only.\n",
        FirstPaintGoal, MemoryGoal);
    return 0;
#endif
}
