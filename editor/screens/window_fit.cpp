/*
 * Decides a window's client size and its scroll bars in one pass over plain sizes, and moves a
 * frame back into an area.
 */
#include "window_fit.h"

#include <algorithm>

namespace porog {

WindowFit fitWindow(PixelSize surface, int statusHeight, PixelSize room, PixelSize bars) {
    const PixelSize whole{surface.width, surface.height + statusHeight};
    WindowFit fit;
    // Two rounds settle it: a bar only ever adds to what the other direction needs.
    for (int round = 0; round < 2; ++round) {
        // With an 800 by 600 surface, a status line of 20, bars of 16 and a room of 810 by 610,
        // the first round finds the height short (610 < 620); the second then finds 810 < 816 and
        // adds the horizontal bar.
        fit.horizontalBar = room.width < whole.width + (fit.verticalBar ? bars.width : 0);
        fit.verticalBar = room.height < whole.height + (fit.horizontalBar ? bars.height : 0);
    }
    const PixelSize needed{whole.width + (fit.verticalBar ? bars.width : 0),
                           whole.height + (fit.horizontalBar ? bars.height : 0)};
    const PixelSize smallest{
        kSmallestSurfaceView.width + (fit.verticalBar ? bars.width : 0),
        kSmallestSurfaceView.height + statusHeight + (fit.horizontalBar ? bars.height : 0)};
    fit.client.width = fit.horizontalBar ? std::max(room.width, smallest.width) : needed.width;
    fit.client.height = fit.verticalBar ? std::max(room.height, smallest.height) : needed.height;
    return fit;
}

PixelRect keepInside(PixelRect frame, PixelRect area) {
    const auto place = [](int start, int length, int areaStart, int areaLength) {
        // Besides pinning an oversized frame to the area's start, this keeps the bounds below in
        // order, which std::clamp requires.
        if (length >= areaLength) return areaStart;
        return std::clamp(start, areaStart, areaStart + areaLength - length);
    };
    frame.left = place(frame.left, frame.width, area.left, area.width);
    frame.top = place(frame.top, frame.height, area.top, area.height);
    return frame;
}

}  // namespace porog
