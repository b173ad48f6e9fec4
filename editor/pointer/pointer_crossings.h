#pragma once
// Where the pointer is over one window, followed from the window system's own crossing and
// motion events instead of asked for: read on the connection that brings the key events, they
// arrive in the order they happened, so the place at a key press is the place the user pressed
// it at, and no question has to wait for the server's answer.
//
// Plain C++: the X11 key source feeds it, the window decides with it.

namespace porog {

// What the events say of the pointer and the window.
enum class PointerPlace {
    Unknown,  // nothing seen yet, or another client holds the pointer: the window system is asked
    Outside,  // the pointer left the window, or something else lies over it there
    Inside,   // over the window itself, at (x, y)
};

struct PointerSeen {
    PointerPlace place = PointerPlace::Unknown;
    double x = 0;  // in the window's own pixels, from its top-left corner
    double y = 0;
    friend bool operator==(const PointerSeen&, const PointerSeen&) = default;
};

// Why a crossing happened: the pointer moved (or a window over it came or went), or another
// client's grab of the pointer began, sending every movement there.
enum class CrossingMode { Normal, Grab };

class PointerCrossings {
  public:
    // A movement seen in the window: the pointer is over it, there.
    void moved(double x, double y);
    // The pointer entered the window, at (x, y). `fromChild`: it came from one of the window's
    // own child windows, which are not followed.
    void entered(double x, double y, CrossingMode mode, bool fromChild);
    // The pointer left it. `intoChild`: for one of its own child windows.
    void left(CrossingMode mode, bool intoChild);
    // A mouse button went down or up, anywhere: while one is held its movements go to whoever
    // it was pressed in (the button's implicit grab), so the place seen may grow old unseen
    // until the next movement or crossing says it again.
    void buttonChanged() { now_ = {}; }
    // What the window system answered when asked; or nothing known, where an answer and the
    // events may have crossed.
    void answered(const PointerSeen& now) { now_ = now; }
    // A key went down now: its press is told the place as it is at this moment.
    void keyPressed() { atLastPress_ = now_; }
    // The window is another one from now on, or no longer followed: nothing is known of it.
    void forget();

    PointerSeen atLastPress() const { return atLastPress_; }

  private:
    PointerSeen now_;
    PointerSeen atLastPress_;
};

}  // namespace porog
