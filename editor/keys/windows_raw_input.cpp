#include "windows_raw_input.h"

#include <windows.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdlib>
#include <iostream>

#include "windows_key_state.h"

namespace porog {

namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;

bool registrationMadeToFail() {
    const char* fail = std::getenv("POROG_RAW_INPUT_FAIL");
    return fail && *fail && *fail != '0';
}

}  // namespace

WindowsRawInput::WindowsRawInput()
    : RawInputKeyState(std::make_unique<WindowsKeyState>(), std::cerr) {
    safetyPoll_.setInterval(kSafetyPollMilliseconds);
    connect(&safetyPoll_, &QTimer::timeout, this, [this] { safetyPollDue(); });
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
    RAWINPUTDEVICE keyboard{};
    keyboard.usUsagePage = kGenericDesktopPage;
    keyboard.usUsage = kKeyboardUsage;
    keyboard.dwFlags = RIDEV_INPUTSINK;
    keyboard.hwndTarget =
        registrationMadeToFail() ? nullptr : reinterpret_cast<HWND>(window.winId());
    // Only a window of the system's own platform plugin has a handle raw input can go to.
    const bool systemWindow = QGuiApplication::platformName() == QLatin1String("windows");
    registered(systemWindow && RegisterRawInputDevices(&keyboard, 1, sizeof keyboard) != FALSE);
}

bool WindowsRawInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "windows_generic_MSG") return false;
    const MSG& msg = *static_cast<const MSG*>(message);
    if (msg.message != WM_INPUT) return false;
    // The header alone, for its type: the key and its direction are not read.
    RAWINPUTHEADER header{};
    UINT size = sizeof header;
    if (GetRawInputData(reinterpret_cast<HRAWINPUT>(msg.lParam), RID_HEADER, &header, &size,
                        sizeof header) == sizeof header &&
        header.dwType == RIM_TYPEKEYBOARD)
        keyMoved();
    // Not taken: the system cleans up after the event when the window passes it on.
    return false;
}

void WindowsRawInput::stageChanged() {
    if (safetyPollWanted())
        safetyPoll_.start();
    else
        safetyPoll_.stop();
}

}  // namespace porog
