#pragma once
// Which X keycode gives which virtual-key code, worked out from the keymap alone so that N and L
// are the physical keys whatever the layouts: a key's Latin keysym in any group decides, and a key
// without one (a Cyrillic letter, say) counts by its place on the keyboard.

#include <array>
#include <cstdint>

namespace porog {

inline constexpr int kKeycodes = 256;
inline constexpr int kKeymapGroups = 4;  // the most an XKB keymap has
// Letters and digits lie on the first two levels; the levels beyond (AltGr) hold extras that
// must not take a code from the key at its place.
inline constexpr int kKeymapLevels = 2;

// One key of the keymap: its XKB name and its keysyms by group and level (0 where none).
struct KeymapKey {
    std::array<char, 4> name{};
    std::array<std::array<unsigned long, kKeymapLevels>, kKeymapGroups> keysyms{};
};

using Keymap = std::array<KeymapKey, kKeycodes>;
using KeycodeCodes = std::array<std::uint8_t, kKeycodes>;  // 0: no code of the range

// Each code goes to one keycode at most and each keycode to one code at most:
//   1. keys at the standard places of the keys that are not letters or digits (the keypad,
//      navigation, function keys) get their codes by place, since layouts differ there only in
//      what the key writes (the keypad's decimal key writes a comma under Russian layouts);
//   2. then keysyms, group by group and level by level: the first keycode that carries a
//      keysym of the range takes its code;
//   3. then letters and digits by place, for keys no group gives a Latin keysym.
KeycodeCodes codesOfKeymap(const Keymap& keymap);

}  // namespace porog
