#pragma once
// The system-wide key state on Windows, asked of the system at every query. It has no Qt in it,
// so it builds and is checked with the network model alone.

#include <array>

#include "key_state.h"

namespace porog {

class WindowsKeyState final : public KeyState {
  public:
    // The system tells nothing when keys move: the tick asks at every interval.
    KeySourceKind kind() const override { return KeySourceKind::Polled; }
    bool runsAheadOfWindowEvents() const override { return true; }
    bool query(int code) override;
    // As the system answered at the last query of this code.
    bool isDown(int code) const override;

  private:
    std::array<bool, kLastScannedKey + 1> downAtLastQuery_{};
};

}  // namespace porog
