// What the benchmarks share: the median, a wait that lets the event loop run, the moment a
// window's first paint is out, and the bare window the game is measured against.
#pragma once

#include "game/gamewindow.h"
#include "tests/support/paintwatch.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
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

// The yardstick: a plain Qt Widgets window of the game window's size with the same kinds of
// controls and texts as its start screen (a menu bar, group boxes, buttons, labels in large and
// small type, a progress bar), in Qt's own style and fonts; with `controls` false, the menu bar
// alone (the yardstick of earlier figures).
inline std::unique_ptr<QWidget> bareWindow(bool controls = true)
{
    auto window = std::make_unique<QWidget>();
    auto *menu = new QMenuBar(window.get());
    menu->addMenu(QStringLiteral("&Hlavní"))->addAction(QStringLiteral("&Konec"));
    QMenu *help = menu->addMenu(QStringLiteral("&Nápověda"));
    help->addAction(QStringLiteral("&Nápověda (online)"));
    help->addAction(QStringLiteral("&O hře"));
    window->setFixedSize(GameWindow::ClientSize + QSize(0, menu->sizeHint().height()));
    if (!controls)
        return window;
    auto *client = new QWidget(window.get());
    client->setGeometry(0, menu->sizeHint().height(), GameWindow::ClientSize.width(),
        GameWindow::ClientSize.height());
    const auto box = [](QWidget *parent, const QString &title, QRect place) {
        auto *group = new QGroupBox(title, parent);
        group->setGeometry(place);
        return group;
    };
    const auto label = [](QWidget *parent, const QString &text, QPoint place, int pixels = 0) {
        auto *shown = new QLabel(text, parent);
        if (pixels > 0) {
            QFont font = shown->font();
            font.setPixelSize(pixels);
            shown->setFont(font);
        }
        shown->move(place);
        return shown;
    };
    QGroupBox *levels = box(client, QStringLiteral("Výběr úrovně"), { 8, 0, 329, 49 });
    const char *const levelTexts[]
        = { "1: Pohodička", "2: Na střední", "3: Správce IT", "4: Ponížení" };
    for (int i = 0; i < 4; ++i)
        (new QPushButton(QString::fromUtf8(levelTexts[i]), levels))
            ->setGeometry(8 + 80 * i, 16, 75, 25);
    label(client, QStringLiteral("Začněte výběrem požadované úrovně."), { 8, 56 });
    label(client, QStringLiteral("Nápovědu otevřete klávesou F1."), { 8, 80 });
    label(client, QStringLiteral(":-("), { 72, 104 }, 200)->hide();
    QGroupBox *area = box(client, QStringLiteral("Herní oblast"), { 8, 56, 329, 321 });
    area->hide();
    label(box(area, QStringLiteral("Číslo pro převod"), { 144, 16, 97, 81 }), QStringLiteral("255"),
        { 8, 16 }, 47);
    QGroupBox *bits = box(area, QStringLiteral("Jedničky a nuly"), { 8, 104, 313, 65 });
    for (int i = 0; i < 8; ++i)
        (new QPushButton(QString::number(128 >> i), bits))->setGeometry(8 + 38 * i, 16, 33, 33);
    (new QProgressBar(box(area, QStringLiteral("Zbývající čas kola"), { 8, 224, 201, 57 })))
        ->setGeometry(8, 16, 185, 33);
    (new QPushButton(QStringLiteral("Vzdát hru"), area))->setGeometry(64, 288, 75, 25);
    QGroupBox *motto = box(client, QStringLiteral("Motivace"), { 8, 384, 329, 65 });
    label(motto, QStringLiteral("Svět se dělí na 10  skupin."), { 24, 16 }, 24);
    label(motto, QStringLiteral("Na ty co znají binár ní kód a na ty, co jej neznají."), { 8, 40 },
        15);
    return window;
}

} // namespace nulajka::bench
