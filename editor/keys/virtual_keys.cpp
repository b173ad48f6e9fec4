#include "virtual_keys.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "key_state.h"

namespace porog {

namespace {

// One row per key of the range on a PC keyboard, each key once. X keysyms are written as
// numbers so no X header is needed here; letters give their lower-case (unshifted) keysym.
// Codes without a row: 41 Select, 42 Print and 43 Execute (no such key on a PC keyboard),
// 58..64 and 94 (unassigned), 108 Separator (no key of its own).
struct Key {
    int code;
    int qtKey;
    bool keypad;
    unsigned long keysym;
    char name[5];      // XKB name of the key's place
    unsigned keycode;  // XKB keycode of that place (evdev + 8)
};

constexpr unsigned long kKeypad0 = 0xffb0;

// An XKB key name, at most four characters, as one number (its characters byte by byte).
constexpr std::size_t kKeyNameLength = 4;
constexpr std::uint32_t packedKeyName(std::string_view name) {
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < name.size() && i < kKeyNameLength; ++i)
        packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    return packed;
}

constexpr std::array<Key, 85> kKeys{{
    {32, Qt::Key_Space, false, 0x20, "SPCE", 65},
    {33, Qt::Key_PageUp, false, 0xff55, "PGUP", 112},
    {34, Qt::Key_PageDown, false, 0xff56, "PGDN", 117},
    {35, Qt::Key_End, false, 0xff57, "END", 115},
    {36, Qt::Key_Home, false, 0xff50, "HOME", 110},
    {37, Qt::Key_Left, false, 0xff51, "LEFT", 113},
    {38, Qt::Key_Up, false, 0xff52, "UP", 111},
    {39, Qt::Key_Right, false, 0xff53, "RGHT", 114},
    {40, Qt::Key_Down, false, 0xff54, "DOWN", 116},
    {44, Qt::Key_Print, false, 0xff61, "PRSC", 107},  // Print Screen
    {45, Qt::Key_Insert, false, 0xff63, "INS", 118},
    {46, Qt::Key_Delete, false, 0xffff, "DELE", 119},
    {47, Qt::Key_Help, false, 0xff6a, "HELP", 146},
    {48, Qt::Key_0, false, 0x30, "AE10", 19},
    {49, Qt::Key_1, false, 0x31, "AE01", 10},
    {50, Qt::Key_2, false, 0x32, "AE02", 11},
    {51, Qt::Key_3, false, 0x33, "AE03", 12},
    {52, Qt::Key_4, false, 0x34, "AE04", 13},
    {53, Qt::Key_5, false, 0x35, "AE05", 14},
    {54, Qt::Key_6, false, 0x36, "AE06", 15},
    {55, Qt::Key_7, false, 0x37, "AE07", 16},
    {56, Qt::Key_8, false, 0x38, "AE08", 17},
    {57, Qt::Key_9, false, 0x39, "AE09", 18},
    {65, Qt::Key_A, false, 0x61, "AC01", 38},
    {66, Qt::Key_B, false, 0x62, "AB05", 56},
    {67, Qt::Key_C, false, 0x63, "AB03", 54},
    {68, Qt::Key_D, false, 0x64, "AC03", 40},
    {69, Qt::Key_E, false, 0x65, "AD03", 26},
    {70, Qt::Key_F, false, 0x66, "AC04", 41},
    {71, Qt::Key_G, false, 0x67, "AC05", 42},
    {72, Qt::Key_H, false, 0x68, "AC06", 43},
    {73, Qt::Key_I, false, 0x69, "AD08", 31},
    {74, Qt::Key_J, false, 0x6a, "AC07", 44},
    {75, Qt::Key_K, false, 0x6b, "AC08", 45},
    {76, Qt::Key_L, false, 0x6c, "AC09", 46},
    {77, Qt::Key_M, false, 0x6d, "AB07", 58},
    {78, Qt::Key_N, false, 0x6e, "AB06", 57},
    {79, Qt::Key_O, false, 0x6f, "AD09", 32},
    {80, Qt::Key_P, false, 0x70, "AD10", 33},
    {81, Qt::Key_Q, false, 0x71, "AD01", 24},
    {82, Qt::Key_R, false, 0x72, "AD04", 27},
    {83, Qt::Key_S, false, 0x73, "AC02", 39},
    {84, Qt::Key_T, false, 0x74, "AD05", 28},
    {85, Qt::Key_U, false, 0x75, "AD07", 30},
    {86, Qt::Key_V, false, 0x76, "AB04", 55},
    {87, Qt::Key_W, false, 0x77, "AD02", 25},
    {88, Qt::Key_X, false, 0x78, "AB02", 53},
    {89, Qt::Key_Y, false, 0x79, "AD06", 29},
    {90, Qt::Key_Z, false, 0x7a, "AB01", 52},
    {91, Qt::Key_Super_L, false, 0xffeb, "LWIN", 133},
    {92, Qt::Key_Super_R, false, 0xffec, "RWIN", 134},
    {93, Qt::Key_Menu, false, 0xff67, "COMP", 135},
    {95, Qt::Key_Sleep, false, 0x1008ff2f, "I150", 150},
    {96, Qt::Key_0, true, kKeypad0 + 0, "KP0", 90},
    {97, Qt::Key_1, true, kKeypad0 + 1, "KP1", 87},
    {98, Qt::Key_2, true, kKeypad0 + 2, "KP2", 88},
    {99, Qt::Key_3, true, kKeypad0 + 3, "KP3", 89},
    {100, Qt::Key_4, true, kKeypad0 + 4, "KP4", 83},
    {101, Qt::Key_5, true, kKeypad0 + 5, "KP5", 84},
    {102, Qt::Key_6, true, kKeypad0 + 6, "KP6", 85},
    {103, Qt::Key_7, true, kKeypad0 + 7, "KP7", 79},
    {104, Qt::Key_8, true, kKeypad0 + 8, "KP8", 80},
    {105, Qt::Key_9, true, kKeypad0 + 9, "KP9", 81},
    {106, Qt::Key_Asterisk, true, 0xffaa, "KPMU", 63},
    {107, Qt::Key_Plus, true, 0xffab, "KPAD", 86},
    {109, Qt::Key_Minus, true, 0xffad, "KPSU", 82},
    {110, Qt::Key_Period, true, 0xffae, "KPDL", 91},  // the keypad's decimal key, dot or comma
    {111, Qt::Key_Slash, true, 0xffaf, "KPDV", 106},
    {112, Qt::Key_F1, false, 0xffbe, "FK01", 67},
    {113, Qt::Key_F2, false, 0xffbf, "FK02", 68},
    {114, Qt::Key_F3, false, 0xffc0, "FK03", 69},
    {115, Qt::Key_F4, false, 0xffc1, "FK04", 70},
    {116, Qt::Key_F5, false, 0xffc2, "FK05", 71},
    {117, Qt::Key_F6, false, 0xffc3, "FK06", 72},
    {118, Qt::Key_F7, false, 0xffc4, "FK07", 73},
    {119, Qt::Key_F8, false, 0xffc5, "FK08", 74},
    {120, Qt::Key_F9, false, 0xffc6, "FK09", 75},
    {121, Qt::Key_F10, false, 0xffc7, "FK10", 76},
    {122, Qt::Key_F11, false, 0xffc8, "FK11", 95},
    {123, Qt::Key_F12, false, 0xffc9, "FK12", 96},
    {124, Qt::Key_F13, false, 0xffca, "FK13", 191},
    {125, Qt::Key_F14, false, 0xffcb, "FK14", 192},
    {126, Qt::Key_F15, false, 0xffcc, "FK15", 193},
    {127, Qt::Key_F16, false, 0xffcd, "FK16", 194},
    {128, Qt::Key_F17, false, 0xffce, "FK17", 195},
}};

constexpr unsigned long kKeysymUpperA = 0x41;
constexpr unsigned long kKeysymUpperZ = 0x5a;
constexpr unsigned long kKeysymCaseOffset = 0x20;

}  // namespace

int virtualKeyOfQtKey(int qtKey, bool keypad) {
    // The keypad's decimal key gives a comma under layouts that write decimals with one.
    if (keypad && qtKey == Qt::Key_Comma) qtKey = Qt::Key_Period;
    for (const Key& key : kKeys)
        if (key.qtKey == qtKey && key.keypad == keypad) return key.code;
    // Keypad keys without a code of their own (arrows and the like with Num Lock off) are the
    // keys they stand for.
    return keypad ? virtualKeyOfQtKey(qtKey, false) : 0;
}

int virtualKeyOfKeysym(unsigned long keysym) {
    if (keysym >= kKeysymUpperA && keysym <= kKeysymUpperZ) keysym += kKeysymCaseOffset;
    for (const Key& key : kKeys)
        if (key.keysym == keysym) return key.code;
    return 0;
}

int virtualKeyOfKeyName(std::string_view name) {
    // XKB names fill four characters, padded with NULs when shorter.
    name = name.substr(0, name.find('\0'));
    if (name.empty() || name.size() > kKeyNameLength) return 0;
    // A whole keymap is looked up at start-up and on every change of layout, 256 names against
    // every row: each name is compared as one number.
    static constexpr std::array<std::uint32_t, kKeys.size()> kPackedNames = [] {
        std::array<std::uint32_t, kKeys.size()> names{};
        for (std::size_t i = 0; i < kKeys.size(); ++i)
            names[i] = packedKeyName(std::string_view(kKeys[i].name));
        return names;
    }();
    const std::uint32_t packed = packedKeyName(name);
    for (std::size_t i = 0; i < kPackedNames.size(); ++i)
        if (kPackedNames[i] == packed) return kKeys[i].code;
    return 0;
}

int virtualKeyOfKeycode(unsigned keycode) {
    if (keycode == 0) return 0;
    for (const Key& key : kKeys)
        if (key.keycode == keycode) return key.code;
    return 0;
}

bool isLetterOrDigit(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

}  // namespace porog
