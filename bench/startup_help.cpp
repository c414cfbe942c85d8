// Start-up cost of the help window's browser: time from exec to the first paint of a game-sized
// window and the peak resident memory at that moment, for a bare Widgets window and for the
// same window with the help form created (engine not loaded), and optionally with Qt WebEngine
// linked into the executable the usual way. Also the cost of the first opening of the help.
//
//   bench_startup_help [runs]      prints medians for every variant
//   (the child modes below are what the driver runs)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScreen>
#include <QPixmap>
#include <QTimer>

#ifdef NULAJKA_BENCH_LINKED
#include <QWebEngineView>
#else
#include "helpform.h"
#include "webbrowser.h"
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int childProcesses()
{
    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(getpid()));
    children.open(QIODevice::ReadOnly);
    return children.readAll().split(' ').count() - 1;
}

// A window like the game's: about forty labels and buttons.
class GameLikeWindow : public QWidget
{
public:
    std::function<void()> onFirstPaint;

    GameLikeWindow()
    {
        auto *grid = new QGridLayout(this);
        for (int i = 0; i < 20; ++i) {
            grid->addWidget(new QLabel(QStringLiteral("Popisek %1").arg(i)), i / 4, (i % 4) * 2);
            grid->addWidget(new QPushButton(QStringLiteral("%1").arg(i % 2)), i / 4, (i % 4) * 2 + 1);
        }
        resize(640, 480);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (onFirstPaint) {
            auto call = std::move(onFirstPaint);
            onFirstPaint = nullptr;
            call();
        }
    }
};

int child(int argc, char **argv, const QByteArray &mode)
{
    const double start = nowMs();
#ifndef NULAJKA_BENCH_LINKED
    if (mode != "bare")
        nulajka::prepareWebEngine();
#endif
    QApplication app(argc, argv);
    GameLikeWindow window;
#ifdef NULAJKA_BENCH_LINKED
    QWebEngineView view;
#else
    std::unique_ptr<nulajka::THelpForm> help;
    if (mode != "bare")
        help = std::make_unique<nulajka::THelpForm>(&window);
#endif
    window.onFirstPaint = [&] {
        std::printf("paint %.1f rss %ld\n", nowMs() - start, peakRssKb());
        std::fflush(stdout);
#ifndef NULAJKA_BENCH_LINKED
        if (mode == "open" || mode == "shot") {
            QTimer::singleShot(0, [&] {
                help->show();
                const double t0 = nowMs();
                const int code = help->WebBrowser1->Navigate(
                    QStringLiteral("data:text/html,<h1>N%C3%A1pov%C4%9Bda</h1>"));
                const double blocked = nowMs() - t0;
                QWidget *view = help->WebBrowser1->engine() ? help->WebBrowser1->engine()->view()
                                                            : nullptr;
                if (code < 0 || !view) {
                    std::printf("open failed %s\n", qPrintable(help->WebBrowser1->errorDescription()));
                    app.exit(1);
                    return;
                }
                const int index = view->metaObject()->indexOfSignal("loadFinished(bool)");
                auto *receiver = new QTimer(&app);
                QObject::connect(receiver, &QTimer::timeout, &app, [&, t0, blocked, receiver] {
                    std::printf("open %.1f loaded %.1f rss %ld children %d\n", blocked,
                                nowMs() - t0, peakRssKb(), childProcesses());
                    std::fflush(stdout);
                    if (mode == "shot") {
                        QTimer::singleShot(1500, &app, [&] {
                            QGuiApplication::primaryScreen()->grabWindow(0).save("/tmp/shot.png");
                            help.reset();
                            app.quit();
                        });
                        return;
                    }
                    help.reset();
                    app.quit();
                });
                QMetaObject::connect(view, index, receiver,
                                     receiver->metaObject()->indexOfSlot("start()"));
                receiver->setSingleShot(true);
                receiver->setInterval(0);
            });
            return;
        }
#endif
        QTimer::singleShot(0, &app, &QApplication::quit);
    };
    window.show();
    const int rc = app.exec();
#ifndef NULAJKA_BENCH_LINKED
    help.reset();
#endif
    return rc;
}

struct Sample
{
    double paint = 0, rss = 0, open = 0, loaded = 0, openRss = 0;
};

Sample runChild(const char *program, const char *mode)
{
    int out[2];
    pipe(out);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *args[] = {const_cast<char *>(program), const_cast<char *>("--child"),
                    const_cast<char *>(mode), nullptr};
    pid_t pid;
    posix_spawn(&pid, program, &actions, nullptr, args, environ);
    close(out[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(out[0]);
    int status;
    waitpid(pid, &status, 0);
    Sample sample;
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, argv[2]);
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
        {"bare Widgets window", self, "bare"},
        {"with the help form (engine plugin not loaded)", self, "help"},
        {"with Qt WebEngine linked, hidden view", linked, "linked"},
        {"first opening of the help (data: page)", self, "open"},
    };
    double bare = 0, bareRss = 0;
    std::printf("%d runs each, medians\n", runs);
    for (const Variant &variant : variants) {
        std::vector<double> paint, rss, open, loaded, openRss;
        for (int i = 0; i < runs; ++i) {
            const Sample s = runChild(variant.program.c_str(), variant.mode);
            paint.push_back(s.paint);
            rss.push_back(s.rss);
            open.push_back(s.open);
            loaded.push_back(s.loaded);
            openRss.push_back(s.openRss);
        }
        const double p = median(paint), r = median(rss);
        if (bare == 0) {
            bare = p;
            bareRss = r;
        }
        std::printf("%-48s first paint %6.1f ms (x%.2f)  peak RSS %6.1f MB (x%.2f)\n",
                    variant.label, p, p / bare, r, r / bareRss);
        if (QByteArray(variant.mode) == "open")
            std::printf("%-48s Navigate blocks %6.1f ms, page loaded after %6.1f ms, peak RSS %6.1f MB\n",
                        "", median(open), median(loaded), median(openRss));
    }
    return 0;
#endif
}
