#include "system_window_under_pointer.h"

namespace porog {

// No window system here to ask: Qt's own windows are all that is known.
std::optional<bool> systemPointerOverWindow(WId) {
    return std::nullopt;
}

}  // namespace porog
