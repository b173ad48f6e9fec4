#include "key_state.h"

#include <algorithm>
#include <utility>

namespace porog {

void LatchedKeyState::recount(int code, bool wasActive) {
    const bool isActive = active(code);
    if (isActive != wasActive) active_ += isActive ? 1 : -1;
}

void LatchedKeyState::press(int code) {
    if (!inRange(code)) return;
    const bool wasActive = active(code);
    downCount_ += down_[code] ? 0 : 1;
    down_[code] = true;
    pressedSince_[code] = true;
    recount(code, wasActive);
    notifyKeyEvent();
}

void LatchedKeyState::release(int code) {
    if (!inRange(code)) return;
    const bool wasActive = active(code);
    if (!down_[code]) return;
    --downCount_;
    down_[code] = false;
    recount(code, wasActive);
    notifyKeyEvent();
}

void LatchedKeyState::endBatch() {
    batching_ = false;
    if (std::exchange(takenInBatch_, false) && listener_) listener_();
}

void LatchedKeyState::pressKey(int physical, int code) {
    if (!isPhysical(physical) || !inRange(code) || code == 0) return;
    const auto key = static_cast<std::size_t>(physical);
    // A press without its release (a key repeat the source did not mark) keeps the first code.
    if (heldAs_[key] == 0) heldAs_[key] = static_cast<std::uint8_t>(code);
    press(heldAs_[key]);
}

void LatchedKeyState::releaseKey(int physical) {
    if (!isPhysical(physical)) return;
    const auto key = static_cast<std::size_t>(physical);
    const std::uint8_t code = heldAs_[key];
    if (code == 0) return;  // went down before the source started, or not a key of the range
    heldAs_[key] = 0;
    // Another physical key giving the same code keeps it down.
    if (std::find(heldAs_.begin(), heldAs_.end(), code) == heldAs_.end()) release(code);
}

void LatchedKeyState::releaseAll() {
    if (downCount_ == 0) return;
    heldAs_.fill(0);
    for (int code = 0; downCount_ > 0 && code < kCodes; ++code) release(code);
}

bool LatchedKeyState::query(int code) {
    if (!inRange(code)) return false;
    const bool wasActive = active(code);
    pressedSince_[code] = false;
    recount(code, wasActive);
    return wasActive;
}

}  // namespace porog
