#include <windows.h>

#include "windows_key_state.h"

namespace porog {

std::int16_t systemAsyncKeyState(int code) {
    return GetAsyncKeyState(code);
}

}  // namespace porog
