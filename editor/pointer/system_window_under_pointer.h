#pragma once
// The window system's own answer to "is the pointer over this top-level window now?", for the
// systems that can give it (X11, Windows). Nothing where the platform in use cannot tell.

#include <QtGui/qwindowdefs.h>
#include <optional>

namespace porog {

std::optional<bool> systemPointerOverWindow(WId window);

}  // namespace porog
