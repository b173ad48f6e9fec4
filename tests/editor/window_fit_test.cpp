// Which size the window takes for which room: the whole window where it fits, otherwise the
// room, with a scroll bar for each direction the surface does not fit in.

#include "editor/screens/window_fit.h"

#include <gtest/gtest.h>

namespace porog {
namespace {

constexpr PixelSize kSurface{940, 811};
constexpr int kStatus = 20;
constexpr PixelSize kBars{16, 16};

struct FitCase {
    PixelSize room;
    PixelSize bars;
    WindowFit fit;
};

TEST(WindowFit, TakesTheWholeWindowWhereItFitsAndTheRoomWhereItDoesNot) {
    for (const FitCase& c : {
             // Room to spare, and exactly enough room.
             FitCase{{1920, 1080}, kBars, {{940, 831}, false, false}},
             FitCase{{940, 831}, kBars, {{940, 831}, false, false}},
             // Too low: up and down only, the window one bar wider than the surface.
             FitCase{{1366, 768}, kBars, {{956, 768}, false, true}},
             FitCase{{1093, 614}, kBars, {{956, 614}, false, true}},
             FitCase{{956, 830}, kBars, {{956, 830}, false, true}},
             // Too low, and not wide enough for the bar beside the surface: both ways.
             FitCase{{955, 600}, kBars, {{955, 600}, true, true}},
             FitCase{{945, 820}, kBars, {{945, 820}, true, true}},
             // Too narrow: sideways only, the window one bar higher.
             FitCase{{930, 1000}, kBars, {{930, 847}, true, false}},
             FitCase{{800, 847}, kBars, {{800, 847}, true, false}},
             // Too narrow, and not high enough for the bar below the surface: both ways.
             FitCase{{800, 846}, kBars, {{800, 846}, true, true}},
             FitCase{{640, 480}, kBars, {{640, 480}, true, true}},
             // Scroll bars that lie over the view take no room.
             FitCase{{1024, 600}, {0, 0}, {{940, 600}, false, true}},
             // Less room than the smallest view, or none at all: the smallest view.
             FitCase{{100, 50}, kBars, {{216, 186}, true, true}},
             FitCase{{0, 0}, kBars, {{216, 186}, true, true}},
             FitCase{{-500, -20}, kBars, {{216, 186}, true, true}},
             FitCase{{100, 2000}, kBars, {{200, 847}, true, false}},
         }) {
        EXPECT_EQ(fitWindow(kSurface, kStatus, c.room, c.bars), c.fit)
            << "room " << c.room.width << " x " << c.room.height;
    }
}

struct PlaceCase {
    PixelRect frame;
    PixelRect area;
    PixelRect placed;
};

TEST(WindowFit, AFrameIsMovedIntoTheAreaNoFurtherThanItMust) {
    const PixelRect panelBelowTheTop{0, 30, 1366, 738};
    for (const PlaceCase& c : {
             // Inside already: stays.
             PlaceCase{{100, 40, 956, 600}, panelBelowTheTop, {100, 40, 956, 600}},
             // Out at the bottom and the right: moved back just enough.
             PlaceCase{{500, 200, 956, 600}, panelBelowTheTop, {410, 168, 956, 600}},
             // Above the area and left of the screen: moved down and right.
             PlaceCase{{-50, 0, 956, 600}, panelBelowTheTop, {0, 30, 956, 600}},
             // As large as the area or larger: its corner at the area's.
             PlaceCase{{300, 300, 956, 738}, panelBelowTheTop, {300, 30, 956, 738}},
             PlaceCase{{300, 300, 1400, 800}, panelBelowTheTop, {0, 30, 1400, 800}},
             // An area of a second screen, right of the first.
             PlaceCase{{1300, 10, 640, 480}, {1366, 0, 1024, 600}, {1366, 10, 640, 480}},
         }) {
        EXPECT_EQ(keepInside(c.frame, c.area), c.placed)
            << "frame " << c.frame.left << "," << c.frame.top;
    }
}

}  // namespace
}  // namespace porog
