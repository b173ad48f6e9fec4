// The floor for key to effect: the least an X client can do between a key press and a cell on the
// screen. A window "Form1" where each raw key press fills a cell-coloured square at the pointer's
// last place, both read through XInput 2 on the one connection, flushed at once. key_latency
// measures it as it measures the program:
//
//   POROG_PROGRAM=build/bin/xlib_key_floor build/bin/key_latency

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace {

void select(Display* display, Window window, int event) {
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, event);
    XIEventMask events{XIAllMasterDevices, static_cast<int>(sizeof(mask)), mask};
    XISelectEvents(display, window, &events, 1);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    int xiOpcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &xiOpcode, &firstEvent, &firstError) ||
        XIQueryVersion(display, &major, &minor) != Success)
        return 1;
    // The surface's colour, so that the harness sees the window come up.
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 940, 831, 0, 0, 0xf0f0f0);
    XStoreName(display, window, "Form1");
    select(display, DefaultRootWindow(display), XI_RawKeyPress);
    select(display, window, XI_Motion);
    XMapWindow(display, window);
    GC cell = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, cell, (191UL << 16) | (205UL << 8) | 219UL);
    int x = 0;
    int y = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != xiOpcode ||
            !XGetEventData(display, cookie))
            continue;
        if (cookie->evtype == XI_Motion) {
            const auto* motion = static_cast<const XIDeviceEvent*>(cookie->data);
            x = static_cast<int>(motion->event_x);
            y = static_cast<int>(motion->event_y);
        } else if (cookie->evtype == XI_RawKeyPress) {
            XFillRectangle(display, window, cell, x, y, 25, 25);
            XFlush(display);
        }
        XFreeEventData(display, cookie);
    }
}
