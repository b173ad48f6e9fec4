#include "x11_key_state.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <QSocketNotifier>
#include <algorithm>
#include <utility>

namespace porog {

namespace {

// The keymap as the code table needs it: names and the first levels of every group.
std::unique_ptr<Keymap> readKeymap(Display* display) {
    XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb) return nullptr;
    auto keymap = std::make_unique<Keymap>();
    const bool named =
        XkbGetNames(display, XkbKeyNamesMask, xkb) == Success && xkb->names && xkb->names->keys;
    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code && keycode < kKeycodes;
         ++keycode) {
        KeymapKey& key = (*keymap)[static_cast<std::size_t>(keycode)];
        if (named) std::copy_n(xkb->names->keys[keycode].name, key.name.size(), key.name.begin());
        const int groups = std::min<int>(XkbKeyNumGroups(xkb, keycode), kKeymapGroups);
        for (int group = 0; group < groups; ++group) {
            const int levels = std::min<int>(XkbKeyGroupWidth(xkb, keycode, group), kKeymapLevels);
            for (int level = 0; level < levels; ++level)
                key.keysyms[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)] =
                    XkbKeySymEntry(xkb, keycode, level, group);
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
    return keymap;
}

}  // namespace

std::unique_ptr<X11KeyState> X11KeyState::open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    int xiOpcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    // Raw events reach a root-window selection whatever grabs are active from XInput 2.1 on.
    int major = 2;
    int minor = 2;
    int xkbOpcode = 0;
    int xkbEventBase = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XQueryExtension(display, "XInputExtension", &xiOpcode, &firstEvent, &firstError) ||
        XIQueryVersion(display, &major, &minor) != Success || (major == 2 && minor < 1) ||
        !XkbQueryExtension(display, &xkbOpcode, &xkbEventBase, &firstError, &xkbMajor, &xkbMinor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::unique_ptr<X11KeyState>(new X11KeyState(display, xiOpcode, xkbEventBase));
}

X11KeyState::X11KeyState(Display* display, int xiOpcode, int xkbEventBase)
    : display_(display), xiOpcode_(xiOpcode), xkbEventBase_(xkbEventBase) {
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask eventMask{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &eventMask, 1);
    // A new keymap (setxkbmap, a keyboard plugged in) or a changed mapping (xmodmap).
    constexpr unsigned kKeymapChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
    XkbSelectEvents(display_, XkbUseCoreKbd, kKeymapChanges, kKeymapChanges);
    rebuildCodes();
    XFlush(display_);

    notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11KeyState::readEvents);
    readEvents();
}

X11KeyState::~X11KeyState() {
    // The notifier watches the connection's socket: it goes before the connection does.
    delete notifier_;
    XCloseDisplay(display_);
}

void X11KeyState::rebuildCodes() {
    if (const std::unique_ptr<Keymap> keymap = readKeymap(display_))
        codeOfKeycode_ = codesOfKeymap(*keymap);
}

void X11KeyState::readEvents() {
    // One layout change brings several notices at once; the keymap is read again once, before
    // the next key press that needs it or at the end of the batch.
    bool keymapStale = false;
    beginBatch();
    // Reading the keymap waits for the server's replies, and Xlib queues the events that arrive
    // meanwhile. The socket is empty then, so the notifier would not fire for them: the batch
    // ends only when Xlib holds no event and the keymap is current.
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            takeEvent(event, keymapStale);
        }
        if (!std::exchange(keymapStale, false)) break;
        rebuildCodes();
    }
    endBatch();
}

void X11KeyState::takeEvent(XEvent& event, bool& keymapStale) {
    if (event.type == xkbEventBase_ ||
        (event.type == MappingNotify && event.xmapping.request == MappingKeyboard)) {
        keymapStale = true;
        return;
    }
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xiOpcode_ ||
        !XGetEventData(display_, cookie))
        return;
    if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
        // Only the keycode is looked at, and only to set or clear a bit of the range.
        const int keycode = static_cast<const XIRawEvent*>(cookie->data)->detail;
        if (keycode >= 0 && keycode < kKeycodes) {
            if (cookie->evtype == XI_RawKeyPress) {
                if (std::exchange(keymapStale, false)) rebuildCodes();
                pressKey(keycode, codeOfKeycode_[static_cast<std::size_t>(keycode)]);
            } else {
                releaseKey(keycode);
            }
        }
    }
    XFreeEventData(display_, cookie);
}

}  // namespace porog
