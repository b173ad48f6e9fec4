#include "windows_raw_input.h"

#include <windows.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <iostream>

#include "windows_key_state.h"
#include "windows_raw_keyboard.h"

namespace porog {

WindowsRawInput::WindowsRawInput()
    : RawInputKeyState(std::make_unique<WindowsKeyState>(systemAsyncKeyState), std::cerr) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    // The window is not there yet: its creation is watched for.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowsRawInput::~WindowsRawInput() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
        app->removeEventFilter(this);
    }
}

bool WindowsRawInput::eventFilter(QObject* watched, QEvent* event) {
    if (!registrationTried_ && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceCreated) {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && !window->parent()) registerOn(*window);
    }
    return QObject::eventFilter(watched, event);
}

void WindowsRawInput::registerOn(QWindow& window) {
    registrationTried_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Only a window of the system's own platform plugin has a handle raw input can go to.
    const bool systemWindow = QGuiApplication::platformName() == QLatin1String("windows");
    const auto handle = reinterpret_cast<HWND>(window.winId());
    registered(systemWindow && registerRawKeyboard(handle));
    // Without it only the lock screen's own releases are missed, and the slow rescan finds them.
    if (systemWindow) registerSessionNotices(handle);
}

bool WindowsRawInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    if (isRawKeyboardEvent(msg))
        keyMoved();
    else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
        windowKeyPressed();
    else if (endsInputPastTheProgram(msg))
        inputMayHaveBeenMissed();
    // Never taken: the window passes the event on, and the system cleans up after it.
    return false;
}

}  // namespace porog
