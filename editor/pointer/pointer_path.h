#pragma once
// Whether the pointer is over a given top-level window, as the window system stacks windows:
// from the root down, child by child, the mapped window that holds the pointer at each level,
// whoever's it is (a window manager's frame, another client's window). The window is under the
// pointer only if the path reaches it. Stacked windows and unmapped (minimised) ones are thereby
// taken into account by the server itself.

#include <cstdint>
#include <optional>

namespace porog {

// Frames nest two or three deep; no path is longer than this.
inline constexpr int kDeepestPointerPath = 16;

// `childUnderPointer(window)`: the child of `window` that holds the pointer, 0 where none does,
// nothing where the question fails (the pointer is on another screen, the window is gone).
template <typename ChildUnderPointer>
bool pointerPathReaches(std::uint32_t root, std::uint32_t window,
                        ChildUnderPointer&& childUnderPointer) {
    std::uint32_t at = root;
    for (int depth = 0; depth < kDeepestPointerPath; ++depth) {
        const std::optional<std::uint32_t> child = childUnderPointer(at);
        if (!child || *child == 0) return false;
        at = *child;
        if (at == window) return true;
    }
    return false;
}

}  // namespace porog
