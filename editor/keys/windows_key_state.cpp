#include "windows_key_state.h"

#include <windows.h>

namespace porog {

bool WindowsKeyState::query(int code) {
    // Nonzero when the key is down now or was pressed since the previous query.
    return GetAsyncKeyState(code) != 0;
}

}  // namespace porog
