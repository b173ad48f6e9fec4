#pragma once
// A key source driven by a test script: press, release, and a record of the codes queried.

#include <vector>

#include "key_state.h"

namespace porog {

class ScriptedKeyState final : public LatchedKeyState {
  public:
    bool query(int code) override {
        queried.push_back(code);
        return LatchedKeyState::query(code);
    }

    std::vector<int> queried;
};

}  // namespace porog
