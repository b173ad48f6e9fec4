// The real program under a window manager (openbox) on a 1366 × 768 Xvfb: the window fits inside
// the frame the manager puts around it, and N typed while it is minimised goes by the last place
// the pointer had over the surface.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "x_session.h"

// After GoogleTest, whose names Xlib's macros would otherwise replace.
#include <X11/Xlib.h>

namespace porog::e2e {
namespace {

const Pixel kSurface{240, 240, 240};
const Pixel kCell{191, 205, 219};

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 768;

class WindowManagerE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<XServer>(
            false, std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24");
        manager = std::make_unique<WindowManager>(*server);
        ASSERT_TRUE(manager->running()) << "openbox did not start";
        program = std::make_unique<Program>(*server);
        ASSERT_TRUE(program->started()) << "the window Form1 never appeared";
    }
    void TearDown() override {
        program.reset();
        manager.reset();
        server.reset();
    }
    bool viewable() const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(server->display(), program->window(), &attributes) != 0 &&
               attributes.map_state == IsViewable;
    }
    bool insideTheScreen() const {
        const Program::Area area = program->area();
        return area.x >= 0 && area.y >= 0 && area.x + area.width <= kScreenWidth &&
               area.y + area.height <= kScreenHeight;
    }
    bool cellAt(int x, int y) const { return program->pixel(x + 12, y + 12) == kCell; }

    std::unique_ptr<XServer> server;
    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<Program> program;
};

// The frame's size is known only once the manager has framed the window; the window then fits
// again, and its status line stays on the screen.
TEST_F(WindowManagerE2eTest, TheWholeWindowFitsTheScreenInsideItsFrame) {
    EXPECT_TRUE(waitFor([&] { return insideTheScreen() && program->area().y > 0; }))
        << "the client area is " << program->area().width << "x" << program->area().height
        << " at y = " << program->area().y << " on a screen " << kScreenHeight << " high";
    // No room is left unused below it either.
    EXPECT_GT(program->area().y + program->area().height, kScreenHeight - 20);
}

TEST_F(WindowManagerE2eTest, NWhileTheWindowIsMinimisedGoesByTheLastPlaceOverTheSurface) {
    ASSERT_TRUE(waitFor([&] { return insideTheScreen(); }));
    program->findOrigin();
    program->moveTo(110, 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the movement reaches it
    const std::string window = std::to_string(program->window());
    xdotool({"windowminimize", window});
    ASSERT_TRUE(waitFor([&] { return !viewable(); })) << "the window was not minimised";
    program->moveTo(550, 450);
    xdotool({"key", "n"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool({"windowactivate", window});
    // The manager puts the window back in its place over several steps.
    ASSERT_TRUE(waitFor([&] { return viewable() && insideTheScreen(); }))
        << "the window was not restored";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program->findOrigin();
    EXPECT_TRUE(waitFor([&] { return cellAt(110, 500); }));
    EXPECT_EQ(program->pixel(550 + 12, 450 + 12), kSurface);
}

}  // namespace
}  // namespace porog::e2e
