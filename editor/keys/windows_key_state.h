#pragma once
// The system-wide key state on Windows, asked of the system at every query. It has no Qt in it,
// so it builds and is checked with the network model alone.

#include "key_state.h"

namespace porog {

class WindowsKeyState final : public KeyState {
  public:
    bool query(int code) override;
};

}  // namespace porog
