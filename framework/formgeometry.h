#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace nulajka {

// Where a window of outer size `outer` goes when centred over `area`: halves of the size
// difference truncated toward zero, and a negative coordinate becomes 0.
QPoint centredPosition(const QRect &area, const QSize &outer);

// The window's size including its frame and title bar (its client size where the window
// system has not told us the frame yet).
QSize outerSize(const QWidget *window);

// Centres a top-level window on the primary screen.
void centreOnPrimaryScreen(QWidget *window);

// Centres a top-level window over another one, by their outer sizes.
void centreOver(QWidget *window, const QWidget *owner);

} // namespace nulajka
