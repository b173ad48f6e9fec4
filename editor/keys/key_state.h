#pragma once
// The key state the tick polls, by virtual-key code: down now, or pressed since the last query.
// Sources: the system-wide X11 state, the program's own key events, a script in tests.

#include <array>
#include <cstdint>
#include <functional>

#include "editor/pointer/pointer_crossings.h"

namespace porog {

inline constexpr int kFirstScannedKey = 32;
inline constexpr int kLastScannedKey = 128;
inline constexpr int kKeyN = 78;
inline constexpr int kKeyL = 76;

// How the tick learns that keys moved.
enum class KeySourceKind {
    Polled,     // answers only when asked: the tick must ask at every interval
    Notifying,  // takes in every key press and release as an event and says so at once
};

class KeyState {
  public:
    virtual ~KeyState() = default;
    virtual KeySourceKind kind() const = 0;
    // A notifying source calls the listener after each key event it takes in, or once after each
    // batch of them; a polled one never.
    virtual void setKeyEventListener(std::function<void()>) {}
    // True where the listener is called straight from an event loop, once per batch of key
    // events, so that it may run the tick there and then; false where it may be called from
    // inside another event's handling. The loop may be a nested one (the weight prompt's, a
    // field's context menu): the handler that opened it is still waiting for it to end.
    virtual bool notifiesBetweenEvents() const { return false; }
    // True for the system's key state, which learns of keys apart from the window's own events: a
    // key may be seen before pointer movements still queued for the window.
    virtual bool runsAheadOfWindowEvents() const { return false; }
    // Down now or pressed since the previous query of this code; the query clears the latter.
    virtual bool query(int code) = 0;
    // False only when no scanned key is down and none was pressed since its last query, so
    // every query would answer false and change nothing.
    virtual bool anyKeyActive() const { return true; }
    // A notifying source that may not hear of every release: after this many milliseconds with
    // no key event a tick is due all the same; 0 when it needs none.
    virtual int rescanAfterMilliseconds() const { return 0; }
    // A source that reads the window system's input in order (X11) can follow the pointer over
    // one window as well: its crossings and movements, from the same stream as the keys. The id
    // is the window system's (0: none).
    virtual void followPointerOver(std::uintptr_t) {}
    // The pointer over that window as it was when the last key went down; Unknown where the
    // source does not follow it.
    virtual PointerSeen pointerAtLastPress() const { return {}; }
    // Down now, the latch aside, as the source knows without a new query: from its key events, or
    // from its last answer for this code; false where it cannot tell.
    virtual bool isDown(int) const { return false; }
};

// The "down now / pressed since the last query" latch, for sources that learn of key presses and
// releases as events and answer queries from their own table. Only these bits of the scanned
// range are kept, and which physical key holds a code down, so that its release frees it.
class LatchedKeyState : public KeyState {
  public:
    static constexpr int kPhysicalKeys = 256;  // X keycodes; XKB keycodes of a PC keyboard

    KeySourceKind kind() const override { return KeySourceKind::Notifying; }
    void setKeyEventListener(std::function<void()> listener) override {
        listener_ = std::move(listener);
    }

    void press(int code);
    void release(int code);
    // A physical key went down as `code`; its release frees that same code, whatever modifiers,
    // layout or keymap changed in between.
    void pressKey(int physical, int code);
    void releaseKey(int physical);
    // The program lost the keyboard: no release will come for the keys down now.
    void releaseAll();

    bool query(int code) override;
    bool anyKeyActive() const override { return active_ > 0; }
    bool isDown(int code) const override { return inRange(code) && down_[code]; }

  protected:
    // While a batch of key events is taken in, the listener waits; it is called once at the end
    // if any key event came.
    void beginBatch() { batching_ = true; }
    void endBatch();

  private:
    static constexpr int kCodes = kLastScannedKey + 1;
    static bool inRange(int code) { return code >= 0 && code < kCodes; }
    static bool isPhysical(int key) { return key > 0 && key < kPhysicalKeys; }
    bool active(int code) const { return down_[code] || pressedSince_[code]; }
    void recount(int code, bool wasActive);
    // Calls the listener now, or marks the batch so that it is called at its end.
    void notifyKeyEvent() {
        if (batching_)
            takenInBatch_ = true;
        else if (listener_)
            listener_();
    }

    bool down_[kCodes] = {};
    bool pressedSince_[kCodes] = {};
    int active_ = 0;                                    // codes that are down or latched
    std::array<std::uint8_t, kPhysicalKeys> heldAs_{};  // physical key -> code it holds, 0 if up
    int downCount_ = 0;                                 // codes down now
    std::function<void()> listener_;
    bool batching_ = false;
    bool takenInBatch_ = false;
};

}  // namespace porog
