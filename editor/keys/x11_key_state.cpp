#include "x11_key_state.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <QSocketNotifier>

#include "virtual_keys.h"

namespace porog {

std::unique_ptr<X11KeyState> X11KeyState::open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    // Raw events reach a root-window selection whatever grabs are active from XInput 2.1 on.
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError) ||
        XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11KeyState>(new X11KeyState(display, opcode));
}

X11KeyState::X11KeyState(Display* display, int opcode) : display_(display), xiOpcode_(opcode) {
    for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code) {
        const unsigned long keysym = keysymOfVirtualKey(code);
        if (keysym == 0) continue;
        const KeyCode keycode = XKeysymToKeycode(display_, keysym);
        if (keycode != 0) codeOfKeycode_[keycode] = static_cast<std::uint8_t>(code);
    }

    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask eventMask{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &eventMask, 1);
    XFlush(display_);

    notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11KeyState::readEvents);
    readEvents();
}

X11KeyState::~X11KeyState() {
    XCloseDisplay(display_);
}

void X11KeyState::readEvents() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != xiOpcode_ ||
            !XGetEventData(display_, cookie))
            continue;
        if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
            if (raw->detail >= 0 && raw->detail < static_cast<int>(codeOfKeycode_.size())) {
                const int code = codeOfKeycode_[static_cast<std::size_t>(raw->detail)];
                if (code != 0) {
                    if (cookie->evtype == XI_RawKeyPress)
                        press(code);
                    else
                        release(code);
                }
            }
        }
        XFreeEventData(display_, cookie);
    }
}

}  // namespace porog
