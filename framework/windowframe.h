#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace nulajka {

// The frame a window manager is going to put around a top-level window that has not been
// shown yet. Qt learns a window's frame only once the window is mapped, which is too late to
// centre it by its outer size without a visible jump. On X11 the window manager is asked
// beforehand (_NET_REQUEST_FRAME_EXTENTS, answered with _NET_FRAME_EXTENTS on the window);
// nothing is returned where there is no window manager, it does not offer that, or it does not
// answer within half a second (a warning on the console says so). The wait holds up the
// interface thread, before the first showing of each window.
std::optional<QMargins> frameExtentsBeforeShow(QWidget *window);

} // namespace nulajka
