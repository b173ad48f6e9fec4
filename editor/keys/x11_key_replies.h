#pragma once
// The parts of the X server's replies that the key state reads: a keyboard's keysyms and key
// names (XKB GetMap and GetNames) and the keyboards there are (XInput's XIQueryDevice). Each
// takes a whole reply as the connection hands it over, in this machine's byte order, and checks
// every count it carries against the bytes there are: what would reach past the end is not read.

#include <cstdint>
#include <span>
#include <vector>

#include "keymap_codes.h"

namespace porog {

// A GetMap reply with the key types and the key syms: the first levels of every group of each key
// it covers. False, with the keymap as it was, when the reply does not hold what it says it does.
bool readKeymapSyms(std::span<const std::uint8_t> reply, Keymap& keymap);

// A GetNames reply with the key names only. False, with the keymap as it was, otherwise.
bool readKeymapNames(std::span<const std::uint8_t> reply, Keymap& keymap);

// The keyboards of an XIQueryDevice reply that are keyboards of their own (not the core one) and
// enabled, in the reply's order; as many as the reply holds in full.
std::vector<int> enabledSlaveKeyboards(std::span<const std::uint8_t> reply);

}  // namespace porog
