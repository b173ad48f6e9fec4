#pragma once
// A key source driven by a test script: press, release, and a record of the codes queried. It can
// also stand for a source read straight from the event loop, in batches of key events, or for
// one the tick polls, as the system's key state is on Windows.

#include <vector>

#include "key_state.h"

namespace porog {

class ScriptedKeyState final : public LatchedKeyState {
  public:
    bool query(int code) override {
        queried.push_back(code);
        return LatchedKeyState::query(code);
    }
    KeySourceKind kind() const override {
        return polled ? KeySourceKind::Polled : LatchedKeyState::kind();
    }
    bool notifiesBetweenEvents() const override { return betweenEvents; }
    // Standing for the system's key state, polled or read straight from the event loop.
    bool runsAheadOfWindowEvents() const override { return polled || betweenEvents; }
    using LatchedKeyState::beginBatch;
    using LatchedKeyState::endBatch;

    std::vector<int> queried;
    bool betweenEvents = false;
    bool polled = false;
};

}  // namespace porog
