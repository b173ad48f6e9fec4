// Raw keyboard input as the system delivers it: the registration on a window, its failure when
// made to fail, the raw events of keys sent with SendInput (each before the key's own message,
// which the fallback rests on), and the key source that ticks on them with the system's own key
// state. The window is shown and brought to the front: with no window of Wine's in front, Wine
// sends the keys nowhere.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "editor/keys/raw_input_key_state.h"
#include "editor/keys/windows_key_state.h"
#include "editor/keys/windows_raw_keyboard.h"
#include "send_key.h"

namespace porog {
namespace {

using testing::sendKey;

// A plain window of this thread that raw input can be registered on.
class TargetWindow {
  public:
    static constexpr DWORD kSettleMilliseconds = 5000;

    TargetWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"porog_raw_keyboard_test";
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowW(L"porog_raw_keyboard_test", L"raw keyboard test", WS_OVERLAPPEDWINDOW, 0,
                          0, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
        ShowWindow(window_, SW_SHOW);
        SetForegroundWindow(window_);
        SetFocus(window_);
        // Wine makes it the foreground window once the X server has given it the focus.
        const DWORD start = GetTickCount();
        while (!inFront() && GetTickCount() - start < kSettleMilliseconds) pump(10);
    }
    bool inFront() const { return GetForegroundWindow() == window_ && GetFocus() == window_; }
    ~TargetWindow() { DestroyWindow(window_); }
    TargetWindow(const TargetWindow&) = delete;
    TargetWindow& operator=(const TargetWindow&) = delete;
    HWND handle() const { return window_; }

    // Dispatches this thread's messages for up to `milliseconds`; returns what came of the
    // keyboard, in order: 'r' for a raw event, 'd' for a key press at the window. Calls `onRaw`
    // for each raw event.
    template <typename OnRaw>
    std::string pump(DWORD milliseconds, OnRaw onRaw) {
        std::string came;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (isRawKeyboardEvent(message)) {
                    came += 'r';
                    onRaw();
                } else if (message.message == WM_KEYDOWN) {
                    came += 'd';
                }
                DispatchMessageW(&message);
            }
            Sleep(5);
        }
        return came;
    }
    std::string pump(DWORD milliseconds) {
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
    EXPECT_TRUE(window.inFront());
    _putenv("POROG_RAW_INPUT_FAIL=1");
    EXPECT_FALSE(registerRawKeyboard(window.handle()));
    _putenv("POROG_RAW_INPUT_FAIL=0");
    EXPECT_TRUE(registerRawKeyboard(window.handle()));
}

TEST_F(RawKeyboard, EachPressAndReleaseBringsOneRawEventBeforeTheKeysMessage) {
    ASSERT_TRUE(window.inFront());
    ASSERT_TRUE(registerRawKeyboard(window.handle()));
    window.pump(50);
    PostMessageW(window.handle(), WM_USER, 0, 0);
    EXPECT_EQ(window.pump(100), "");
    sendKey('J', false);
    sendKey('J', true);
    EXPECT_EQ(window.pump(300), "rdr");
}

TEST_F(RawKeyboard, TheSourceTicksOnRawEventsAndReadsTheSystemsKeyState) {
    ASSERT_TRUE(window.inFront());
    ASSERT_TRUE(registerRawKeyboard(window.handle()));
    std::ostringstream notices;
    RawInputKeyState keys(std::make_unique<WindowsKeyState>(systemAsyncKeyState), notices);
    int wakes = 0;
    keys.setKeyEventListener([&] { ++wakes; });
    keys.registered(true);
    // The first scan clears what earlier keys left latched; the second finds nothing.
    for (int scan = 0; scan < 2; ++scan)
        for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code) keys.query(code);
    ASSERT_FALSE(keys.anyKeyActive());
    wakes = 0;
    sendKey('K', false);
    EXPECT_EQ(window.pump(300, [&] { keys.keyMoved(); }), "rd");
    EXPECT_EQ(wakes, 1);
    EXPECT_TRUE(keys.anyKeyActive());
    EXPECT_TRUE(keys.query('K'));  // the system's key state, down now
    sendKey('K', true);
    window.pump(300, [&] { keys.keyMoved(); });
    EXPECT_EQ(wakes, 2);
    EXPECT_FALSE(keys.query('K'));
    EXPECT_FALSE(keys.fellBack());
    EXPECT_EQ(notices.str(), "");
}

}  // namespace
}  // namespace porog
