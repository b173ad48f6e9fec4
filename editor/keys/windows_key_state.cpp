#include "windows_key_state.h"

namespace porog {

namespace {
bool scanned(int code) {
    return code >= 0 && code <= kLastScannedKey;
}
}  // namespace

WindowsKeyState::WindowsKeyState(AsyncKeyReader read) : read_(read) {}

bool WindowsKeyState::query(int code) {
    // Nonzero when the key is down now or was pressed since the previous query; the top bit is
    // "down now".
    const std::int16_t state = read_(code);
    if (scanned(code)) downAtLastQuery_[static_cast<std::size_t>(code)] = (state & 0x8000) != 0;
    return state != 0;
}

bool WindowsKeyState::isDown(int code) const {
    return scanned(code) && downAtLastQuery_[static_cast<std::size_t>(code)];
}

}  // namespace porog
