#pragma once
// When to tick with a source that reads the system's key state when asked (Windows) but is also
// told by the system, through raw keyboard input, that a key moved. Each raw event is reduced at
// once to "a key moved": which key, and whether it went down or up, is never looked at. The scan
// still reads the system's key state, so its rules are those of the polled source.
//
// Until the first raw event comes, a slow safety poll runs, since on some systems, policies or
// emulators none ever does: a key seen down by a scan while not one raw event has come means
// none will, and the source then falls back to the polled source's every-interval ticks, saying
// so once on standard error. So does a failed registration. Once raw events have been seen to
// come, the safety poll stops and an idle program does not wake at all.

#include <iosfwd>
#include <memory>

#include "key_state.h"

namespace porog {

class RawInputKeyState : public KeyState {
  public:
    // The safety poll's interval while no raw event has come yet: ten scans a second.
    static constexpr int kSafetyPollMilliseconds = 100;

    // `polled` answers the queries; `notices` takes the one-line notice of a fallback.
    RawInputKeyState(std::unique_ptr<KeyState> polled, std::ostream& notices);

    // Notifying while registered and not fallen back; polled otherwise, and also before the
    // registration, which needs the program's window.
    KeySourceKind kind() const override {
        return listening() ? KeySourceKind::Notifying : KeySourceKind::Polled;
    }
    void setKeyEventListener(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }
    bool query(int code) override;
    // While listening: a key moved since the last query, or the last scan found one (it may
    // still be down). Otherwise every scan must ask.
    bool anyKeyActive() const override { return !listening() || moved_ || foundInScan_; }

    // The system accepted the registration for raw keyboard input, or refused it.
    void registered(bool accepted);
    // A raw keyboard event came.
    void keyMoved();
    // The safety poll is due; it runs only while safetyPollWanted() is true.
    void safetyPollDue();
    bool safetyPollWanted() const { return listening() && !rawEventSeen_; }
    bool fellBack() const { return stage_ == Stage::FellBack; }

  protected:
    // A state change the platform glue follows (the safety poll's timer); called after the
    // listener's tick.
    virtual void stageChanged() {}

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
    // A scan found a key down while no raw event had yet come; its raw event may still be on
    // its way, so the fallback waits for the next safety poll.
    bool keyWithoutRawEvent_ = false;
};

}  // namespace porog
