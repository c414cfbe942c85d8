// Start-up cost of the help window's browser: time from the start of the process to the first
// paint of the game window and the peak resident memory at that moment, for the game window
// alone, with the help window created as the game creates it (engine not loaded), and with
// Qt WebEngine linked into the executable the usual way and a hidden view. Also the cost of the
// first opening of the help straight after the first paint, with nothing prepared ahead (the
// engine loaded and started by the opening itself).
//
//   bench_startup_help [runs]      prints medians for every variant (run it under a display)

#include "app/identity.h"
#include "bench/measure.h"
#include "framework/application.h"
#include "game/gamewindow.h"
#include "game/targetdraw.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaMethod>
#include <QTimer>

#ifdef NULAJKA_BENCH_LINKED
#include <QWebEngineView>
#else
#include "info/browsercontrol.h"
#include "info/helpwindow.h"
#include "info/webengine.h"
#include "tests/support/infowindowprobes.h"

using nulajka::testing::controlsOf;
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using nulajka::bench::median;
using nulajka::bench::monotonicMs;

long peakRssKb()
{
    return static_cast<long>(nulajka::bench::peakResidentKb());
}

double nowMs()
{
    return monotonicMs();
}

[[maybe_unused]] int childProcesses()
{
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(getpid()));
    if (!children.open(QIODevice::ReadOnly))
        return -1;
    return children.readAll().split(' ').count() - 1;
}

// Reports the first paint of the game window.
class FirstPaint : public QObject
{
public:
    std::function<void()> onFirstPaint;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onFirstPaint) {
            auto call = std::move(onFirstPaint);
            onFirstPaint = nullptr;
            QTimer::singleShot(0, call); // once the paint is on the screen
        }
        return QObject::eventFilter(watched, event);
    }
};

// start: the driver's monotonic clock when it spawned this process, so that loading the
// libraries counts too.
int child(int argc, char **argv, [[maybe_unused]] const QByteArray &mode, double start)
{
#ifndef NULAJKA_BENCH_LINKED
    if (mode != "bare")
        nulajka::setWebEngineEnvironment();
#endif
    nulajka::Application app(argc, argv, nulajka::programIdentity());
    nulajka::ClockSeededDraw draw;
    nulajka::GameWindow window(draw);
#ifdef NULAJKA_BENCH_LINKED
    QWebEngineView view;
#else
    std::unique_ptr<nulajka::HelpWindow> help;
    if (mode != "bare") {
        help = std::make_unique<nulajka::HelpWindow>(&window, nulajka::webEngineFactory());
        window.setHelpWindow(help.get());
    }
#endif
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    firstPaint.onFirstPaint = [&] {
        std::printf("paint %.1f rss %ld\n", nowMs() - start, peakRssKb());
        std::fflush(stdout);
#ifndef NULAJKA_BENCH_LINKED
        if (mode == "open") {
            const double t0 = nowMs();
            help->show(); // creates the engine
            const nulajka::BrowserResult result
                = controlsOf(*help).browser->navigate(QString::fromUtf16(nulajka::HelpAddress));
            const double blocked = nowMs() - t0;
            QObject *view = controlsOf(*help).browser->engine()
                ? controlsOf(*help).browser->engine()->view()
                : nullptr;
            if (result.failed() || !view) {
                std::printf("open failed %s\n", qPrintable(result.description));
                app.exit(1);
                return;
            }
            // loadFinished(bool) of the engine's view, which this program does not link.
            auto *loaded = new QTimer(&app);
            loaded->setSingleShot(true);
            QObject::connect(loaded, &QTimer::timeout, &app, [&, t0, blocked] {
                std::printf("open %.1f loaded %.1f rss %ld children %d\n", blocked, nowMs() - t0,
                    peakRssKb(), childProcesses());
                std::fflush(stdout);
                app.quit();
            });
            const QMetaObject *meta = view->metaObject();
            QObject::connect(view, meta->method(meta->indexOfSignal("loadFinished(bool)")), loaded,
                loaded->metaObject()->method(loaded->metaObject()->indexOfSlot("start()")));
            return;
        }
#endif
        app.quit();
    };
    window.show();
    const int rc = app.exec();
#ifndef NULAJKA_BENCH_LINKED
    help.reset(); // the engine's page goes before the application object
#endif
    return rc;
}

struct Sample
{
    double paint = 0, rss = 0, open = 0, loaded = 0, openRss = 0;
    bool ran = false; // the child started and ended
};

[[maybe_unused]] Sample runChild(const char *program, const char *mode)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    QByteArray start = QByteArray::number(nowMs(), 'f', 3);
    char *args[] = { const_cast<char *>(program), const_cast<char *>("--child"),
        const_cast<char *>(mode), start.data(), nullptr };
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "%s: cannot start %s: %s\n", mode, program, std::strerror(spawned));
        close(out[0]);
        return {};
    }
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        std::perror("waitpid");
        return {};
    }
    Sample sample;
    sample.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!sample.ran)
        std::fprintf(stderr, "%s: the child failed (status %d)\n", mode, status);
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() >= 4 && f[0] == "paint") {
            sample.paint = f[1].toDouble();
            sample.rss = f[3].toDouble() / 1024;
        } else if (f.size() >= 6 && f[0] == "open" && f[1] != "failed") {
            sample.open = f[1].toDouble();
            sample.loaded = f[3].toDouble();
            sample.openRss = f[5].toDouble() / 1024;
        } else if (!line.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", mode, line.constData());
        }
    }
    return sample;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        int childArgc = 1;
        return child(childArgc, argv, argv[2], std::atof(argv[3]));
    }
#ifdef NULAJKA_BENCH_LINKED
    std::fprintf(stderr, "run bench_startup_help; this one is its child\n");
    return 2;
#else
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string self = argv[0];
    const std::string linked = self.substr(0, self.rfind('/') + 1) + "bench_startup_help_linked";
    struct Variant
    {
        const char *label;
        std::string program;
        const char *mode;
    } variants[] = {
        { "game window alone", self, "bare" },
        { "game window + help window (engine plugin)", self, "help" },
        { "game window + Qt WebEngine linked, hidden view", linked, "linked" },
        { "same, then the help opened at once (home page)", self, "open" },
    };
    // Runs interleaved, so that a change in the machine's load touches every variant alike.
    constexpr int variantCount = sizeof variants / sizeof *variants;
    std::vector<double> paint[variantCount], rss[variantCount], open, loaded, openRss;
    for (int i = 0; i < runs; ++i) {
        for (int v = 0; v < variantCount; ++v) {
            const Sample s = runChild(variants[v].program.c_str(), variants[v].mode);
            if (!s.ran)
                continue;
            paint[v].push_back(s.paint);
            rss[v].push_back(s.rss);
            if (QByteArray(variants[v].mode) == "open") {
                open.push_back(s.open);
                loaded.push_back(s.loaded);
                openRss.push_back(s.openRss);
            }
        }
    }
    std::printf("%d runs each, medians\n", runs);
    const double bare = median(paint[0]), bareRss = median(rss[0]);
    for (int v = 0; v < variantCount; ++v) {
        const double p = median(paint[v]), r = median(rss[v]);
        std::printf("%-48s first paint %6.1f ms (x%.2f)  peak RSS %6.1f MB (x%.2f)\n",
            variants[v].label, p, p / bare, r, r / bareRss);
    }
    std::printf("first opening with nothing prepared ahead: show + Navigate block the game for "
                "%.1f ms, the page is loaded after %.1f ms, peak RSS then %.1f MB\n",
        median(open), median(loaded), median(openRss));
    return 0;
#endif
}
