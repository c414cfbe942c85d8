#include "framework/windowgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace nulajka {

QPoint centredPosition(const QRect &area, const QSize &outer)
{
    // Integer division truncates toward zero, also for a window larger than the area.
    const int left = area.left() + (area.width() - outer.width()) / 2;
    const int top = area.top() + (area.height() - outer.height()) / 2;
    return { std::max(left, 0), std::max(top, 0) };
}

QSize outerSize(const QWidget *window)
{
    const QSize frame = window->frameGeometry().size();
    const QSize client = window->size();
    return frame.width() >= client.width() && frame.height() >= client.height() ? frame : client;
}

// Platform workaround, listed in docs/workarounds.md.
void placeUnshown(QWidget *window, const QPoint &outerTopLeft, const QMargins &frame)
{
    // Qt does not know the frame of a window that was never shown and would take a position
    // for the client's; give the client's position, which every window manager keeps.
    window->setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void centreOnPrimaryScreen(QWidget *window, const QMargins &frame)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    placeUnshown(window, centredPosition(screen->geometry(), window->size().grownBy(frame)), frame);
}

void centreOver(QWidget *window, const QWidget *owner, const QMargins &frame)
{
    const QSize outer = window->size().grownBy(frame);
    QPoint place = centredPosition(owner->frameGeometry(), outer);
    if (const QScreen *screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::max(std::min(place.x(), area.right() + 1 - outer.width()), area.left()));
        place.setY(std::max(std::min(place.y(), area.bottom() + 1 - outer.height()), area.top()));
        place = { std::max(place.x(), 0), std::max(place.y(), 0) };
    }
    placeUnshown(window, place, frame);
}

void fitInto(QWidget *window, const QRect &area, const QMargins &frame)
{
    const QSize room = area.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
}

bool turnBackMaximising(QWidget *window, const QEvent *event)
{
    constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() != QEvent::WindowStateChange || !(window->windowState() & Enlarged))
        return false;
    window->setWindowState(window->windowState() & ~Enlarged);
    return true;
}

} // namespace nulajka
