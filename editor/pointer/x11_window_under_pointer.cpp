/*
 * Asks the X server, level by level from the root window, which child holds the pointer, and tells
 * whether that path reaches the given window. Without an X11 connection or a window the result is
 * empty, which is not the same as false.
 */
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "pointer_path.h"
#include "system_window_under_pointer.h"

namespace porog {

namespace {

struct FreeReply {
    // xcb allocates replies with malloc, so they are released with free, not delete.
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

std::optional<bool> systemPointerOverWindow(WId window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || window == 0) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return std::nullopt;
    return pointerPathReaches(
        screen->root, static_cast<std::uint32_t>(window),
        [connection](std::uint32_t at) -> std::optional<std::uint32_t> {
            const std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
                xcb_query_pointer_reply(connection, xcb_query_pointer(connection, at), nullptr));
            // A failed query gives a null reply; the empty result ends the walk and the caller
            // gets false.
            if (!reply || !reply->same_screen) return std::nullopt;
            return reply->child;
        });
}

}  // namespace porog
