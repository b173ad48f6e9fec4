#pragma once
// The key state the tick polls, by virtual-key code: down now, or pressed since the last query.
// Sources: the system-wide X11 state, the program's own key events, a script in tests.

namespace porog {

inline constexpr int kFirstScannedKey = 32;
inline constexpr int kLastScannedKey = 128;
inline constexpr int kKeyN = 78;
inline constexpr int kKeyL = 76;

class KeyState {
  public:
    virtual ~KeyState() = default;
    // Down now or pressed since the previous query of this code; the query clears the latter.
    virtual bool query(int code) = 0;
    // False only when no scanned key is down and none was pressed since its last query, so
    // every query would answer false and change nothing.
    virtual bool anyKeyActive() const { return true; }
};

// The "down now / pressed since the last query" latch, for sources that learn of key presses and
// releases as events and answer queries from their own table.
class LatchedKeyState : public KeyState {
  public:
    void press(int code);
    void release(int code);
    bool query(int code) override;
    bool anyKeyActive() const override { return active_ > 0; }

  private:
    static constexpr int kCodes = kLastScannedKey + 1;
    bool inRange(int code) const { return code >= 0 && code < kCodes; }
    bool active(int code) const { return down_[code] || pressedSince_[code]; }
    void recount(int code, bool wasActive);

    bool down_[kCodes] = {};
    bool pressedSince_[kCodes] = {};
    int active_ = 0;  // codes that are down or latched
};

}  // namespace porog
