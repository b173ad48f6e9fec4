// Key to effect: how long after an N key press (sent through XTest) the new cell is on the
// screen of a private Xvfb. Prints the median delay and the largest.
//
//   key_latency [layouts [group]]   e.g. key_latency ru, key_latency us,ru 1
//
// The layouts are set before the program starts; the key pressed is the physical N key.
// The pixel is read from the server's screen itself, mapped into this process, every 20 us:
// asking the server for it would wait behind the program's own drawing and add a round trip and
// a longer sleep to every figure. (Spinning without any sleep slows the machine's other
// processes, the program and the server among them, and makes the figures worse, not truer.)

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

using namespace porog::e2e;

int main(int argc, char** argv) {
    XServer server(true);
    if (argc > 1 && !server.setLayout(argv[1], argc > 2 ? std::atoi(argv[2]) : 0)) {
        std::printf("cannot set the layout %s\n", argv[1]);
        return 1;
    }
    const int n = server.keycodeOf("AB06");
    Program program(server);
    if (!program.started()) {
        std::puts("the window Form1 never appeared");
        return 1;
    }
    Display* display = server.display();
    const Pixel cell{191, 205, 219};
    std::vector<double> delays;
    for (int i = 0; i < 30; ++i) {
        const int x = 40 + 110 * (i % 8);
        const int y = 150 + 110 * (i / 8);
        program.moveTo(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = std::chrono::steady_clock::now();
        XTestFakeKeyEvent(display, static_cast<unsigned>(n), True, CurrentTime);
        XFlush(display);
        bool shown = false;
        while (!shown && std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
            shown = program.screenPixel(x + 20, y + 20) == cell;
            if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        XTestFakeKeyEvent(display, static_cast<unsigned>(n), False, CurrentTime);
        XFlush(display);
        if (!shown) {
            std::printf("placement %d never appeared\n", i);
            return 1;
        }
        delays.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::sort(delays.begin(), delays.end());
    std::printf("key to cell on screen over %zu presses: median %.2f ms, max %.2f ms\n",
                delays.size(), delays[delays.size() / 2], delays.back());
}
