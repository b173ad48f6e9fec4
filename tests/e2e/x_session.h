#pragma once
// Whole-program checks through a real X server: a private Xvfb, the real program started on it,
// input from xdotool, and results read back as pixels of the screen.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct _XDisplay;

namespace porog::e2e {

struct Pixel {
    int red, green, blue;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// For readable test failures.
void PrintTo(const Pixel& pixel, std::ostream* out);

// A private Xvfb for the life of the object, with DISPLAY set to it for child processes.
class XServer {
  public:
    // With mappedScreen, the server keeps its screen in a file that this process maps, so a
    // pixel can be read without a request that waits its turn behind other clients'. `screen`
    // is the size and depth as Xvfb takes them; it is also the largest size setScreenSize takes.
    explicit XServer(bool mappedScreen = false, const std::string& screen = "1280x1024x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    _XDisplay* display() const { return display_; }
    Pixel pixel(int x, int y) const;
    // The pixel as the screen holds it this instant, read from the mapped screen (see above).
    Pixel screenPixel(int x, int y) const;
    // Maps a window of the test's own, at the given place on top of the others, and gives it the
    // keyboard focus; true once it has it.
    bool focusOwnWindow(int x = 1000, int y = 100, int width = 200, int height = 200);
    void destroyOwnWindow();

    // Sets the keyboard layouts as setxkbmap -layout takes them ("ru", "us,ru") and locks the
    // given group; true once the server has it.
    bool setLayout(const std::string& layouts, int group = 0) const;
    // The keycode of a physical key by its XKB name ("AB06" is N on a PC keyboard), 0 if none.
    int keycodeOf(const char* name) const;
    // A physical key pressed or released through XTest, whatever the layout makes of it.
    void sendKey(int keycode, bool down) const;
    void tapKey(int keycode) const;
    // Gives a key the keysym on both levels of its first group.
    void remapKey(int keycode, unsigned long keysym) const;
    // Changes the screen's size (RandR, as a new resolution would); true once the server has it.
    bool setScreenSize(int width, int height) const;

  private:
    void mapScreen();

    pid_t pid_ = -1;
    _XDisplay* display_ = nullptr;
    std::string screenDirectory_;
    const unsigned char* screen_ = nullptr;  // the screen file's first byte
    std::size_t screenBytes_ = 0;
    std::size_t firstPixel_ = 0;  // where the image starts in the file
    std::size_t lineBytes_ = 0;
    unsigned long ownWindow_ = 0;
};

// Runs a command to its end (at most 20 s); returns what it printed.
std::string run(const std::vector<std::string>& command);
void xdotool(const std::vector<std::string>& arguments);

// Waits up to the timeout for the condition; true if it came.
bool waitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The program under test on the server, until destroyed; origin() is its client area's corner.
class Program {
  public:
    explicit Program(const XServer& server);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return window_ != 0; }
    unsigned long window() const { return window_; }
    // Takes the client area's corner again, after a window manager placed the window.
    void findOrigin();
    pid_t pid() const { return pid_; }
    int x0() const { return x0_; }
    int y0() const { return y0_; }
    // A pixel of the window's client area.
    Pixel pixel(int x, int y) const { return server_.pixel(x0_ + x, y0_ + y); }
    Pixel screenPixel(int x, int y) const { return server_.screenPixel(x0_ + x, y0_ + y); }
    // Moves the pointer to a point of the client area.
    void moveTo(int x, int y) const;
    // The client area on the screen as the server has it now.
    struct Area {
        int x, y, width, height;
    };
    Area area() const;

  private:
    const XServer& server_;
    pid_t pid_ = -1;
    unsigned long window_ = 0;
    int x0_ = 0;
    int y0_ = 0;
};

// A window manager (openbox) on the server, until destroyed: frames, minimising, placement.
class WindowManager {
  public:
    explicit WindowManager(const XServer& server);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // True once it manages the screen.
    bool running() const { return running_; }

  private:
    pid_t pid_ = -1;
    bool running_ = false;
};

}  // namespace porog::e2e
