#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QEvent;
class QWidget;

namespace nulajka {

// Where a window of outer size `outer` goes when centred over `area`: halves of the size
// difference truncated toward zero, and a negative coordinate becomes 0.
QPoint centredPosition(const QRect &area, const QSize &outer);

// The window's size including its frame and title bar (its client size where the window
// system has not told us the frame yet).
QSize outerSize(const QWidget *window);

// Centring at a window's first show, before Qt knows its frame: `frame` is the frame the
// window is going to get (see windowframe.h), empty where there is none or it is not known.
// Centres the window on the primary screen by its outer size.
void centreOnPrimaryScreen(QWidget *window, const QMargins &frame = {});
// Centres the window over another, shown one, by both outer sizes, and within the available
// area of the owner's screen where the centred place would reach past its right or bottom edge.
void centreOver(QWidget *window, const QWidget *owner, const QMargins &frame = {});

// Makes a window, with its frame, no larger than `area`: its size, and its minimum size where that
// is larger. It stays resizable up to its maximum size.
void fitInto(QWidget *window, const QRect &area, const QMargins &frame = {});

// For a window of one size, from its changeEvent(): a window maximised or made full screen anyway
// goes back to normal at once. Qt 6.4's own title bar on Wayland (GNOME, weston) offers maximise
// whatever the window's flags, and only a decoration plugin built on Qt's private headers could
// leave the button out. True when it turned the window back.
// Platform workaround, listed in docs/workarounds.md.
bool turnBackMaximising(QWidget *window, const QEvent *event);

} // namespace nulajka
