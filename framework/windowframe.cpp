#include "framework/windowframe.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#if NULAJKA_HAS_XCB
#include <QDeadlineTimer>
#include <QThread>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace nulajka {

#if NULAJKA_HAS_XCB
namespace {

// How long a window manager that offers to tell a window's frame is given to do so.
constexpr int FrameAnswerLimitMs = 500;

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a property, or nothing when it is not set.
std::vector<std::uint32_t> property(
    xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
}

// The window manager that runs, if any: the child window it names on the root window must name
// itself in turn (a manager that has gone leaves a stale property behind).
bool windowManagerRuns(xcb_connection_t *connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto child = property(connection, root, check, XCB_ATOM_WINDOW);
    if (child.empty())
        return false;
    const auto self = property(connection, child[0], check, XCB_ATOM_WINDOW);
    return !self.empty() && self[0] == child[0];
}

} // namespace
#endif

std::optional<QMargins> frameExtentsBeforeShow(QWidget *window)
{
#if NULAJKA_HAS_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->isWindow())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt; // the offscreen platform answers to X11 too, without a connection
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!windowManagerRuns(connection, root))
        return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    bool offered = false;
    for (std::uint32_t supported :
        property(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        offered = offered || supported == request;
    if (!offered)
        return std::nullopt;

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, false, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    // The manager answers at once. The limit is only for one that never does; it holds up the
    // interface thread, so it is short, and a miss is said on the console.
    // Platform workaround, listed in docs/workarounds.md.
    const QDeadlineTimer deadline(FrameAnswerLimitMs);
    do {
        const auto values = property(connection, id, extents, XCB_ATOM_CARDINAL);
        if (values.size() == 4) // left, right, top, bottom
            return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    qWarning("Správce oken nesdělil rámec nového okna do %d ms; okno se umístí bez něj.",
        FrameAnswerLimitMs);
    return std::nullopt;
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace nulajka
