#pragma once
// Whether the pointer is over the program's own window at this moment, as the window system
// sees it: the window is shown, not minimised, and no other program's window lies over it there.
// Qt alone knows only the program's own windows, so each window system is asked where it can be.

#include <QPoint>
#include <optional>

class QWidget;

namespace porog {

// The pointer's place on the screen, in Qt's coordinates, if the top-level window under it is
// `window`; nothing otherwise. One question to the window system per call (a few round trips
// under X11), so it is asked only when a key needs it.
std::optional<QPoint> pointerOverOwnWindow(const QWidget& window);

}  // namespace porog
