#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/keys/keymap_codes.h"

namespace porog {
namespace {

// X keysyms the cases use.
constexpr unsigned long kN = 0x6e, kUpperN = 0x4e, kL = 0x6c, kUpperL = 0x4c, kY = 0x79,
                        kUpperY = 0x59, kZ = 0x7a, kUpperZ = 0x5a, kOne = 0x31, kExclam = 0x21,
                        kAmpersand = 0x26;
constexpr unsigned long kCyrillicTe = 0x6d4, kCyrillicUpperTe = 0x6f4, kCyrillicDe = 0x6c4,
                        kCyrillicUpperDe = 0x6e4, kCyrillicYa = 0x6d1, kCyrillicUpperYa = 0x6f1;
constexpr unsigned long kKeypadDelete = 0xff9f, kKeypadDecimal = 0xffae, kKeypadSeparator = 0xffac;

// Keycodes of a PC keyboard under the evdev rules.
constexpr int kKeyN = 57, kKeyL = 46, kKeyY = 29, kKeyZ = 52, kKey1 = 10, kKeypadDot = 91,
              kKeypadPoint = 129;

struct Group {
    unsigned long first, second;
};

class KeymapBuilder {
  public:
    KeymapBuilder& key(int keycode, const char* name, const std::vector<Group>& groups) {
        KeymapKey& key = keymap_[static_cast<std::size_t>(keycode)];
        std::memcpy(key.name.data(), name, std::min<std::size_t>(std::strlen(name), 4));
        std::size_t g = 0;
        for (const Group& group : groups) key.keysyms[g++] = {group.first, group.second};
        return *this;
    }
    KeycodeCodes codes() const { return codesOfKeymap(keymap_); }

  private:
    Keymap keymap_{};
};

int codeOf(const KeycodeCodes& codes, int keycode) {
    return codes[static_cast<std::size_t>(keycode)];
}

TEST(KeymapCodes, LatinKeysymsOfAnyGroupDecide) {
    const Group latinN{kN, kUpperN}, latinL{kL, kUpperL};
    const Group russianN{kCyrillicTe, kCyrillicUpperTe}, russianL{kCyrillicDe, kCyrillicUpperDe};
    struct Case {
        const char* layouts;
        std::vector<Group> n, l;
    };
    const Case cases[] = {
        {"us", {latinN}, {latinL}},
        {"us,ru", {latinN, russianN}, {latinL, russianL}},
        {"ru,us", {russianN, latinN}, {russianL, latinL}},
        {"ru,ru,ru,us",
         {russianN, russianN, russianN, latinN},
         {russianL, russianL, russianL, latinL}},
    };
    for (const Case& c : cases) {
        // Names that do not say the place, so only the keysyms can tell.
        const KeycodeCodes codes =
            KeymapBuilder().key(kKeyN, "I057", c.n).key(kKeyL, "I046", c.l).codes();
        EXPECT_EQ(codeOf(codes, kKeyN), 78) << c.layouts;
        EXPECT_EQ(codeOf(codes, kKeyL), 76) << c.layouts;
    }
}

TEST(KeymapCodes, KeysWithoutALatinKeysymCountByTheirPlace) {
    const KeycodeCodes codes = KeymapBuilder()
                                   .key(kKeyN, "AB06", {{kCyrillicTe, kCyrillicUpperTe}})
                                   .key(kKeyL, "AC09", {{kCyrillicDe, kCyrillicUpperDe}})
                                   .key(kKeyZ, "AB01", {{kCyrillicYa, kCyrillicUpperYa}})
                                   .key(kKey1, "AE01", {{kOne, kExclam}})
                                   .codes();
    EXPECT_EQ(codeOf(codes, kKeyN), 78);
    EXPECT_EQ(codeOf(codes, kKeyL), 76);
    EXPECT_EQ(codeOf(codes, kKeyZ), 90);
    EXPECT_EQ(codeOf(codes, kKey1), 49);
}

TEST(KeymapCodes, ALatinLayoutThatMovesLettersMovesTheirCodes) {
    // German: the key at the place of Y writes z, and the other way round.
    const KeycodeCodes codes = KeymapBuilder()
                                   .key(kKeyY, "AD06", {{kZ, kUpperZ}})
                                   .key(kKeyZ, "AB01", {{kY, kUpperY}})
                                   .key(kKey1, "AE01", {{kAmpersand, kOne}})  // French digits
                                   .codes();
    EXPECT_EQ(codeOf(codes, kKeyY), 90);
    EXPECT_EQ(codeOf(codes, kKeyZ), 89);
    EXPECT_EQ(codeOf(codes, kKey1), 49);
}

TEST(KeymapCodes, TheKeypadDecimalKeyIsDecimalWhateverItWrites) {
    // Russian layouts make it write a comma; the extra keypad key writes the point.
    const KeycodeCodes codes = KeymapBuilder()
                                   .key(kKeypadDot, "KPDL", {{kKeypadDelete, kKeypadSeparator}})
                                   .key(kKeypadPoint, "I129", {{kKeypadDecimal, kKeypadDecimal}})
                                   .codes();
    EXPECT_EQ(codeOf(codes, kKeypadDot), 110);
    EXPECT_EQ(codeOf(codes, kKeypadPoint), 0);
}

TEST(KeymapCodes, EachCodeGoesToOneKeycodeOnly) {
    // The A key remapped to n: the lower keycode with the keysym takes the code, and the N key
    // does not get it again by its place.
    const KeycodeCodes codes = KeymapBuilder()
                                   .key(38, "AC01", {{kN, kUpperN}})
                                   .key(kKeyN, "AB06", {{kN, kUpperN}})
                                   .codes();
    EXPECT_EQ(codeOf(codes, 38), 78);
    EXPECT_EQ(codeOf(codes, kKeyN), 0);
}

}  // namespace
}  // namespace porog
