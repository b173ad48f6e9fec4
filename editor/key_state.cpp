/*
 * Latches presses per key code, so a tap released before the next query is still reported once.
 */
#include "key_state.h"

namespace porog {

// Callers read wasActive before changing a flag; active_ then moves only when the code's activity
// flips, so a repeated press counts once.
void LatchedKeyTable::recount(int code, bool wasActive) {
    const bool isActive = down_[code] || pressedSince_[code];
    if (isActive != wasActive) active_ += isActive ? 1 : -1;
}

void LatchedKeyTable::press(int code) {
    if (!inRange(code)) return;
    const bool wasActive = down_[code] || pressedSince_[code];
    down_[code] = true;
    pressedSince_[code] = true;
    recount(code, wasActive);
}

void LatchedKeyTable::release(int code) {
    if (!inRange(code)) return;
    const bool wasActive = down_[code] || pressedSince_[code];
    down_[code] = false;
    recount(code, wasActive);
}

bool LatchedKeyTable::query(int code) {
    if (!inRange(code)) return false;
    const bool wasActive = down_[code] || pressedSince_[code];
    // Only the latch clears: after press and release, one query gives true and the next false,
    // while a held key stays true.
    pressedSince_[code] = false;
    recount(code, wasActive);
    return wasActive;
}

}  // namespace porog
