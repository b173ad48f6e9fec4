/*
 * Starts a private Xvfb, the program under test and optionally openbox as child processes, then
 * drives and observes them through xdotool and Xlib. Creating an XServer changes this process's
 * environment, and children started later inherit it, so the server has to exist before a Program,
 * a WindowManager or an xdotool call. Effects in other processes arrive late, so waitFor polls for
 * them. Positions given to Program::moveTo are relative to its window's client area, whose origin
 * is stored at the start and refreshed by findOrigin.
 */
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace porog::e2e {

namespace {

// The argument pointers borrow from command, which outlives the call. The child's error output is
// discarded, and its standard output is redirected when a descriptor is given. The caller must
// reap the returned process, through stop or waitpid.
pid_t spawn(const std::vector<std::string>& command, int stdoutFd = -1) {
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command[0]);
    return pid;
}

// Asks the child to end, polls up to 100 times at 20 ms (about 2 s), then kills it. Either way the
// child is reaped.
void stop(pid_t pid) {
    // kill treats 0 and negative numbers as process groups, and -1 as every process it may signal,
    // so a child that was not started must not get that far.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

XServer::XServer(bool mappedScreen, const std::string& screen) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("pipe");
    // Xvfb picks a free display itself and writes its number to the pipe once it accepts clients.
    // Without -noreset it would go back to its default keymap whenever its last client left, and
    // a layout set before a program starts would be lost.
    std::vector<std::string> command{"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                     "-screen",   "0",          screen,
                                     "-nolisten", "tcp",        "-noreset"};
    // With -fbdir the server keeps its screen in a file there, which mapScreen maps for reading
    // pixels without a request. mkdtemp writes the final name into the array, so it cannot be a
    // string literal.
    if (mappedScreen) {
        char directory[] = "/dev/shm/porog-screen-XXXXXX";
        if (!mkdtemp(directory)) throw std::runtime_error("mkdtemp");
        screenDirectory_ = directory;
        command.insert(command.end(), {"-fbdir", screenDirectory_});
    }
    // The pipe is not close-on-exec, so Xvfb inherits the write end under the very number named in
    // its arguments.
    pid_ = spawn(command);
    // With our copy of the write end closed, a server that exits early gives end of file at once
    // instead of a 10 s wait.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    const std::string name = ":" + number;
    // Set in this process so that children inherit it. The two lines after it keep Qt on X11 even
    // when the tests run from a Wayland session.
    setenv("DISPLAY", name.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    display_ = XOpenDisplay(name.c_str());
    if (!display_) throw std::runtime_error("cannot open " + name);
    if (mappedScreen) mapScreen();
}

XServer::~XServer() {
    if (screen_) munmap(const_cast<unsigned char*>(screen_), screenBytes_);
    // The connection is closed while the server still runs: Xlib ends the whole process when a
    // connection breaks under it.
    if (display_) XCloseDisplay(display_);
    stop(pid_);
    if (!screenDirectory_.empty()) {
        // rmdir removes only an empty directory, so the screen file goes first.
        unlink((screenDirectory_ + "/Xvfb_screen0").c_str());
        rmdir(screenDirectory_.c_str());
    }
}

void XServer::mapScreen() {
    const int file = open((screenDirectory_ + "/Xvfb_screen0").c_str(), O_RDONLY);
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0) throw std::runtime_error("no screen file");
    screenBytes_ = static_cast<std::size_t>(status.st_size);
    // A shared mapping shows what the server draws later, and it stays valid after the descriptor
    // is closed.
    void* mapped = mmap(nullptr, screenBytes_, PROT_READ, MAP_SHARED, file, 0);
    close(file);
    if (mapped == MAP_FAILED) throw std::runtime_error("cannot map the screen file");
    screen_ = static_cast<const unsigned char*>(mapped);
    // An XWD file: a header of big-endian 32-bit fields, a colour table, then the image.
    const auto field = [&](int index) {
        const unsigned char* p = screen_ + 4 * index;
        return std::size_t{p[0]} << 24 | std::size_t{p[1]} << 16 | std::size_t{p[2]} << 8 | p[3];
    };
    constexpr int kHeaderSize = 0, kByteOrder = 7, kBitsPerPixel = 11, kBytesPerLine = 12;
    constexpr int kColours = 19;
    constexpr std::size_t kColourBytes = 12;
    // screenPixel relies on this layout: four bytes a pixel, least significant first, hence blue,
    // green, red in memory.
    if (field(kByteOrder) != LSBFirst || field(kBitsPerPixel) != 32)
        throw std::runtime_error("unexpected screen file layout");
    // For example, a 160-byte header and 256 colours put the first pixel at 160 + 256 * 12 = 3232.
    firstPixel_ = field(kHeaderSize) + field(kColours) * kColourBytes;
    lineBytes_ = field(kBytesPerLine);
}

Pixel XServer::screenPixel(int x, int y) const {
    const std::size_t at =
        firstPixel_ + static_cast<std::size_t>(y) * lineBytes_ + static_cast<std::size_t>(x) * 4;
    // A negative coordinate has wrapped around in the unsigned offset by now, so the signed values
    // are tested before the offset is used. The line check stops a large x from reading into the
    // next row. The -1 result equals no real colour.
    if (!screen_ || x < 0 || y < 0 || static_cast<std::size_t>(x) * 4 >= lineBytes_ ||
        at + 4 > screenBytes_)
        return {-1, -1, -1};
    // The server writes these bytes while we read them.
    const volatile unsigned char* p = screen_ + at;
    return {p[2], p[1], p[0]};
}

Pixel XServer::pixel(int x, int y) const {
    // Off the screen the server refuses the request, and Xlib would end the test program.
    const Screen* screen = DefaultScreenOfDisplay(display_);
    if (x < 0 || y < 0 || x >= WidthOfScreen(screen) || y >= HeightOfScreen(screen))
        return {-1, -1, -1};
    // Copies one pixel from the root window, so it shows whatever is visible there, whichever
    // window drew it.
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // For example, 0xbfcddb splits into 191, 205 and 219.
    return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>(value & 0xff)};
}

// The window is created once: until destroyOwnWindow, later calls only take the focus again and
// ignore the position and size.
bool XServer::focusOwnWindow(int x, int y, int width, int height) {
    if (!ownWindow_) {
        ownWindow_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y,
                                         static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, 0, 0xffffff);
        XMapRaised(display_, ownWindow_);
        XSync(display_, False);
    }
    // Another client may take the focus in between, so the request is repeated until the server
    // names our window as the owner.
    return waitFor([&] {
        XSetInputFocus(display_, ownWindow_, RevertToParent, CurrentTime);
        XSync(display_, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        return focus == ownWindow_;
    });
}

void XServer::destroyOwnWindow() {
    if (!ownWindow_) return;
    XDestroyWindow(display_, ownWindow_);
    XSync(display_, False);
    ownWindow_ = 0;
}

// Groups count from 0: with "us,ru", group 1 makes the Russian layout active. The result comes
// from the server's effective group, not from setxkbmap's exit status.
bool XServer::setLayout(const std::string& layouts, int group) const {
    run({"setxkbmap", "-layout", layouts});
    XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(group));
    XSync(display_, False);
    XkbStateRec state{};
    return XkbGetState(display_, XkbUseCoreKbd, &state) == Success && state.group == group;
}

// Finds a key by its XKB position name, such as "AB06", which does not depend on the layout.
// Returns 0 when there is none; X keycodes start at 8.
int XServer::keycodeOf(const char* name) const {
    XkbDescPtr keyboard = XkbGetMap(display_, 0, XkbUseCoreKbd);
    if (!keyboard) return 0;
    XkbGetNames(display_, XkbKeyNamesMask, keyboard);
    int found = 0;
    // Key names fill up to four bytes with no terminating null, hence the bounded comparison.
    if (keyboard->names && keyboard->names->keys)
        for (int keycode = keyboard->min_key_code; keycode <= keyboard->max_key_code; ++keycode)
            if (std::strncmp(keyboard->names->keys[keycode].name, name, XkbKeyNameLength) == 0)
                found = keycode;
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
}

void XServer::sendKey(int keycode, bool down) const {
    // The last argument is a delay in milliseconds; CurrentTime is 0, so the event is sent without
    // one. The flush keeps it from waiting in Xlib's buffer.
    XTestFakeKeyEvent(display_, static_cast<unsigned>(keycode), down ? True : False, CurrentTime);
    XFlush(display_);
}

void XServer::tapKey(int keycode) const {
    sendKey(keycode, true);
    sendKey(keycode, false);
}

void XServer::remapKey(int keycode, unsigned long keysym) const {
    // The two entries are the plain and the shifted symbol, so Shift makes no difference.
    KeySym syms[2] = {keysym, keysym};
    XChangeKeyboardMapping(display_, keycode, 2, syms, 1);
    XSync(display_, False);
}

bool XServer::setScreenSize(int width, int height) const {
    const std::string mode = std::to_string(width) + "x" + std::to_string(height) + "-test";
    const std::string w = std::to_string(width), h = std::to_string(height);
    // A mode of that size (Xvfb starts with only the one it was given), then the switch to it.
    run({"xrandr", "--newmode", mode, "0", w, "0", "0", "0", h, "0", "0", "0"});
    run({"xrandr", "--addmode", "screen", mode});
    run({"xrandr", "--output", "screen", "--mode", mode});
    // The exit statuses of the xrandr calls are not seen, so success is judged by the size of the
    // root window.
    return waitFor([&] {
        XWindowAttributes root{};
        XGetWindowAttributes(display_, DefaultRootWindow(display_), &root);
        return root.width == width && root.height == height;
    });
}

void PrintTo(const Pixel& pixel, std::ostream* out) {
    *out << "RGB(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ")";
}

// Returns the command's standard output once it has exited. The exit status is dropped, so callers
// go by the text or by the effect.
std::string run(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = spawn(command, out[1]);
    // While this copy stayed open, the read below would not meet the end of the output.
    close(out[1]);
    std::string text;
    char buffer[256];
    pollfd wait{out[0], POLLIN, 0};
    ssize_t n = 0;
    // The 20 s limit applies to each silence, not to the whole run.
    while (poll(&wait, 1, 20000) > 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

// On return the input has been sent, but the program may not have handled it yet; tests wait for
// the result with waitFor.
void xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    run(command);
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look catches a change during the final sleep, and gives a zero timeout one check.
    return condition();
}

Program::Program(const XServer& server) : server_(server) {
    // POROG_PROGRAM runs another build of the same program through these tests: the
    // self-contained Linux one, started in a clean system by a wrapper that execs it.
    const char* other = std::getenv("POROG_PROGRAM");
    // An empty variable counts as unset. The wrapper has to exec because the window search and
    // stop both use this process number.
    pid_ = spawn({other != nullptr && *other != '\0' ? other : POROG_BINARY});
    waitFor(
        [&] {
            // This process's window only: the previous program's may not be gone yet.
            const std::string found = run({"xdotool", "search", "--onlyvisible", "--pid",
                                           std::to_string(pid_), "--name", "^Form1$"});
            // Empty output converts to 0, which means no window yet and keeps the wait going.
            // After 20 s window_ stays 0 and nothing is thrown.
            window_ = std::strtoul(found.c_str(), nullptr, 10);
            return window_ != 0;
        },
        std::chrono::seconds(20));
    if (!window_) return;
    Window child = 0;
    XTranslateCoordinates(server_.display(), window_, DefaultRootWindow(server_.display()), 0, 0,
                          &x0_, &y0_, &child);
    // Let the first frame reach the screen.
    waitFor([&] { return pixel(130, 20) != Pixel{0, 0, 0}; });
}

// Needed after the window has moved, for instance when a window manager frames or restores it;
// otherwise moveTo aims from the old origin.
void Program::findOrigin() {
    const Area now = area();
    x0_ = now.x;
    y0_ = now.y;
}

Program::~Program() {
    stop(pid_);
    // The server closes the window when it notices the client is gone; wait for that.
    waitFor([] {
        // Matches the title in any process, unlike the search at the start, so that the next test
        // begins with no such window on the screen.
        return run({"xdotool", "search", "--onlyvisible", "--name", "^Form1$"}).empty();
    });
}

Program::Area Program::area() const {
    Display* display = server_.display();
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window_, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a manager's frame, so
    // the client corner is translated to root coordinates.
    XTranslateCoordinates(display, window_, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void Program::moveTo(int x, int y) const {
    // With the origin at (8, 30), the point (110, 500) becomes (118, 530) on the screen.
    xdotool({"mousemove", std::to_string(x0_ + x), std::to_string(y0_ + y)});
}

WindowManager::WindowManager(const XServer& server) {
    pid_ = spawn({"openbox"});
    // A window manager says it runs with a window of its own named on the root window.
    Display* display = server.display();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    running_ = waitFor(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, left = 0;
            unsigned char* data = nullptr;
            // A missing property also returns Success, but with no items, so the count decides.
            const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1,
                                                  False, AnyPropertyType, &type, &format, &items,
                                                  &left, &data) == Success &&
                               items == 1;
            if (data) XFree(data);
            return found;
        },
        std::chrono::seconds(10));
}

WindowManager::~WindowManager() {
    stop(pid_);
}

}  // namespace porog::e2e
