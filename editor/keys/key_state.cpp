#include "key_state.h"

namespace porog {

void LatchedKeyState::recount(int code, bool wasActive) {
    const bool isActive = active(code);
    if (isActive != wasActive) active_ += isActive ? 1 : -1;
}

void LatchedKeyState::press(int code) {
    if (!inRange(code)) return;
    const bool wasActive = active(code);
    down_[code] = true;
    pressedSince_[code] = true;
    recount(code, wasActive);
}

void LatchedKeyState::release(int code) {
    if (!inRange(code)) return;
    const bool wasActive = active(code);
    down_[code] = false;
    recount(code, wasActive);
}

bool LatchedKeyState::query(int code) {
    if (!inRange(code)) return false;
    const bool wasActive = active(code);
    pressedSince_[code] = false;
    recount(code, wasActive);
    return wasActive;
}

}  // namespace porog
