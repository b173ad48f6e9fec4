#include "raw_input_key_state.h"

#include <ostream>

namespace porog {

RawInputKeyState::RawInputKeyState(std::unique_ptr<KeyState> polled, std::ostream& notices)
    : polled_(std::move(polled)), notices_(notices) {}

bool RawInputKeyState::query(int code) {
    const bool active = polled_->query(code);
    // The system's state is read as it is now; only a key that moves after this needs a tick.
    moved_ = false;
    // Every scan begins at the first code of the range.
    if (code == kFirstScannedKey) foundInScan_ = false;
    foundInScan_ = foundInScan_ || active;
    return active;
}

void RawInputKeyState::registered(bool accepted) {
    if (stage_ != Stage::Unregistered) return;
    if (!accepted) {
        fallBack("raw keyboard input could not be registered");
        return;
    }
    stage_ = Stage::Listening;
    // The keys may have moved before the registration: one scan reads where they are now.
    moved_ = true;
    wake();
}

void RawInputKeyState::keyMoved() {
    if (!listening()) return;
    moved_ = true;
    rawEventSeen_ = true;
    wake();
}

void RawInputKeyState::inputMayHaveBeenMissed() {
    if (!listening()) return;
    moved_ = true;
    wake();
}

void RawInputKeyState::windowKeyPressed() {
    if (!listening() || rawEventSeen_) return;
    if (++keyPressesWithoutRawInput_ >= kKeyPressesWithoutRawInput) {
        fallBack("keys reach the window but no raw keyboard input comes");
        return;
    }
    // Its raw event is late or will never come: the key is scanned all the same.
    moved_ = true;
    wake();
}

void RawInputKeyState::fallBack(const char* why) {
    stage_ = Stage::FellBack;
    notices_ << "porog: " << why << "; the keys are polled every millisecond" << std::endl;
    wake();
}

}  // namespace porog
