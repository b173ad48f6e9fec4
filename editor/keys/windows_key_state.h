#pragma once
// The system-wide key state on Windows, asked of the system at every query. It has no Qt in it,
// so it builds and is checked with the network model alone.

#include "key_state.h"

namespace porog {

class WindowsKeyState final : public KeyState {
  public:
    // The system tells nothing when keys move: the tick asks at every interval.
    KeySourceKind kind() const override { return KeySourceKind::Polled; }
    bool query(int code) override;
};

}  // namespace porog
