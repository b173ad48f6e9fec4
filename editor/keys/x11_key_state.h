#pragma once
// The system-wide key state under X11: raw key events of every device, selected on the root
// window through XInput 2 and kept in a local table. Nothing is asked of the X server per tick,
// so an idle program costs nothing here; keys reach it whichever window has the focus.
//
// These events carry every key typed anywhere on the display. Each one is reduced at once to
// the down and latched bits of the scanned range; nothing else of it is kept, logged or shown.

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>

#include "device_key_codes.h"
#include "key_state.h"
#include "keymap_codes.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace porog {

class X11KeyState final : public QObject, public LatchedKeyState {
  public:
    // Nothing when there is no X display or it lacks XInput 2.1 or XKB.
    static std::unique_ptr<X11KeyState> open();
    ~X11KeyState() override;
    // Key events are read by a socket notifier, straight from the event loop.
    bool notifiesBetweenEvents() const override { return true; }
    bool runsAheadOfWindowEvents() const override { return true; }

    // Selects the window's pointer crossings and movements on this connection (see KeyState).
    void followPointerOver(std::uintptr_t window) override;
    PointerSeen pointerAtLastPress() const override { return pointer_.atLastPress(); }

    // How often a keyboard's keymap was read, for the tests and benchmarks.
    int keymapReads() const { return keymapReads_; }

  private:
    X11KeyState(xcb_connection_t* connection, std::uint32_t root, int xiOpcode, int xkbEventBase);
    // Everything that reached the connection, as one batch.
    void readEvents();
    // An event's bytes as the connection hands them over.
    using EventBytes = std::span<const std::uint8_t>;
    void takeEvent(EventBytes event);
    void takeInputEvent(EventBytes event, int type);
    void takePointerEvent(EventBytes event, int type);
    void takeHierarchyChange(EventBytes event);
    // Where the pointer is over the window, asked of the server (a few round trips).
    PointerSeen askPointer(std::uint32_t window);
    // Keymap notices and current tables of a keyboard that is there now.
    void watchKeyboard(int device);
    // Reads a keyboard's keymap again; the server tells when its mapping or layouts change.
    const KeycodeCodes& readCodes(int device);
    const KeycodeCodes& codesOf(int device);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    int xiOpcode_;
    int xkbEventBase_;
    DeviceKeyCodes codes_;
    // For a key whose keyboard's own keymap cannot be read: the core keyboard's.
    KeycodeCodes coreCodes_{};
    int keymapReads_ = 0;
    std::uint32_t pointerWindow_ = 0;
    PointerCrossings pointer_;
    int pointerEvents_ = 0;  // pointer events taken in so far
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace porog
