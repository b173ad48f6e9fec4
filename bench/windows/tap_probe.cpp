// The smallest program that reads keys as porog.exe does on Windows, without Qt: raw keyboard
// input registered on a window of its own (whichever window has the focus), and at each raw event
// a read of N's state with GetAsyncKeyState. A read that finds N down or pressed since the last
// read counts a tap unless the read before found it too; a tap counted from the "pressed since"
// bit alone is read again at once, as porog's tick is, to see it up. Prints what it counted when
// its time is up:
//
//   tap_probe.exe SECONDS   ->   "taps 10 raw 20"
//
// bench/windows/tap_figures.sh runs it, and porog.exe, against the same taps.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr UINT kReadAgain = WM_APP + 1;
constexpr UINT_PTR kTimeUp = 1;
constexpr int kKeyN = 'N';

int taps = 0;
int rawEvents = 0;
bool heldAtLastRead = false;  // the last read counted N or found it still down

void readN(HWND window) {
    const SHORT state = GetAsyncKeyState(kKeyN);
    if (state == 0) {
        heldAtLastRead = false;
        return;
    }
    if (!heldAtLastRead) ++taps;
    heldAtLastRead = true;
    if ((state & 0x8000) == 0) PostMessageW(window, kReadAgain, 0, 0);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INPUT:
            ++rawEvents;
            readN(window);
            break;
        case kReadAgain:
            readN(window);
            return 0;
        case WM_TIMER:
            if (wParam == kTimeUp) PostQuitMessage(0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"tap_probe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"tap_probe", L"tap_probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    RAWINPUTDEVICE keyboard{};
    keyboard.usUsagePage = 0x01;  // generic desktop
    keyboard.usUsage = 0x06;      // keyboard
    keyboard.dwFlags = RIDEV_INPUTSINK;
    keyboard.hwndTarget = window;
    if (!RegisterRawInputDevices(&keyboard, 1, sizeof keyboard)) {
        std::printf("raw input refused\n");
        return 1;
    }
    SetTimer(window, kTimeUp, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    std::printf("taps %d raw %d\n", taps, rawEvents);
    std::fflush(stdout);
    return 0;
}
