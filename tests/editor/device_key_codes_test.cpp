// The per-keyboard code tables: read once per keyboard, again only after its own keymap changed.

#include "editor/keys/device_key_codes.h"

#include <gtest/gtest.h>

namespace porog {
namespace {

// Builds a table with one code set and zeros elsewhere. The index is not checked, so the keycode
// must lie within the table, and the code must fit in a byte.
KeycodeCodes codesWith(int keycode, int code) {
    KeycodeCodes codes{};
    codes[static_cast<std::size_t>(keycode)] = static_cast<std::uint8_t>(code);
    return codes;
}

TEST(DeviceKeyCodesTest, EachKeyboardKeepsItsOwnTableUntilItsKeymapChanges) {
    DeviceKeyCodes tables;
    EXPECT_EQ(tables.current(5), nullptr);
    tables.store(5, codesWith(57, 'N'));
    tables.store(7, codesWith(57, 'B'));
    ASSERT_NE(tables.current(5), nullptr);
    EXPECT_EQ((*tables.current(5))[57], 'N');
    ASSERT_NE(tables.current(7), nullptr);
    EXPECT_EQ((*tables.current(7))[57], 'B');

    tables.markStale(3);  // a device without a table: nothing
    // 0 stands for "no stale table", which works because no device has that id.
    EXPECT_EQ(tables.firstStale(), 0);
    tables.markStale(7);
    // A stale table is withheld until it is stored again; the other keyboard's table stays
    // available.
    EXPECT_EQ(tables.current(7), nullptr);
    EXPECT_NE(tables.current(5), nullptr);
    EXPECT_EQ(tables.firstStale(), 7);
    tables.store(7, codesWith(57, 'L'));
    ASSERT_NE(tables.current(7), nullptr);
    EXPECT_EQ((*tables.current(7))[57], 'L');
    EXPECT_EQ(tables.firstStale(), 0);

    tables.forget(5);
    EXPECT_EQ(tables.current(5), nullptr);
    // Marking a forgotten keyboard must not bring it back as one to be read.
    tables.markStale(5);
    EXPECT_EQ(tables.firstStale(), 0);
    tables.store(0, codesWith(57, 'N'));  // no device has id 0
    EXPECT_EQ(tables.current(0), nullptr);
}

TEST(DeviceKeyCodesTest, AKeyboardBeyondTheTableTakesTheSlotReadLongestAgo) {
    DeviceKeyCodes tables;
    // Fills every slot, with device 2 the oldest.
    for (int device = 2; device < 2 + kKeyboardTables; ++device)
        tables.store(device, codesWith(device, 'A'));
    // Storing again renews the table's age, which leaves device 3 as the oldest, so device 100
    // takes its slot.
    tables.store(2, codesWith(2, 'B'));  // read again: now the newest
    tables.store(100, codesWith(100, 'C'));
    EXPECT_EQ(tables.current(3), nullptr);
    ASSERT_NE(tables.current(2), nullptr);
    EXPECT_EQ((*tables.current(2))[2], 'B');
    ASSERT_NE(tables.current(100), nullptr);
    EXPECT_EQ((*tables.current(100))[100], 'C');
    // One new keyboard costs exactly one old table.
    for (int device = 4; device < 2 + kKeyboardTables; ++device)
        EXPECT_NE(tables.current(device), nullptr) << device;
}

}  // namespace
}  // namespace porog
