/*
 * Tries the system-wide source where the build and platform have one; on xcb a null from open()
 * falls through to AppKeyEvents, so the caller gets a source either way.
 */
#include "key_state_source.h"

#include <QGuiApplication>

#include "app_key_events.h"

#if defined(_WIN32)
#include "windows_raw_input.h"
#elif defined(POROG_HAVE_XINPUT)
#include "x11_key_state.h"
#endif

namespace porog {

std::unique_ptr<KeyState> openSystemKeyState() {
#if defined(_WIN32)
    return std::make_unique<WindowsRawInput>();
#else
#if defined(POROG_HAVE_XINPUT)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto x11 = X11KeyState::open()) return x11;
#endif
    return std::make_unique<AppKeyEvents>();
#endif
}

}  // namespace porog
