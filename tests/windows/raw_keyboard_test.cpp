// Raw keyboard input as the system delivers it: the registration on a window, its failure when
// made to fail, the raw events of keys sent with SendInput, and the key source that ticks on
// them with the system's own key state.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "editor/keys/raw_input_key_state.h"
#include "editor/keys/windows_key_state.h"
#include "editor/keys/windows_raw_keyboard.h"

namespace porog {
namespace {

void sendKey(WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1U);
}

// A plain window of this thread that raw input can be registered on.
class TargetWindow {
  public:
    TargetWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"porog_raw_keyboard_test";
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowW(L"porog_raw_keyboard_test", L"raw keyboard test", WS_OVERLAPPEDWINDOW, 0,
                          0, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~TargetWindow() { DestroyWindow(window_); }
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;
    HWND handle() const { return window_; }

    // Dispatches this thread's messages for up to `milliseconds`; counts the raw keyboard
    // events among them, and calls `onRaw` for each.
    template <typename OnRaw>
    int pump(DWORD milliseconds, OnRaw onRaw) {
        int raw = 0;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (isRawKeyboardEvent(message)) {
                    ++raw;
                    onRaw();
                }
                DispatchMessageW(&message);
            }
            Sleep(5);
        }
        return raw;
    }
    int pump(DWORD milliseconds) {
        return pump(milliseconds, [] {});
    }

  private:
    HWND window_ = nullptr;
};

class RawKeyboard : public ::testing::Test {
  protected:
    void TearDown() override { _putenv("POROG_RAW_INPUT_FAIL="); }
    TargetWindow window;
};

TEST_F(RawKeyboard, RegistersOnAWindowAndFailsWhenMadeTo) {
    ASSERT_NE(window.handle(), nullptr);
    _putenv("POROG_RAW_INPUT_FAIL=1");
    EXPECT_FALSE(registerRawKeyboard(window.handle()));
    _putenv("POROG_RAW_INPUT_FAIL=0");
    EXPECT_TRUE(registerRawKeyboard(window.handle()));
}

TEST_F(RawKeyboard, EachPressAndReleaseBringsOneRawEventAndNothingElseDoes) {
    ASSERT_TRUE(registerRawKeyboard(window.handle()));
    window.pump(50);
    PostMessageW(window.handle(), WM_USER, 0, 0);
    EXPECT_EQ(window.pump(100), 0);
    sendKey('J', false);
    sendKey('J', true);
    EXPECT_EQ(window.pump(300), 2);
}

TEST_F(RawKeyboard, TheSourceTicksOnRawEventsAndReadsTheSystemsKeyState) {
    ASSERT_TRUE(registerRawKeyboard(window.handle()));
    std::ostringstream notices;
    RawInputKeyState keys(std::make_unique<WindowsKeyState>(), notices);
    int wakes = 0;
    keys.setKeyEventListener([&] { ++wakes; });
    keys.registered(true);
    // The first scan clears what earlier keys left latched; the second finds nothing.
    for (int scan = 0; scan < 2; ++scan)
        for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code) keys.query(code);
    ASSERT_FALSE(keys.anyKeyActive());
    wakes = 0;
    sendKey('K', false);
    window.pump(300, [&] { keys.keyMoved(); });
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(keys.anyKeyActive());
    EXPECT_TRUE(keys.query('K'));  // the system's key state, down now
    EXPECT_FALSE(keys.safetyPollWanted());
    sendKey('K', true);
    window.pump(300, [&] { keys.keyMoved(); });
    EXPECT_EQ(wakes, 2);
    EXPECT_FALSE(keys.query('K'));
    EXPECT_FALSE(keys.fellBack());
    EXPECT_EQ(notices.str(), "");
}

TEST(RawInputKeyState, FallsBackWhenTheSystemsKeyStateHasAKeyNoRawEventAnnounced) {
    std::ostringstream notices;
    RawInputKeyState keys(std::make_unique<WindowsKeyState>(), notices);
    keys.registered(true);
    sendKey('U', false);
    keys.safetyPollDue();
    bool found = false;
    for (int code = kFirstScannedKey; code <= kLastScannedKey && !found; ++code)
        found = keys.query(code);
    sendKey('U', true);
    EXPECT_TRUE(found);
    keys.safetyPollDue();
    EXPECT_TRUE(keys.fellBack());
    EXPECT_EQ(keys.kind(), KeySourceKind::Polled);
    EXPECT_NE(notices.str().find("polled every millisecond"), std::string::npos);
}

}  // namespace
}  // namespace porog
