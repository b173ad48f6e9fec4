#pragma once
// Virtual-key codes of the scanned range (32..128) and the physical keys of a PC keyboard they
// name: by the key's place for letters and digits, by what the key is for the rest.

#include <Qt>
#include <string_view>

namespace porog {

// The virtual-key code of a Qt key (keypad: the event came from the keypad), or 0 when the key
// has none in the scanned range.
int virtualKeyOfQtKey(int qtKey, bool keypad);

// The virtual-key code of an X keysym (letters in either case), or 0.
int virtualKeyOfKeysym(unsigned long keysym);

// The virtual-key code of the key at a standard place of a PC keyboard, given by its XKB name
// ("AB06" is N), or 0.
int virtualKeyOfKeyName(std::string_view name);

// The virtual-key code of a PC keyboard's key by its XKB keycode (the evdev code plus 8, which X11
// and Wayland report as the native scan code), or 0.
int virtualKeyOfKeycode(unsigned keycode);

// Letters and digits, whose keys differ from layout to layout.
bool isLetterOrDigit(int code);

}  // namespace porog
