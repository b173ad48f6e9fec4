#include <windows.h>

#include "system_window_under_pointer.h"

namespace porog {

std::optional<bool> systemPointerOverWindow(WId window) {
    const auto own = reinterpret_cast<HWND>(window);
    POINT at{};
    if (!own || IsIconic(own) || !GetCursorPos(&at)) return false;
    // The deepest window there, another program's or one of this one's; its top-level must be
    // the program's window itself.
    const HWND under = WindowFromPoint(at);
    return under != nullptr && GetAncestor(under, GA_ROOT) == own;
}

}  // namespace porog
