#pragma once
// The system-wide key state on Windows, asked of the system at every query. It has no Qt in it
// and no system header: the system's answer comes through a reader, GetAsyncKeyState in the
// program, a double that answers as it does in tests.

#include <array>
#include <cstdint>

#include "key_state.h"

namespace porog {

// A key's state as GetAsyncKeyState gives it: the top bit set while the key is down, the lowest
// while it was pressed since the previous call for it (which clears it).
using AsyncKeyReader = std::int16_t (*)(int code);

// The system's reader (Windows only).
std::int16_t systemAsyncKeyState(int code);

class WindowsKeyState final : public KeyState {
  public:
    explicit WindowsKeyState(AsyncKeyReader read);
    // The system tells nothing when keys move: the tick asks at every interval.
    KeySourceKind kind() const override { return KeySourceKind::Polled; }
    bool runsAheadOfWindowEvents() const override { return true; }
    bool query(int code) override;
    // As the system answered at the last query of this code.
    bool isDown(int code) const override;

  private:
    AsyncKeyReader read_;
    std::array<bool, kLastScannedKey + 1> downAtLastQuery_{};
};

}  // namespace porog
