// The server's replies read for the key tables: what each part of a reply means, and that a reply
// whose counts reach past its end is refused without a byte read beyond it.

#include "editor/keys/x11_key_replies.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace porog {
namespace {

// A reply written field by field, in this machine's byte order, as the connection hands it over.
class Bytes {
  public:
    explicit Bytes(std::size_t header) : bytes_(header) {}
    template <typename Value>
    Bytes& at(std::size_t offset, Value value) {
        std::memcpy(bytes_.data() + offset, &value, sizeof(Value));
        return *this;
    }
    template <typename Value>
    Bytes& add(Value value) {
        const std::size_t end = bytes_.size();
        bytes_.resize(end + sizeof(Value));
        return at(end, value);
    }
    Bytes& addBytes(std::initializer_list<std::uint8_t> values) {
        for (const std::uint8_t value : values) add(value);
        return *this;
    }
    // Cut to the given size, as a short or lying reply would be (the copy is exactly that long,
    // so that the sanitizer sees any read past it).
    std::vector<std::uint8_t> cut(std::size_t size) const {
        return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size)};
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& all() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A GetMap reply with the key types and key syms: three types (one level; two levels with
// preserved modifiers; four levels) and keys 38 to 41.
Bytes getMapReply() {
    Bytes reply(40);
    reply.at<std::uint16_t>(12, 0x3).at<std::uint8_t>(14, 0).at<std::uint8_t>(15, 3);
    reply.at<std::uint8_t>(17, 38).at<std::uint8_t>(20, 4);
    // Type 0: one level, no map entries.
    reply.addBytes({0, 0, 0, 0, 1, 0, 0, 0});
    // Type 1: two levels, one map entry with its preserved modifiers.
    reply.addBytes({1, 1, 0, 0, 2, 1, 1, 0});
    reply.addBytes({1, 1, 1, 1, 0, 0, 0, 0});
    reply.addBytes({0, 0, 0, 0});
    // Type 2: four levels, two map entries.
    reply.addBytes({3, 3, 0, 0, 4, 2, 0, 0});
    reply.addBytes({1, 1, 1, 1, 0, 0, 0, 0, 1, 2, 2, 2, 0, 0, 0, 0});
    // Key 38: two groups of type 1 (a, A / ф, Ф).
    reply.addBytes({1, 1, 0, 0, 2, 2}).add<std::uint16_t>(4);
    for (std::uint32_t sym : {0x61U, 0x41U, 0x6C6U, 0x6E6U}) reply.add(sym);
    // Key 39: two groups of type 1 in a width of one: the second level of each is not there.
    reply.addBytes({1, 1, 0, 0, 2, 1}).add<std::uint16_t>(2);
    for (std::uint32_t sym : {0xFF0DU, 0x6EU}) reply.add(sym);
    // Key 40: two groups of type 2, four levels wide, the syms of the first group only; of its
    // levels the first two are kept.
    reply.addBytes({2, 2, 0, 0, 2, 4}).add<std::uint16_t>(4);
    for (std::uint32_t sym : {0x6CU, 0x4CU, 0x7CU, 0x5CU}) reply.add(sym);
    // Key 41: one group of type 0.
    reply.addBytes({0, 0, 0, 0, 1, 1}).add<std::uint16_t>(1).add<std::uint32_t>(0x31);
    return reply;
}

TEST(X11KeyRepliesTest, KeySymsGoToTheirKeyGroupAndLevel) {
    Keymap keymap{};
    keymap[38].keysyms[2][0] = 0x99;  // a group the reply no longer gives
    ASSERT_TRUE(readKeymapSyms(getMapReply().all(), keymap));
    EXPECT_EQ(keymap[38].keysyms[0][0], 0x61U);
    EXPECT_EQ(keymap[38].keysyms[0][1], 0x41U);
    EXPECT_EQ(keymap[38].keysyms[1][0], 0x6C6U);
    EXPECT_EQ(keymap[38].keysyms[1][1], 0x6E6U);
    EXPECT_EQ(keymap[38].keysyms[2][0], 0U);
    EXPECT_EQ(keymap[39].keysyms[0][0], 0xFF0DU);
    EXPECT_EQ(keymap[39].keysyms[0][1], 0U);
    EXPECT_EQ(keymap[39].keysyms[1][0], 0x6EU);
    EXPECT_EQ(keymap[39].keysyms[1][1], 0U);
    EXPECT_EQ(keymap[40].keysyms[0][0], 0x6CU);
    EXPECT_EQ(keymap[40].keysyms[0][1], 0x4CU);
    EXPECT_EQ(keymap[40].keysyms[1][0], 0U);
    EXPECT_EQ(keymap[40].keysyms[1][1], 0U);
    EXPECT_EQ(keymap[41].keysyms[0][0], 0x31U);
    EXPECT_EQ(keymap[37].keysyms[0][0], 0U);
}

TEST(X11KeyRepliesTest, AShortOrIncompleteKeyMapReplyChangesNothing) {
    const Bytes whole = getMapReply();
    for (const std::size_t size : {std::size_t{0}, std::size_t{20}, std::size_t{40},
                                   std::size_t{60}, std::size_t{84}, whole.size() - 1}) {
        Keymap keymap{};
        keymap[38].keysyms[0][0] = 0x7A;
        EXPECT_FALSE(readKeymapSyms(whole.cut(size), keymap)) << size;
        EXPECT_EQ(keymap[38].keysyms[0][0], 0x7AU) << size;
        EXPECT_EQ(keymap[40].keysyms[0][0], 0U) << size;
    }
    // Without the key syms, or with the types counted from another than the first.
    Keymap keymap{};
    EXPECT_FALSE(readKeymapSyms(Bytes(getMapReply()).at<std::uint16_t>(12, 0x1).all(), keymap));
    EXPECT_FALSE(readKeymapSyms(Bytes(getMapReply()).at<std::uint8_t>(14, 1).all(), keymap));
    // A key that names a type the reply does not hold gets no keysyms.
    Bytes unknownType = getMapReply();
    unknownType.at<std::uint8_t>(40 + 8 + 20 + 24, 7);  // key 38's first group
    ASSERT_TRUE(readKeymapSyms(unknownType.all(), keymap));
    EXPECT_EQ(keymap[38].keysyms[0][0], 0U);
}

Bytes getNamesReply(std::uint32_t which) {
    Bytes reply(32);
    reply.at<std::uint32_t>(8, which).at<std::uint8_t>(18, 56).at<std::uint8_t>(19, 2);
    reply.addBytes({'A', 'B', '0', '6', 'A', 'B', '0', '7'});
    return reply;
}

TEST(X11KeyRepliesTest, KeyNamesAreReadOnlyWhenTheyAreAllTheReplyHolds) {
    Keymap keymap{};
    ASSERT_TRUE(readKeymapNames(getNamesReply(1U << 9).all(), keymap));
    EXPECT_EQ(std::string(keymap[56].name.data(), 4), "AB06");
    EXPECT_EQ(std::string(keymap[57].name.data(), 4), "AB07");
    EXPECT_EQ(keymap[58].name, (std::array<char, 4>{}));

    Keymap untouched{};
    EXPECT_FALSE(readKeymapNames(getNamesReply((1U << 9) | 1U).all(), untouched));
    EXPECT_FALSE(readKeymapNames(getNamesReply(0).all(), untouched));
    const Bytes whole = getNamesReply(1U << 9);
    EXPECT_FALSE(readKeymapNames(whole.cut(whole.size() - 1), untouched));
    EXPECT_FALSE(readKeymapNames(whole.cut(10), untouched));
    EXPECT_EQ(untouched[56].name, (std::array<char, 4>{}));
}

// An XIQueryDevice reply: the core keyboard, a keyboard, a disabled keyboard, a pointer and a
// keyboard with two classes, their names of several lengths.
Bytes queryDeviceReply() {
    Bytes reply(32);
    reply.at<std::uint16_t>(8, 5);
    const auto device = [&reply](std::uint16_t id, std::uint16_t use, bool enabled,
                                 const char* name, int classes) {
        const auto length = static_cast<std::uint16_t>(std::strlen(name));
        reply.add(id).add(use).add<std::uint16_t>(3).add(static_cast<std::uint16_t>(classes));
        reply.add(length).add<std::uint8_t>(enabled ? 1 : 0).add<std::uint8_t>(0);
        for (std::size_t i = 0; i < (length + 3U) / 4U * 4U; ++i)
            reply.add<std::uint8_t>(i < length ? static_cast<std::uint8_t>(name[i]) : 0);
        // A key class of two keycodes: type, length in words, source, count, keycodes.
        for (int c = 0; c < classes; ++c)
            reply.add<std::uint16_t>(0)
                .add<std::uint16_t>(4)
                .add(id)
                .add<std::uint16_t>(2)
                .add<std::uint32_t>(9)
                .add<std::uint32_t>(10);
    };
    device(3, 2, true, "Virtual core keyboard", 1);
    device(5, 4, true, "Keyboard", 1);
    device(6, 4, false, "Spare", 1);
    device(7, 3, true, "Mouse", 0);
    device(9, 4, true, "USB keyboard", 2);
    return reply;
}

TEST(X11KeyRepliesTest, EnabledKeyboardsOfTheirOwnAreFoundAsFarAsTheReplyHoldsThem) {
    EXPECT_EQ(enabledSlaveKeyboards(queryDeviceReply().all()), (std::vector<int>{5, 9}));
    const Bytes whole = queryDeviceReply();
    EXPECT_EQ(enabledSlaveKeyboards(whole.cut(whole.size() - 1)), (std::vector<int>{5}));
    EXPECT_EQ(enabledSlaveKeyboards(whole.cut(20)), (std::vector<int>{}));
}

}  // namespace
}  // namespace porog
