// What the benchmarks share: the median, a wait that lets the event loop run, the moment a
// window's first paint is out, and the bare window the game is measured against.
#pragma once

#include "game/gamewindow.h"
#include "tests/support/paintwatch.h"

#include <QEventLoop>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nulajka::bench {

// The middle value once sorted (the upper of the two middle ones for an even count); 0 for none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop for `ms`, as a player's pause would.
inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Calls `then` once, when the window's first paint has been handed over to the window system.
inline void afterFirstPaint(QWidget *window, std::function<void()> then)
{
    auto *watch = new testing::PaintWatch([window, then = std::move(then)](QObject *) mutable {
        if (!then)
            return;
        // Runs once the paint has been flushed to the window system.
        QTimer::singleShot(0, std::exchange(then, nullptr));
    });
    watch->setParent(window);
    window->installEventFilter(watch);
}

// The yardstick: a plain Qt Widgets window of the game window's size, menu bar included.
inline std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    auto *menu = new QMenuBar(window.get());
    menu->addMenu(QStringLiteral("Hlavní"));
    window->setFixedSize(GameWindow::ClientSize + QSize(0, menu->sizeHint().height()));
    return window;
}

} // namespace nulajka::bench
