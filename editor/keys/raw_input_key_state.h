#pragma once
// When to tick with a source that reads the system's key state when asked (Windows) but is also
// told by the system, through raw keyboard input, that a key moved. Each raw event is reduced at
// once to "a key moved": which key, and whether it went down or up, is never looked at. The scan
// still reads the system's key state, so its rules are those of the polled source.
//
// The system sends a key's raw event before the key's own message to the window that has the
// focus. Should key presses reach the program's windows while not one raw event has come, none
// will (some systems, policies and emulators send none): the source then falls back to the
// polled source's every-interval ticks, and says so once. So it does when the registration
// fails.
//
// A release's raw event can be missed: the system's own modal loops (dragging or sizing a window,
// the system menu) and the secure desktop (the lock screen, an elevation prompt) take input past
// the program. A key the scan last found down would then stay the held key, and its next press
// would count for nothing. So the program scans again when such a loop ends, when it is activated
// again and when the session is unlocked; and, as the last guard, slowly (every
// kHeldRescanMilliseconds) for as long as the last scan found a key down. While no key is down
// nothing is polled: under Wine each scan costs a score of round trips to the Wine server.

#include <iosfwd>
#include <memory>

#include "key_state.h"

namespace porog {

class RawInputKeyState : public KeyState {
  public:
    // Key presses at the program's windows with no raw event ever, after which none will come.
    // The first alone is not enough: its raw event might have been read after it.
    static constexpr int kKeyPressesWithoutRawInput = 2;
    // The slow rescan while a key is down: about ten scans a second, only then.
    static constexpr int kHeldRescanMilliseconds = 100;

    // `polled` answers the queries; `notices` takes the one-line notice of a fallback.
    RawInputKeyState(std::unique_ptr<KeyState> polled, std::ostream& notices);

    // Notifying while registered and not fallen back; polled otherwise, and also before the
    // registration, which needs the program's window.
    KeySourceKind kind() const override {
        return listening() ? KeySourceKind::Notifying : KeySourceKind::Polled;
    }
    bool runsAheadOfWindowEvents() const override { return true; }
    void setKeyEventListener(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }
    bool query(int code) override;
    // While listening: a key moved since the last query, or the last scan found one (it may
    // still be down). Otherwise every scan must ask.
    bool anyKeyActive() const override { return !listening() || moved_ || foundInScan_; }
    // While listening and the last scan found a key: its release may never be told.
    int rescanAfterMilliseconds() const override {
        return listening() && foundInScan_ ? kHeldRescanMilliseconds : 0;
    }
    // As the system last answered: a key still down needs no tick until its raw event comes, one
    // that counted from its latch alone needs one more scan to be found up.
    bool isDown(int code) const override { return polled_->isDown(code); }

    // The system accepted the registration for raw keyboard input, or refused it.
    void registered(bool accepted);
    // A raw keyboard event came.
    void keyMoved();
    // Raw events may have been missed until now (a modal loop ended, the program was activated
    // again, the session was unlocked): one scan reads the keys as they are.
    void inputMayHaveBeenMissed();
    // A key press reached one of the program's windows as a window message.
    void windowKeyPressed();
    bool fellBack() const { return stage_ == Stage::FellBack; }

  private:
    enum class Stage { Unregistered, Listening, FellBack };
    bool listening() const { return stage_ == Stage::Listening; }
    void fallBack(const char* why);
    void wake() {
        if (listener_) listener_();
    }

    std::unique_ptr<KeyState> polled_;
    std::ostream& notices_;
    std::function<void()> listener_;
    Stage stage_ = Stage::Unregistered;
    bool moved_ = false;
    bool foundInScan_ = false;  // a query of the current or last scan answered true
    bool rawEventSeen_ = false;
    int keyPressesWithoutRawInput_ = 0;
};

}  // namespace porog
