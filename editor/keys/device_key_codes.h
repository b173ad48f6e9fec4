#pragma once
// The key-code table of each keyboard, by the device id its raw key events carry. Every keyboard
// has a keymap of its own; the one the server calls its core keyboard copies that of whichever
// keyboard was used last, and announces a new keyboard each time another one sends a key. Kept
// per device, a table is read once and again only when that keyboard's own keymap changes, so
// the first press on a keyboard costs no more than the next.

#include <array>
#include <cstdint>

#include "keymap_codes.h"

namespace porog {

// More keyboards than a desk has; a further one takes the slot read longest ago.
inline constexpr int kKeyboardTables = 16;

class DeviceKeyCodes {
  public:
    // The device's table while it is current; null when it was never read, or is stale.
    const KeycodeCodes* current(int device) const;
    void store(int device, const KeycodeCodes& codes);
    // The device's keymap changed: its table is read again before it is used.
    void markStale(int device);
    // The device is gone.
    void forget(int device);
    // A device whose table is kept but stale (0: none), lowest slot first.
    int firstStale() const;

  private:
    struct Table {
        int device = 0;  // 0: a free slot (no device has id 0)
        bool stale = false;
        std::uint32_t storedAt = 0;
        KeycodeCodes codes{};
    };
    Table* find(int device);
    const Table* find(int device) const;

    std::array<Table, kKeyboardTables> tables_{};
    std::uint32_t stores_ = 0;
};

}  // namespace porog
