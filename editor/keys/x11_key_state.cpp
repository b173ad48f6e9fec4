#include "x11_key_state.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>
// The XKB header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <QSocketNotifier>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <utility>

#include "editor/pointer/pointer_path.h"
#include "x11_input_requests.h"
#include "x11_key_replies.h"
#include "xcb_reply.h"

namespace porog {

namespace {

// An event's bytes: the 32 of every event and a word the connection adds (the full sequence
// number), then for an extension's generic event its length's words.
std::span<const std::uint8_t> eventBytes(const xcb_generic_event_t& event) {
    std::size_t size = sizeof(xcb_generic_event_t);
    if ((event.response_type & 0x7F) == XCB_GE_GENERIC)
        size += std::size_t{reinterpret_cast<const xcb_ge_generic_event_t&>(event).length} * 4;
    return {reinterpret_cast<const std::uint8_t*>(&event), size};
}

// The event as the given kind, if it is long enough to be one.
template <typename Event>
const Event* eventAs(std::span<const std::uint8_t> event) {
    return event.size() >= sizeof(Event) ? reinterpret_cast<const Event*>(event.data()) : nullptr;
}

double fromFixed(xcb_input_fp1616_t value) {
    return static_cast<double>(value) / 65536.0;
}

// A keymap as the code table needs it: names and the first levels of every group. The two
// questions go out together and are answered in one round trip.
std::unique_ptr<Keymap> readKeymap(xcb_connection_t* connection, xcb_xkb_device_spec_t device) {
    constexpr std::uint16_t kParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS;
    // The parts whole, so nothing of them is asked for by range.
    const xcb_xkb_get_map_cookie_t mapAsked =
        xcb_xkb_get_map(connection, device, kParts, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const xcb_xkb_get_names_cookie_t namesAsked =
        xcb_xkb_get_names(connection, device, XCB_XKB_NAME_DETAIL_KEY_NAMES);
    const ReplyPtr<xcb_xkb_get_map_reply_t> map(
        xcb_xkb_get_map_reply(connection, mapAsked, nullptr));
    const ReplyPtr<xcb_xkb_get_names_reply_t> names(
        xcb_xkb_get_names_reply(connection, namesAsked, nullptr));
    auto keymap = std::make_unique<Keymap>();
    if (!map || !readKeymapSyms(replyBytes(*map), *keymap)) return nullptr;
    // A keymap without key names still gives codes by its keysyms.
    if (names) readKeymapNames(replyBytes(*names), *keymap);
    return keymap;
}

// A new keymap (setxkbmap, a keyboard plugged in) or a changed mapping (xmodmap).
constexpr std::uint16_t kKeymapChanges =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
constexpr std::uint16_t kAllMapParts = 0xFF;

}  // namespace

std::unique_ptr<X11KeyState> X11KeyState::open() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    const auto fail = [connection] {
        xcb_disconnect(connection);
        return nullptr;
    };
    if (xcb_connection_has_error(connection)) return fail();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem <= 0) return fail();
    const std::uint32_t root = screens.data->root;
    xcb_prefetch_extension_data(connection, &inputExtension());
    xcb_prefetch_extension_data(connection, &xcb_xkb_id);
    const xcb_query_extension_reply_t* xi = xcb_get_extension_data(connection, &inputExtension());
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xi || !xi->present || !xkb || !xkb->present) return fail();
    // Raw events reach a root-window selection whatever grabs are active from XInput 2.1 on.
    const unsigned int versionAsked = askInputVersion(connection, 2, 2);
    const xcb_xkb_use_extension_cookie_t xkbAsked = xcb_xkb_use_extension(connection, 1, 0);
    const bool inputUsable = inputVersionAtLeast(connection, versionAsked, 2, 1);
    const ReplyPtr<xcb_xkb_use_extension_reply_t> xkbUsed(
        xcb_xkb_use_extension_reply(connection, xkbAsked, nullptr));
    if (!inputUsable || !xkbUsed || !xkbUsed->supported) return fail();
    return std::unique_ptr<X11KeyState>(
        new X11KeyState(connection, root, xi->major_opcode, xkb->first_event));
}

X11KeyState::X11KeyState(xcb_connection_t* connection, std::uint32_t root, int xiOpcode,
                         int xkbEventBase)
    : connection_(connection), root_(root), xiOpcode_(xiOpcode), xkbEventBase_(xkbEventBase) {
    // Buttons anywhere: while one is held, the window's movements may go to another connection.
    selectInputEvents(
        connection_, root_, XCB_INPUT_DEVICE_ALL_MASTER,
        XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE |
            XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE);
    // Keyboards plugged in and taken out.
    selectInputEvents(connection_, root_, XCB_INPUT_DEVICE_ALL, XCB_INPUT_XI_EVENT_MASK_HIERARCHY);
    // Each keyboard's own keymap notices. The core keyboard's are left alone: it announces a new
    // keyboard whenever another one is used, and a change that is real comes from the keyboards
    // themselves as well.
    for (const int device : queryEnabledKeyboards(connection_)) watchKeyboard(device);
    if (const std::unique_ptr<Keymap> keymap = readKeymap(connection_, XCB_XKB_ID_USE_CORE_KBD))
        coreCodes_ = codesOfKeymap(*keymap);
    xcb_flush(connection_);

    notifier_ =
        new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11KeyState::readEvents);
    readEvents();
}

X11KeyState::~X11KeyState() {
    // The notifier watches the connection's socket: it goes before the connection does.
    delete notifier_;
    xcb_disconnect(connection_);
}

void X11KeyState::followPointerOver(std::uintptr_t window) {
    if (window == pointerWindow_) return;
    // A window given up is left as it is: it is gone by now (the toolkit made a new one), and
    // whatever it still sends is not looked at.
    pointer_.forget();
    pointerWindow_ = static_cast<std::uint32_t>(window);
    if (window != 0) {
        selectInputEvents(connection_, pointerWindow_, XCB_INPUT_DEVICE_ALL_MASTER,
                          XCB_INPUT_XI_EVENT_MASK_MOTION | XCB_INPUT_XI_EVENT_MASK_ENTER |
                              XCB_INPUT_XI_EVENT_MASK_LEAVE);
        // Where the pointer is as following begins, asked once; its movements and crossings keep
        // it from then on. The events that came while the answers were waited for are off the
        // socket already, and older than the answers: they are taken in first. A movement among
        // them may have crossed the answers, so the place is left to the next event then.
        const PointerSeen asked = askPointer(pointerWindow_);
        const int before = pointerEvents_;
        readEvents();
        pointer_.answered(pointerEvents_ == before ? asked : PointerSeen{});
    }
    xcb_flush(connection_);
}

PointerSeen X11KeyState::askPointer(std::uint32_t window) {
    ReplyPtr<xcb_query_pointer_reply_t> reply;
    const auto ask = [&](std::uint32_t at) {
        reply.reset(
            xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, at), nullptr));
        return reply != nullptr && reply->same_screen;
    };
    const bool over =
        pointerPathReaches(root_, window, [&](std::uint32_t at) -> std::optional<std::uint32_t> {
            if (!ask(at)) return std::nullopt;
            return reply->child;
        });
    if (!over) return {PointerPlace::Outside, 0, 0};
    constexpr unsigned kAnyButton = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                    XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                    XCB_KEY_BUT_MASK_BUTTON_5;
    if (!ask(window) || (reply->mask & kAnyButton) != 0) return {};
    return {PointerPlace::Inside, static_cast<double>(reply->win_x),
            static_cast<double>(reply->win_y)};
}

void X11KeyState::takePointerEvent(EventBytes event, int type) {
    ++pointerEvents_;
    if (type == XCB_INPUT_RAW_BUTTON_PRESS || type == XCB_INPUT_RAW_BUTTON_RELEASE) {
        pointer_.buttonChanged();
        return;
    }
    if (type == XCB_INPUT_MOTION) {
        const auto* motion = eventAs<xcb_input_motion_event_t>(event);
        if (motion && motion->event == pointerWindow_)
            pointer_.moved(fromFixed(motion->event_x), fromFixed(motion->event_y));
        return;
    }
    const auto* crossing = eventAs<xcb_input_enter_event_t>(event);
    if (!crossing || crossing->event != pointerWindow_) return;
    // The end of a grab crosses back to where the pointer is, as a movement would.
    const CrossingMode mode =
        crossing->mode == XCB_INPUT_NOTIFY_MODE_GRAB ? CrossingMode::Grab : CrossingMode::Normal;
    const bool child = crossing->detail == XCB_INPUT_NOTIFY_DETAIL_INFERIOR;
    if (type == XCB_INPUT_ENTER)
        pointer_.entered(fromFixed(crossing->event_x), fromFixed(crossing->event_y), mode, child);
    else
        pointer_.left(mode, child);
}

void X11KeyState::watchKeyboard(int device) {
    const xcb_xkb_select_events_details_t none{};
    xcb_xkb_select_events_aux(connection_, static_cast<xcb_xkb_device_spec_t>(device),
                              kKeymapChanges, 0, kKeymapChanges, kAllMapParts, kAllMapParts, &none);
    readCodes(device);
}

const KeycodeCodes& X11KeyState::readCodes(int device) {
    ++keymapReads_;
    if (const std::unique_ptr<Keymap> keymap =
            readKeymap(connection_, static_cast<xcb_xkb_device_spec_t>(device)))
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
    // Reading a keymap waits for the server's replies, and the connection queues the events that
    // arrive meanwhile. The socket is empty then, so the notifier would not fire for them: the
    // batch ends only when no event is queued and every keymap is current. Without a keymap read,
    // what reached the socket is all there is: whatever comes later makes the notifier fire
    // again, so the socket is read once. One layout change brings several notices at once; each
    // keyboard's keymap is read again once, before the next key press that needs it or at the
    // end of the batch.
    for (;;) {
        const int reads = keymapReads_;
        for (xcb_generic_event_t* event = xcb_poll_for_event(connection_); event;
             event = xcb_poll_for_queued_event(connection_)) {
            takeEvent(eventBytes(*event));
            std::free(event);
        }
        if (const int stale = codes_.firstStale(); stale != 0) readCodes(stale);
        if (keymapReads_ == reads) break;
    }
    // A connection the server closed stays readable for ever: nothing more comes from it.
    if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);
    endBatch();
}

void X11KeyState::takeEvent(EventBytes event) {
    const auto* any = eventAs<xcb_generic_event_t>(event);
    const int type = any ? any->response_type & 0x7F : 0;
    if (type == xkbEventBase_) {
        // The core keyboard is not among the tables, so its notices change nothing. Every XKB
        // event names its keyboard in the same place.
        if (const auto* notice = eventAs<xcb_xkb_map_notify_event_t>(event))
            codes_.markStale(notice->deviceID);
        return;
    }
    if (type != XCB_GE_GENERIC) return;
    const auto* generic = eventAs<xcb_ge_generic_event_t>(event);
    if (generic && generic->extension == xiOpcode_) takeInputEvent(event, generic->event_type);
}

void X11KeyState::takeInputEvent(EventBytes event, int type) {
    if (type == XCB_INPUT_RAW_KEY_PRESS || type == XCB_INPUT_RAW_KEY_RELEASE) {
        // Only the keycode and the keyboard are looked at, and only to set or clear a bit of
        // the range.
        const auto* raw = eventAs<xcb_input_raw_key_press_event_t>(event);
        if (!raw || raw->detail >= static_cast<std::uint32_t>(kKeycodes)) return;
        const int keycode = static_cast<int>(raw->detail);
        if (type == XCB_INPUT_RAW_KEY_PRESS) {
            pointer_.keyPressed();
            pressKey(keycode, codesOf(raw->sourceid)[static_cast<std::size_t>(keycode)]);
        } else {
            releaseKey(keycode);
        }
    } else if (type == XCB_INPUT_HIERARCHY) {
        takeHierarchyChange(event);
    } else {
        takePointerEvent(event, type);
    }
}

void X11KeyState::takeHierarchyChange(EventBytes event) {
    const auto* change = eventAs<xcb_input_hierarchy_event_t>(event);
    if (!change) return;
    // As many of the changes as the event holds in full.
    const std::size_t held =
        (event.size() - sizeof(xcb_input_hierarchy_event_t)) / sizeof(xcb_input_hierarchy_info_t);
    const std::size_t count = std::min<std::size_t>(change->num_infos, held);
    const auto* infos = reinterpret_cast<const xcb_input_hierarchy_info_t*>(change + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const xcb_input_hierarchy_info_t& info = infos[i];
        if (info.flags &
            (XCB_INPUT_HIERARCHY_MASK_SLAVE_REMOVED | XCB_INPUT_HIERARCHY_MASK_DEVICE_DISABLED))
            codes_.forget(info.deviceid);
        else if ((info.flags &
                  (XCB_INPUT_HIERARCHY_MASK_SLAVE_ADDED | XCB_INPUT_HIERARCHY_MASK_DEVICE_ENABLED |
                   XCB_INPUT_HIERARCHY_MASK_SLAVE_ATTACHED)) &&
                 info.type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD && info.enabled)
            watchKeyboard(info.deviceid);
    }
}

}  // namespace porog
