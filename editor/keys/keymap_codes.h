#pragma once
// Which virtual-key code a key gives, decided by one set of rules for the whole keymap (the X11
// source) and for a single key event (the in-window source), so that both put N and L on the
// same keys whatever the layouts. The rules, in order:
//   1. a key at the standard place of a key that is not a letter or digit (the keypad,
//      navigation, function keys) gets the code of its place, since layouts differ there only in
//      what the key writes (the keypad's decimal key writes a comma under Russian layouts);
//   2. then the Latin keysym the key carries: a layout that moves letters moves their codes;
//   3. then, for a key that carries no Latin keysym (a Cyrillic letter, say), the letter or digit
//      of its place.
// A key's place is given as the code of the key at that place of a PC keyboard (0: none).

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

// Rule 1: the code of a place whose key no layout moves, or 0.
int codeOfFixedPlace(int placeCode);
// Rule 2: the code of a keysym (letters in either case), or 0.
int codeOfKeysym(unsigned long keysym);
// Rule 3: the letter or digit of a place, or 0.
int codeOfLetterPlace(int placeCode);

// The whole keymap. Each code goes to one keycode at most and each keycode to one code at most:
// rule 1 for every key, then rule 2 group by group and level by level, where the first keycode
// that carries a keysym of the range takes its code, then rule 3 for the keys still without one.
KeycodeCodes codesOfKeymap(const Keymap& keymap);

// One key event, which tells the key's place and the keysym it gives now (its code by rule 2),
// but not the rest of the keymap, so what the keymap would say about other keys is inferred:
//   - rule 2 gives letters and digits only, since every other code goes to the key at its own
//     place by rule 1 (a second Print key, or the extra keypad point, gets nothing);
//   - rule 3 stands in for "no key of the layout carries that letter": a key that writes a
//     punctuation mark or another sign that is not a letter at the place of a letter (the French
//     layout's comma at the place of M) has moved away from that letter and counts as nothing;
//     a digit's place counts whatever it writes (the French layout gives the digits with Shift).
int codeOfKeyEvent(int placeCode, int keysymCode, bool writesNonLetter);

}  // namespace porog
