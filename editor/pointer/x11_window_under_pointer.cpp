#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "system_window_under_pointer.h"

namespace porog {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

std::optional<bool> systemPointerOverWindow(WId window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || window == 0) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return std::nullopt;
    // From the root down, child by child: the mapped window that holds the pointer at each level,
    // whoever's it is (a window manager's frame, another client's window). The program's window
    // is under the pointer only if the path reaches it. Stacked windows and unmapped (minimised)
    // ones are thereby taken into account by the server itself.
    constexpr int kDeepest = 16;  // frames nest two or three deep; no path is longer than this
    xcb_window_t at = screen->root;
    for (int depth = 0; depth < kDeepest; ++depth) {
        const std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, at), nullptr));
        if (!reply || !reply->same_screen || reply->child == XCB_WINDOW_NONE) return false;
        at = reply->child;
        if (at == static_cast<xcb_window_t>(window)) return true;
    }
    return false;
}

}  // namespace porog
