#include "keymap_codes.h"

#include <string_view>

#include "key_state.h"
#include "virtual_keys.h"

namespace porog {

namespace {

int codeOfPlace(const KeymapKey& key) {
    return virtualKeyOfKeyName(std::string_view(key.name.data(), key.name.size()));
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

KeycodeCodes codesOfKeymap(const Keymap& keymap) {
    Assignment assignment;
    for (int keycode = 0; keycode < kKeycodes; ++keycode) {
        const int code = codeOfPlace(keymap[static_cast<std::size_t>(keycode)]);
        if (!isLetterOrDigit(code)) assignment.assign(keycode, code);
    }
    for (int group = 0; group < kKeymapGroups; ++group)
        for (int level = 0; level < kKeymapLevels; ++level)
            for (int keycode = 0; keycode < kKeycodes; ++keycode) {
                if (assignment.keycodeTaken(keycode)) continue;
                const unsigned long keysym =
                    keymap[static_cast<std::size_t>(keycode)]
                        .keysyms[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
                if (keysym != 0) assignment.assign(keycode, virtualKeyOfKeysym(keysym));
            }
    for (int keycode = 0; keycode < kKeycodes; ++keycode)
        assignment.assign(keycode, codeOfPlace(keymap[static_cast<std::size_t>(keycode)]));
    return assignment.codes();
}

}  // namespace porog
