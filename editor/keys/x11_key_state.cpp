#include "x11_key_state.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "editor/pointer/pointer_path.h"

namespace porog {

namespace {

// A keymap as the code table needs it: names and the first levels of every group.
std::unique_ptr<Keymap> readKeymap(Display* display, unsigned device) {
    XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, device);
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

// XQueryPointer's answer: the pointer relative to a window, and which child of it holds it.
struct PointerReply {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned buttons = 0;
};

bool queryPointer(Display* display, Window window, PointerReply& reply) {
    return XQueryPointer(display, window, &reply.root, &reply.child, &reply.rootX, &reply.rootY,
                         &reply.x, &reply.y, &reply.buttons) != False;
}

// A new keymap (setxkbmap, a keyboard plugged in) or a changed mapping (xmodmap).
constexpr unsigned kKeymapChanges = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;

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
    // Buttons anywhere: while one is held, the window's movements may go to another connection.
    XISetMask(mask, XI_RawButtonPress);
    XISetMask(mask, XI_RawButtonRelease);
    XIEventMask eventMask{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
    XISelectEvents(display_, DefaultRootWindow(display_), &eventMask, 1);
    // Keyboards plugged in and taken out.
    unsigned char hierarchyMask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(hierarchyMask, XI_HierarchyChanged);
    XIEventMask hierarchy{XIAllDevices, static_cast<int>(sizeof(hierarchyMask)), hierarchyMask};
    XISelectEvents(display_, DefaultRootWindow(display_), &hierarchy, 1);
    // Each keyboard's own keymap notices. The core keyboard's are left alone: it announces a new
    // keyboard whenever another one is used, and a change that is real comes from the keyboards
    // themselves as well.
    int count = 0;
    if (XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count)) {
        for (int i = 0; i < count; ++i)
            if (devices[i].use == XISlaveKeyboard && devices[i].enabled)
                watchKeyboard(devices[i].deviceid);
        XIFreeDeviceInfo(devices);
    }
    if (const std::unique_ptr<Keymap> keymap = readKeymap(display_, XkbUseCoreKbd))
        coreCodes_ = codesOfKeymap(*keymap);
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

void X11KeyState::followPointerOver(std::uintptr_t window) {
    if (window == pointerWindow_) return;
    // A window given up is left as it is: it is gone by now (the toolkit made a new one), and
    // whatever it still sends is not looked at.
    pointer_.forget();
    pointerWindow_ = window;
    if (window != 0) {
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(mask, XI_Motion);
        XISetMask(mask, XI_Enter);
        XISetMask(mask, XI_Leave);
        XIEventMask selected{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
        XISelectEvents(display_, window, &selected, 1);
        // Where the pointer is as following begins, asked once; its movements and crossings keep
        // it from then on. The events that came while the answers were waited for are off the
        // socket already, and older than the answers: they are taken in first. A movement among
        // them may have crossed the answers, so the place is left to the next event then.
        const PointerSeen asked = askPointer(window);
        const int before = pointerEvents_;
        readEvents();
        pointer_.answered(pointerEvents_ == before ? asked : PointerSeen{});
    }
    XFlush(display_);
}

PointerSeen X11KeyState::askPointer(unsigned long window) {
    PointerReply reply;
    const bool over = pointerPathReaches(static_cast<std::uint32_t>(DefaultRootWindow(display_)),
                                         static_cast<std::uint32_t>(window),
                                         [&](std::uint32_t at) -> std::optional<std::uint32_t> {
                                             if (!queryPointer(display_, at, reply))
                                                 return std::nullopt;
                                             return static_cast<std::uint32_t>(reply.child);
                                         });
    if (!over) return {PointerPlace::Outside, 0, 0};
    constexpr unsigned kAnyButton =
        Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    if (!queryPointer(display_, window, reply) || (reply.buttons & kAnyButton) != 0) return {};
    return {PointerPlace::Inside, static_cast<double>(reply.x), static_cast<double>(reply.y)};
}

void X11KeyState::takePointerEvent(int type, const void* data) {
    ++pointerEvents_;
    if (type == XI_RawButtonPress || type == XI_RawButtonRelease) {
        pointer_.buttonChanged();
        return;
    }
    if (type == XI_Motion) {
        const auto* motion = static_cast<const XIDeviceEvent*>(data);
        if (motion->event == pointerWindow_) pointer_.moved(motion->event_x, motion->event_y);
        return;
    }
    const auto* crossing = static_cast<const XIEnterEvent*>(data);
    if (crossing->event != pointerWindow_) return;
    // The end of a grab crosses back to where the pointer is, as a movement would.
    const CrossingMode mode =
        crossing->mode == XINotifyGrab ? CrossingMode::Grab : CrossingMode::Normal;
    const bool child = crossing->detail == XINotifyInferior;
    if (type == XI_Enter)
        pointer_.entered(crossing->event_x, crossing->event_y, mode, child);
    else
        pointer_.left(mode, child);
}

void X11KeyState::watchKeyboard(int device) {
    XkbSelectEvents(display_, static_cast<unsigned>(device), kKeymapChanges, kKeymapChanges);
    readCodes(device);
}

const KeycodeCodes& X11KeyState::readCodes(int device) {
    ++keymapReads_;
    if (const std::unique_ptr<Keymap> keymap = readKeymap(display_, static_cast<unsigned>(device)))
        codes_.store(device, codesOfKeymap(*keymap));
    else
        codes_.forget(device);
    const KeycodeCodes* codes = codes_.current(device);
    return codes ? *codes : coreCodes_;
}

const KeycodeCodes& X11KeyState::codesOf(int device) {
    const KeycodeCodes* codes = codes_.current(device);
    return codes ? *codes : readCodes(device);
}

void X11KeyState::readEvents() {
    beginBatch();
    // Reading a keymap waits for the server's replies, and Xlib queues the events that arrive
    // meanwhile. The socket is empty then, so the notifier would not fire for them: the batch
    // ends only when Xlib holds no event and every keymap is current. Without a keymap read, what
    // reached the socket is all there is: whatever comes later makes the notifier fire again, so
    // the socket is asked once. One layout change brings several notices at once; each
    // keyboard's keymap is read again once, before the next key press that needs it or at the
    // end of the batch.
    for (;;) {
        const int reads = keymapReads_;
        XPending(display_);
        while (XQLength(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            takeEvent(event);
        }
        if (const int stale = codes_.firstStale(); stale != 0) readCodes(stale);
        if (keymapReads_ == reads) break;
    }
    endBatch();
}

void X11KeyState::takeEvent(XEvent& event) {
    if (event.type == xkbEventBase_) {
        // The core keyboard is not among the tables, so its notices change nothing.
        codes_.markStale(reinterpret_cast<const XkbAnyEvent&>(event).device);
        return;
    }
    XGenericEventCookie* cookie = &event.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != xiOpcode_ ||
        !XGetEventData(display_, cookie))
        return;
    if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
        // Only the keycode and the keyboard are looked at, and only to set or clear a bit of
        // the range.
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        const int keycode = raw->detail;
        if (keycode >= 0 && keycode < kKeycodes) {
            if (cookie->evtype == XI_RawKeyPress) {
                pointer_.keyPressed();
                pressKey(keycode, codesOf(raw->sourceid)[static_cast<std::size_t>(keycode)]);
            } else {
                releaseKey(keycode);
            }
        }
    } else if (cookie->evtype == XI_HierarchyChanged) {
        const auto* change = static_cast<const XIHierarchyEvent*>(cookie->data);
        for (int i = 0; i < change->num_info; ++i) {
            const XIHierarchyInfo& info = change->info[i];
            if (info.flags & (XISlaveRemoved | XIDeviceDisabled))
                codes_.forget(info.deviceid);
            else if ((info.flags & (XISlaveAdded | XIDeviceEnabled | XISlaveAttached)) &&
                     info.use == XISlaveKeyboard && info.enabled)
                watchKeyboard(info.deviceid);
        }
    } else {
        takePointerEvent(cookie->evtype, cookie->data);
    }
    XFreeEventData(display_, cookie);
}

}  // namespace porog
