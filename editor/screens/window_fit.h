#pragma once
// How big the window is on a screen: the whole surface with the status line below it where the
// screen's available area has room for them, otherwise what fits, the surface scrolling inside.
// Plain numbers, so that every case can be tried without a display.

namespace porog {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Below this the view would show too little of the surface to work in; a screen with less room
// gets a window this big, and the window system shows what it can of it.
inline constexpr PixelSize kSmallestSurfaceView{200, 150};

struct WindowFit {
    PixelSize client;            // the window's client area: the surface's view and the status line
    bool horizontalBar = false;  // the view scrolls sideways
    bool verticalBar = false;    // and up and down
    bool whole() const { return !horizontalBar && !verticalBar; }
    friend bool operator==(const WindowFit&, const WindowFit&) = default;
};

// `room`: the screen's available area less the window's frame; `bars`: the width a vertical
// scroll bar takes and the height a horizontal one takes. A bar along one side narrows the view
// the other way, so it can call for the other bar too.
WindowFit fitWindow(PixelSize surface, int statusHeight, PixelSize room, PixelSize bars);

// Where a window's frame goes so that it lies inside the area: moved no further than it must,
// and with its top-left corner in the area where it is larger than the area.
PixelRect keepInside(PixelRect frame, PixelRect area);

}  // namespace porog
