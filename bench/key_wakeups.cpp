// Wake-ups of the program while a key is held in another window, against its idle wake-ups, on a
// private Xvfb. The key goes down through xdotool into a window of this process that has the
// keyboard focus, as typing into another program would; the program sees it through its
// system-wide key state. Wake-ups are context switches (voluntary and involuntary) summed over
// all the program's threads, from /proc: they count exactly how often it was woken.
//
//   key_wakeups [seconds per figure]

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "x_session.h"

using namespace porog::e2e;

namespace {

long contextSwitches(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory) return -1;
    long total = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.substr(line.find(':') + 1).c_str());
    }
    closedir(directory);
    return total;
}

double wakeupsPerSecond(pid_t pid, double seconds) {
    const long before = contextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return static_cast<double>(contextSwitches(pid) - before) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    XServer server;
    Program program(server);
    if (!program.started()) {
        std::puts("the window Form1 never appeared");
        return 1;
    }
    program.moveTo(900, 780);
    if (!server.focusOwnWindow()) {
        std::puts("the other window never got the keyboard focus");
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double idle = wakeupsPerSecond(program.pid(), seconds);
    xdotool({"keydown", "a"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double held = wakeupsPerSecond(program.pid(), seconds);
    xdotool({"keyup", "a"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double after = wakeupsPerSecond(program.pid(), seconds);
    std::printf(
        "wake-ups per second over %.0f s each: idle %.1f, key held in another window %.1f,"
        " after its release %.1f\n",
        seconds, idle, held, after);
}
