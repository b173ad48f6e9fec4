// The Windows key state answers from the system's own key state. Keys are pressed with
// SendInput, which reaches that state without a window or a display; every test uses a key of
// its own, since the tests may run at the same time against one system state.

#include <windows.h>

#include <gtest/gtest.h>

#include "editor/keys/windows_key_state.h"
#include "send_key.h"

namespace porog {
namespace {

using testing::sendKey;

// Holds a key down for the length of a test and lets it go whatever the test's outcome.
class HeldKey {
  public:
    explicit HeldKey(WORD code) : code_(code) { sendKey(code_, false); }
    ~HeldKey() { release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void release() {
        if (down_) sendKey(code_, true);
        down_ = false;
    }

  private:
    WORD code_;
    bool down_ = true;
};

TEST(WindowsKeyState, AKeyThatIsNotDownAnswersFalse) {
    WindowsKeyState windows(systemAsyncKeyState);
    KeyState& keys = windows;
    EXPECT_FALSE(keys.query('Q'));
    EXPECT_FALSE(keys.query('Q'));
}

TEST(WindowsKeyState, AKeyHeldDownAnswersTrueAtEveryQuery) {
    WindowsKeyState windows(systemAsyncKeyState);
    KeyState& keys = windows;
    HeldKey held('N');
    EXPECT_TRUE(keys.query('N'));
    EXPECT_TRUE(keys.query('N'));
    held.release();
    EXPECT_FALSE(keys.query('N'));
}

// A press and release that both fall between two ticks still count once, at the next query.
TEST(WindowsKeyState, AKeyTappedBetweenQueriesAnswersTrueOnce) {
    WindowsKeyState windows(systemAsyncKeyState);
    KeyState& keys = windows;
    EXPECT_FALSE(keys.query('L'));
    sendKey('L', false);
    sendKey('L', true);
    EXPECT_TRUE(keys.query('L'));
    EXPECT_FALSE(keys.query('L'));
}

}  // namespace
}  // namespace porog
