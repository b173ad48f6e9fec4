/*
 * Turns key places and keysyms into codes, for a whole keymap or for one key event.
 * codesOfKeymap() works in three stages that offer their candidates to one Assignment, which keeps
 * the first claim on a keycode or a code and ignores later ones, so the order of the stages is the
 * priority of the rules. codeOfKeyEvent() has no such record and decides from its arguments alone.
 */
#include "keymap_codes.h"

#include <string_view>

#include "key_state.h"
#include "virtual_keys.h"

namespace porog {

namespace {

int codeOfName(const KeymapKey& key) {
    // The length is passed because a four-character name fills the array and leaves no terminating
    // NUL.
    return virtualKeyOfKeyName(std::string_view(key.name.data(), key.name.size()));
}

bool isDigit(int code) {
    return code >= '0' && code <= '9';
}

class Assignment {
  public:
    bool keycodeTaken(int keycode) const { return codes_[static_cast<std::size_t>(keycode)] != 0; }
    void assign(int keycode, int code) {
        if (code == 0 || keycodeTaken(keycode) || codeTaken_[static_cast<std::size_t>(code)])
            return;
        codes_[static_cast<std::size_t>(keycode)] = static_cast<std::uint8_t>(code);
        codeTaken_[static_cast<std::size_t>(code)] = true;
    }
    const KeycodeCodes& codes() const { return codes_; }

  private:
    KeycodeCodes codes_{};
    std::array<bool, kLastScannedKey + 1> codeTaken_{};
};

}  // namespace

int codeOfFixedPlace(int placeCode) {
    return isLetterOrDigit(placeCode) ? 0 : placeCode;
}

int codeOfKeysym(unsigned long keysym) {
    return virtualKeyOfKeysym(keysym);
}

int codeOfLetterPlace(int placeCode) {
    return isLetterOrDigit(placeCode) ? placeCode : 0;
}

KeycodeCodes codesOfKeymap(const Keymap& keymap) {
    // Each key's place, looked up once for rules 1 and 3.
    std::array<std::uint8_t, kKeycodes> placeCodes{};
    for (int keycode = 0; keycode < kKeycodes; ++keycode)
        placeCodes[static_cast<std::size_t>(keycode)] =
            static_cast<std::uint8_t>(codeOfName(keymap[static_cast<std::size_t>(keycode)]));
    Assignment assignment;
    for (int keycode = 0; keycode < kKeycodes; ++keycode)
        assignment.assign(keycode, codeOfFixedPlace(placeCodes[static_cast<std::size_t>(keycode)]));
    // Keycodes form the innermost loop so that a first-level keysym of the first group wins over
    // the same code found on another key at a later level or group. Under a French layout keycode
    // 24, at the place of Q, carries 0x61 and gets 65 here; its place alone would give 81.
    for (int group = 0; group < kKeymapGroups; ++group)
        for (int level = 0; level < kKeymapLevels; ++level)
            for (int keycode = 0; keycode < kKeycodes; ++keycode) {
                if (assignment.keycodeTaken(keycode)) continue;
                const unsigned long keysym =
                    keymap[static_cast<std::size_t>(keycode)]
                        .keysyms[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
                if (keysym != 0) assignment.assign(keycode, codeOfKeysym(keysym));
            }
    for (int keycode = 0; keycode < kKeycodes; ++keycode)
        assignment.assign(keycode,
                          codeOfLetterPlace(placeCodes[static_cast<std::size_t>(keycode)]));
    return assignment.codes();
}

int codeOfKeyEvent(int placeCode, int keysymCode, bool writesNonLetter) {
    if (const int fixed = codeOfFixedPlace(placeCode); fixed != 0) return fixed;
    if (isLetterOrDigit(keysymCode)) return keysymCode;
    // The French comma at the place of M arrives as (77, 0, true) and gives 0, while the ampersand
    // at the place of 1, (49, 0, true), still gives 49.
    const int letterPlace = codeOfLetterPlace(placeCode);
    return isDigit(letterPlace) || !writesNonLetter ? letterPlace : 0;
}

}  // namespace porog
