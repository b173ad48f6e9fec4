#pragma once
// A key pressed or let go through the system's input queue, as a keyboard would.

#include <gtest/gtest.h>
#include <windows.h>

namespace porog::testing {

inline void sendKey(WORD code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = code;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1U);
}

}  // namespace porog::testing
