/*
 * Picks the key source at run time or by platform: system-wide key state where available,
 * otherwise the application's own key events.
 */
#include "key_state_source.h"

#include <QGuiApplication>

#include "app_key_events.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(POROG_HAVE_XINPUT)
#include "x11_key_state.h"
#endif

namespace porog {

namespace {

#if defined(_WIN32)
class WindowsKeyState final : public KeyState {
  public:
    // Non-zero covers the down bit and the pressed-since-last-call bit, so a tap between two
    // queries still counts.
    bool query(int code) override { return GetAsyncKeyState(code) != 0; }
};
#endif

}  // namespace

std::unique_ptr<KeyState> openSystemKeyState() {
#if defined(_WIN32)
    return std::make_unique<WindowsKeyState>();
#else
#if defined(POROG_HAVE_XINPUT)
    // If open() yields null, control falls through to AppKeyEvents, as on platforms other than
    // xcb.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto x11 = X11KeyState::open()) return x11;
#endif
    return std::make_unique<AppKeyEvents>();
#endif
}

}  // namespace porog
