// Start-up cost of the game against a bare Qt Widgets window of the same size.
//
//   startupbench [runs]        runs both programs `runs` times (default 10) and prints the
//                              medians of time to first paint and peak resident memory
//   startupbench --child game  one start of the game's own window set (used by the above)
//   startupbench --child bare  one start of a bare window
//
// The time runs from just before the child process is started to the moment its first frame
// has been painted and handed to the window system. Needs a display (run under xvfb-run).
#include "app/product.h"
#include "app/program.h"
#include "bench/measure.h"
#include "framework/application.h"
#include "game/gamewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using nulajka::bench::median;
using nulajka::bench::monotonicNs;
using nulajka::bench::peakResidentKb;

// Prints when the window's first frame is out, then the peak memory a moment later.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window)
        : window_(window)
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen_ && watched == window_ && event->type() == QEvent::Paint) {
            seen_ = true;
            // Runs once the paint has been flushed to the window system.
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                QTimer::singleShot(500, [] {
                    std::printf("peak %lld\n", static_cast<long long>(peakResidentKb()));
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                });
            });
        }
        return false;
    }

private:
    QWidget *window_;
    bool seen_ = false;
};

int child(int argc, char **argv, const QByteArray &kind)
{
    if (kind == "game") {
        return nulajka::runProgram(argc, argv, [] {
            auto game = nulajka::createGameWindows();
            new FirstFrame(game.get());
            return game;
        });
    }
    QApplication app(argc, argv);
    QWidget window;
    auto *menu = new QMenuBar(&window);
    menu->addMenu(QStringLiteral("Hlavní"));
    window.setFixedSize(345, 457 + menu->sizeHint().height());
    FirstFrame watch(&window);
    window.show();
    return app.exec();
}

struct Sample
{
    double ms;
    double mb;
};

Sample measureOnce(const QString &self, const QString &kind)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(self, { QStringLiteral("--child"), kind });
    if (!process.waitForFinished(60000))
        return { -1, -1 };
    Sample sample { -1, -1 };
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("painted "))
            sample.ms = (line.mid(8).toLongLong() - started) / 1e6;
        else if (line.startsWith("peak "))
            sample.mb = line.mid(5).toLongLong() / 1024.0;
    }
    return sample;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, argv[2]);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString self = QCoreApplication::applicationFilePath();
    std::printf(
        "Start-up, medians of %d runs (first paint from process start; peak resident memory)\n",
        runs);
    std::vector<double> figures[2][2];
    for (int run = 0; run < runs; ++run) {
        // Alternate, so that both see the same warm caches.
        for (int kind = 0; kind < 2; ++kind) {
            const Sample sample
                = measureOnce(self, kind == 0 ? QStringLiteral("bare") : QStringLiteral("game"));
            figures[kind][0].push_back(sample.ms);
            figures[kind][1].push_back(sample.mb);
        }
    }
    const double bareMs = median(figures[0][0]), gameMs = median(figures[1][0]);
    const double bareMb = median(figures[0][1]), gameMb = median(figures[1][1]);
    std::printf("%-26s %10s %12s\n", "", "first paint", "peak memory");
    std::printf("%-26s %8.1f ms %9.1f MB\n", "bare Qt Widgets window", bareMs, bareMb);
    std::printf("%-26s %8.1f ms %9.1f MB\n", nulajka::product::Title, gameMs, gameMb);
    std::printf("%-26s %10.2f %12.2f   (goal, the project's target: at most 1.30 each)\n",
        "ratio game / bare", gameMs / bareMs, gameMb / bareMb);
    return 0;
}
