#include "windows_raw_keyboard.h"

#include <windows.h>
#include <wtsapi32.h>

#include <cstdlib>

namespace porog {

namespace {

constexpr USHORT kGenericDesktopPage = 0x01;
constexpr USHORT kKeyboardUsage = 0x06;

bool registrationMadeToFail() {
    const char* fail = std::getenv("POROG_RAW_INPUT_FAIL");
    return fail && *fail && *fail != '0';
}

}  // namespace

bool registerRawKeyboard(HWND window) {
    RAWINPUTDEVICE keyboard{};
    keyboard.usUsagePage = kGenericDesktopPage;
    keyboard.usUsage = kKeyboardUsage;
    keyboard.dwFlags = RIDEV_INPUTSINK;
    keyboard.hwndTarget = registrationMadeToFail() ? nullptr : window;
    return RegisterRawInputDevices(&keyboard, 1, sizeof keyboard) != FALSE;
}

bool isRawKeyboardEvent(const MSG& message) {
    if (message.message != WM_INPUT) return false;
    RAWINPUTHEADER header{};
    UINT size = sizeof header;
    return GetRawInputData(reinterpret_cast<HRAWINPUT>(message.lParam), RID_HEADER, &header, &size,
                           sizeof header) == sizeof header &&
           header.dwType == RIM_TYPEKEYBOARD;
}

bool registerSessionNotices(HWND window) {
    return WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

bool endsInputPastTheProgram(const MSG& message) {
    switch (message.message) {
        case WM_EXITSIZEMOVE:
        case WM_EXITMENULOOP:
            return true;
        case WM_ACTIVATEAPP:
            return message.wParam != FALSE;
        case WM_WTSSESSION_CHANGE:
            return message.wParam == WTS_SESSION_UNLOCK;
        default:
            return false;
    }
}

}  // namespace porog
