/*
 * Computes centred positions from outer sizes and moves windows there.
 */
#include "formgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace nulajka {

QPoint centredPosition(const QRect &area, const QSize &outer)
{
    // Integer division truncates toward zero, also for a window larger than the area.
    const int left = area.left() + (area.width() - outer.width()) / 2;
    // A window 700 high over an area 600 high at top 0 gives -50, which becomes 0 below.
    const int top = area.top() + (area.height() - outer.height()) / 2;
    return { std::max(left, 0), std::max(top, 0) };
}

QSize outerSize(const QWidget *window)
{
    const QSize frame = window->frameGeometry().size();
    const QSize client = window->size();
    // The frame counts only if it is at least as large as the client area in both directions.
    return frame.width() >= client.width() && frame.height() >= client.height() ? frame : client;
}

void centreOnPrimaryScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the window stays where it is.
    if (!screen)
        return;
    window->move(centredPosition(screen->geometry(), outerSize(window)));
}

void centreOver(QWidget *window, const QWidget *owner)
{
    const QRect ownerOuter(owner->frameGeometry().topLeft(), outerSize(owner));
    window->move(centredPosition(ownerOuter, outerSize(window)));
}

} // namespace nulajka
