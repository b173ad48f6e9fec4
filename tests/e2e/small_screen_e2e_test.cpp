// The real program on Xvfb screens smaller than its window, driven with xdotool: the window fits
// the screen, the surface scrolls with the wheel, and cells placed in the scrolled surface land
// where the pointer is. A change of the screen's size while it runs refits the window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "x_session.h"

namespace porog::e2e {
namespace {

const Pixel kSurface{240, 240, 240};
const Pixel kCell{191, 205, 219};
const Pixel kLinkBox{255, 255, 128};
const Pixel kLine{0, 0, 0};

constexpr int kSurfaceWidth = 940;
constexpr int kStatusHeight = 20;
constexpr int kWholeHeight = 831;

struct Screen {
    int width;
    int height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.width << "x" << screen.height;
}

class SmallScreenE2eTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        const Screen& screen = GetParam();
        server = std::make_unique<XServer>(
            false, std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24");
        program = std::make_unique<Program>(*server);
        ASSERT_TRUE(program->started()) << "the window Form1 never appeared";
    }
    void TearDown() override {
        program.reset();
        server.reset();
    }
    bool showsCellAt(int x, int y) const {
        return waitFor([&] { return program->pixel(x + 12, y + 12) == kCell; });
    }

    std::unique_ptr<XServer> server;
    std::unique_ptr<Program> program;
};

TEST_P(SmallScreenE2eTest, TheWindowFitsAndCellsLandWhereTheyArePlacedInTheScrolledSurface) {
    const Screen& screen = GetParam();
    const Program::Area area = program->area();
    EXPECT_GE(area.x, 0);
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.x + area.width, screen.width);
    EXPECT_LE(area.y + area.height, screen.height);
    // It takes the screen's height and is wide enough for the whole width of the surface.
    EXPECT_EQ(area.height, screen.height);
    EXPECT_GT(area.width, kSurfaceWidth);
    EXPECT_LT(area.width, kSurfaceWidth + 40);

    // The wheel over the bare surface scrolls it to its end: the buttons at its top go out of
    // sight.
    program->moveTo(400, 300);
    xdotool({"click", "--repeat", "40", "--delay", "5", "5"});
    ASSERT_TRUE(waitFor([&] { return program->pixel(130, 20) == kSurface; }))
        << "the surface did not scroll";

    // Near the surface's bottom-right corner, a right press: the cell shows under the pointer.
    const int viewBottom = area.height - kStatusHeight;
    const int x = area.width - 60;
    const int y = viewBottom - 50;
    program->moveTo(x, y);
    xdotool({"click", "3"});
    EXPECT_TRUE(showsCellAt(x, y));
    EXPECT_EQ(program->pixel(x - 5, y - 5), kSurface);

    // N at another point of the scrolled surface, then L: the second cell under the pointer and
    // the line between the two.
    const int x2 = 200;
    program->moveTo(x2, y);
    xdotool({"key", "n"});
    EXPECT_TRUE(showsCellAt(x2, y));
    xdotool({"key", "l"});
    EXPECT_TRUE(waitFor([&] { return program->pixel((x + x2) / 2 + 12, y + 12) == kLinkBox; }));
    EXPECT_EQ(program->pixel(x2 + 60, y + 12), kLine);

    // The wheel over a cell scrolls too: a notch up, and the first cell goes down out of its
    // place.
    program->moveTo(x + 12, y + 12);
    xdotool({"click", "4"});
    EXPECT_TRUE(waitFor([&] { return program->pixel(x + 12, y + 12) == kSurface; }))
        << "the wheel over a cell did not scroll";
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenE2eTest,
                         ::testing::Values(Screen{1366, 768}, Screen{1024, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

class ScreenSizeE2eTest : public SmallScreenE2eTest {};

TEST_P(ScreenSizeE2eTest, TheWindowFollowsANewScreenSize) {
    ASSERT_EQ(program->area().height, kWholeHeight);
    ASSERT_TRUE(server->setScreenSize(1024, 600));
    EXPECT_TRUE(waitFor([&] {
        const Program::Area area = program->area();
        return area.y >= 0 && area.y + area.height <= 600 && area.height == 600;
    })) << "the window is "
        << program->area().height << " high on a screen 600 high";
    ASSERT_TRUE(server->setScreenSize(1280, 1024));
    EXPECT_TRUE(waitFor([&] {
        const Program::Area area = program->area();
        return area.width == kSurfaceWidth && area.height == kWholeHeight;
    })) << "the window is "
        << program->area().width << "x" << program->area().height;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeE2eTest, ::testing::Values(Screen{1280, 1024}),
                         [](const auto&) { return std::string("from1280x1024"); });

// Scaled twice over, the window system counts two pixels for each of the program's: N still
// places the cell where the pointer is.
TEST(ScaledE2eTest, NPlacesTheCellUnderThePointerAtScaleTwo) {
    XServer server(false, "2000x1800x24");
    setenv("QT_SCALE_FACTOR", "2", 1);
    Program program(server);
    unsetenv("QT_SCALE_FACTOR");
    ASSERT_TRUE(program.started()) << "the window Form1 never appeared";
    // In the screen's pixels: the cell's corner goes to (200, 300) of the surface. The pointer
    // moves over the window first, as a user's would, so that its movements are followed.
    program.moveTo(1000, 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program.moveTo(400, 600);
    xdotool({"key", "n"});
    EXPECT_TRUE(waitFor([&] { return program.pixel(440, 640) == kCell; }));
    EXPECT_EQ(program.pixel(390, 590), kSurface);
}

}  // namespace
}  // namespace porog::e2e
