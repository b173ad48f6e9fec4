#pragma once
// A key source driven by a test script: press, release, and a record of the codes queried.

#include <vector>

#include "key_state.h"

namespace porog {

class ScriptedKeyState final : public KeyState {
  public:
    void press(int code) { table_.press(code); }
    void release(int code) { table_.release(code); }
    bool query(int code) override {
        queried.push_back(code);
        return table_.query(code);
    }
    bool anyKeyActive() const override { return table_.anyActive(); }

    std::vector<int> queried;

  private:
    LatchedKeyTable table_;
};

}  // namespace porog
