#include <windows.h>

#include <QGuiApplication>

#include "system_window_under_pointer.h"

namespace porog {

std::optional<bool> systemPointerOverWindow(WId window) {
    // Only a window of the system's own platform plugin has a handle the system knows.
    if (QGuiApplication::platformName() != QLatin1String("windows")) return std::nullopt;
    const auto own = reinterpret_cast<HWND>(window);
    POINT at{};
    if (!own || IsIconic(own) || !GetCursorPos(&at)) return false;
    // The deepest window there, another program's or one of this one's; its top-level must be
    // the program's window itself.
    const HWND under = WindowFromPoint(at);
    return under != nullptr && GetAncestor(under, GA_ROOT) == own;
}

}  // namespace porog
