#include "window_under_pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "system_window_under_pointer.h"

namespace porog {

std::optional<QPoint> pointerOverOwnWindow(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle || !window.isVisible() || window.isMinimized()) return std::nullopt;
    // Asked before the place is read: a pointer that moves off in between is taken as off.
    const std::optional<bool> systemAnswer = systemPointerOverWindow(window.internalWinId());
    const QPoint at = QCursor::pos(window.screen());
    if (systemAnswer) return *systemAnswer ? std::optional<QPoint>(at) : std::nullopt;
    // A platform without such a question: the program's own windows are all that can be told.
    if (QGuiApplication::topLevelAt(at) != handle) return std::nullopt;
    return at;
}

}  // namespace porog
