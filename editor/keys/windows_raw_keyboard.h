#pragma once
// Raw keyboard input on Windows, the system's side without Qt: the registration on a window and
// the test that a message is a raw keyboard event.
//
// Set POROG_RAW_INPUT_FAIL=1 to make the registration fail: it then names no target window,
// which the system refuses. Tests of the fallback to the every-millisecond poll use it.

struct HWND__;
struct tagMSG;

namespace porog {

// Raw events of every keyboard go to `window` from now on, whichever window has the focus.
bool registerRawKeyboard(HWND__* window);

// A raw keyboard event. Only its header is read, for the type: not the key, nor its direction.
bool isRawKeyboardEvent(const tagMSG& message);

// The window hears when the user's session is unlocked (WM_WTSSESSION_CHANGE).
bool registerSessionNotices(HWND__* window);

// A message after which raw events may have gone past the program: the end of a modal loop
// (moving or sizing a window, a menu), the program activated again, the session unlocked.
bool endsInputPastTheProgram(const tagMSG& message);

}  // namespace porog
