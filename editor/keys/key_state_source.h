#pragma once
// Chooses the key-state source for the platform the program runs on.

#include <memory>

#include "key_state.h"

namespace porog {

// Windows: the system's own key state, with raw keyboard input saying when keys move. X11: the
// system-wide state through XInput 2. Anything else (Wayland, offscreen): the key events that
// reach the program's windows.
std::unique_ptr<KeyState> openSystemKeyState();

}  // namespace porog
