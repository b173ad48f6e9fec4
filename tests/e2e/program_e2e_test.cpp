// The real program on a private Xvfb, driven from outside with xdotool like a user would.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "x_session.h"

namespace porog::e2e {
namespace {

const Pixel kSurface{240, 240, 240};
const Pixel kCell{191, 205, 219};
const Pixel kLinkBox{255, 255, 128};
const Pixel kLine{0, 0, 0};

XServer* server = nullptr;

class XEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { server = new XServer(); }
    void TearDown() override {
        delete server;
        server = nullptr;
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new XEnvironment);

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void start() {
        program = std::make_unique<Program>(*server);
        ASSERT_TRUE(program->started()) << "the window Form1 never appeared";
        // Park the pointer on the bare surface, away from where the tests work.
        program->moveTo(900, 780);
    }
    void TearDown() override { program.reset(); }

    // A cell placed with its corner at (x, y) shows its colour well inside, away from its text.
    bool cellAt(int x, int y) const { return program->pixel(x + 20, y + 20) == kCell; }
    bool surfaceAt(int x, int y) const { return program->pixel(x + 20, y + 20) == kSurface; }
    bool showsCell(int x, int y) const {
        return waitFor([&] { return cellAt(x, y); });
    }
    void key(const char* name) const { xdotool({"key", name}); }

    std::unique_ptr<Program> program;
};

TEST_F(ProgramTest, NPlacesACellWhereThePointerIs) {
    program->moveTo(400, 300);
    key("n");
    EXPECT_TRUE(showsCell(400, 300));
    EXPECT_TRUE(surfaceAt(500, 300));
}

TEST_F(ProgramTest, HoldingNPlacesOneCell) {
    program->moveTo(200, 300);
    xdotool({"keydown", "n"});
    ASSERT_TRUE(showsCell(200, 300));
    // Still held: moving the pointer on must not place another cell there.
    program->moveTo(500, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xdotool({"keyup", "n"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(surfaceAt(500, 300));
    // Released, the next press counts again.
    key("n");
    EXPECT_TRUE(showsCell(500, 300));
}

TEST_F(ProgramTest, LLinksTheLastTwoCells) {
    program->moveTo(200, 400);
    key("n");
    program->moveTo(600, 400);
    key("n");
    ASSERT_TRUE(showsCell(600, 400));
    key("l");
    // Centres (212.5, 412.5) and (612.5, 412.5): the link box lies on (412.5, 412.5).
    EXPECT_TRUE(waitFor([&] { return program->pixel(412, 412) == kLinkBox; }));
    EXPECT_EQ(program->pixel(300, 412), kLine);
    EXPECT_EQ(program->pixel(520, 412), kLine);
}

TEST_F(ProgramTest, NWorksWhileAnotherWindowHasTheFocus) {
    ASSERT_TRUE(server->focusOwnWindow());
    program->moveTo(300, 500);
    key("n");
    EXPECT_TRUE(showsCell(300, 500));
    server->destroyOwnWindow();
}

// Another client's window lies over the surface and has the focus; the pointer moved onto it
// from the bare surface. N typed there places the cell where the pointer last was over the
// surface, not under that window.
TEST_F(ProgramTest, NTypedIntoAWindowOverTheSurfaceGoesByTheLastPlaceOverIt) {
    program->moveTo(110, 500);
    ASSERT_TRUE(waitFor([&] { return surfaceAt(110, 500); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the movement reaches it
    ASSERT_TRUE(server->focusOwnWindow(program->x0() + 500, program->y0() + 400, 200, 150));
    program->moveTo(550, 450);
    key("n");
    EXPECT_TRUE(showsCell(110, 500));
    server->destroyOwnWindow();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(waitFor([&] { return surfaceAt(550, 450); }));
}

// The status line is Form1's, below the surface: the pointer there is over the window but not
// over the surface, so N goes by the last place over the surface.
TEST_F(ProgramTest, NWithThePointerOnTheStatusLineGoesByTheLastPlaceOverTheSurface) {
    program->moveTo(300, 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the movement reaches it
    program->moveTo(300, 821);
    key("n");
    EXPECT_TRUE(showsCell(300, 500));
}

TEST_F(ProgramTest, MouseClicksPlaceLinkAndRemove) {
    program->moveTo(200, 600);
    xdotool({"click", "3"});
    program->moveTo(500, 600);
    xdotool({"click", "3"});
    ASSERT_TRUE(showsCell(500, 600));
    program->moveTo(212, 612);
    xdotool({"click", "1"});
    program->moveTo(512, 612);
    xdotool({"click", "1"});
    EXPECT_TRUE(waitFor([&] { return program->pixel(362, 612) == kLinkBox; }));
    EXPECT_EQ(program->pixel(300, 612), kLine);
    // A real double-click removes the cell; its first press only chooses a source.
    program->moveTo(212, 612);
    xdotool({"click", "--repeat", "2", "--delay", "40", "1"});
    EXPECT_TRUE(waitFor([&] { return surfaceAt(200, 600); }));
    // No link of the cell to itself: its box would cover the old centre, above the line.
    EXPECT_EQ(program->pixel(212, 606), kSurface);
    // The removed box went to the corner; the next right press reuses it.
    program->moveTo(700, 600);
    xdotool({"click", "3"});
    EXPECT_TRUE(showsCell(700, 600));
}

// N and L are the physical keys, whatever the layouts make of them. The keys are sent by keycode,
// as a keyboard sends them.
class LayoutTest : public ProgramTest {
  protected:
    void SetUp() override {
        n = server->keycodeOf("AB06");
        l = server->keycodeOf("AC09");
        ASSERT_NE(n, 0);
        ASSERT_NE(l, 0);
    }
    void TearDown() override {
        ProgramTest::TearDown();
        server->setLayout("us");
    }
    void startUnder(const char* layouts, int group = 0) {
        ASSERT_TRUE(server->setLayout(layouts, group)) << layouts;
        start();
    }
    bool rightPressPlacesACellAt(int x, int y) {
        program->moveTo(x, y);
        xdotool({"click", "3"});
        return showsCell(x, y);
    }
    // Key events reach the program on a connection of their own, pointer movement (and the
    // program's own reading of a new keymap, which can take a while) on the window's: so that a
    // key comes after them, a cell placed by a right press and removed by a double-click shows
    // that the program is past the movement.
    bool pointAt(int x, int y) {
        if (!rightPressPlacesACellAt(x, y)) return false;
        xdotool({"click", "--repeat", "2", "--delay", "40", "1"});
        return waitFor([&] { return surfaceAt(x, y); });
    }
    bool nPlacesACellAt(int x, int y) {
        if (!pointAt(x, y)) return false;
        server->tapKey(n);
        return showsCell(x, y);
    }
    // L with the last two cells at (200, y) and (600, y): the link box on (412, y + 12).
    bool linkBoxShownAt(int y) {
        return waitFor([&] { return program->pixel(412, y + 12) == kLinkBox; }) &&
               program->pixel(300, y + 12) == kLine;
    }

    int n = 0;
    int l = 0;
};

TEST_F(LayoutTest, NAndLWorkUnderARussianLayoutSetBeforeTheStart) {
    startUnder("ru");
    EXPECT_TRUE(nPlacesACellAt(400, 200));
    ASSERT_TRUE(rightPressPlacesACellAt(200, 300));
    ASSERT_TRUE(rightPressPlacesACellAt(600, 300));
    server->tapKey(l);
    EXPECT_TRUE(linkBoxShownAt(300));
}

TEST_F(LayoutTest, NWorksAfterTheLayoutChangesFromUsToRussian) {
    startUnder("us");
    ASSERT_TRUE(nPlacesACellAt(200, 300));
    ASSERT_TRUE(server->setLayout("ru"));
    EXPECT_TRUE(nPlacesACellAt(500, 300));
}

TEST_F(LayoutTest, NWorksWithTheRussianGroupOfUsAndRussianActive) {
    startUnder("us,ru", 1);
    EXPECT_TRUE(nPlacesACellAt(300, 400));
}

TEST_F(LayoutTest, AKeyRemappedWhileRunningCountsAsItsNewLetter) {
    startUnder("us");
    const int a = server->keycodeOf("AC01");
    server->remapKey(a, XK_l);
    ASSERT_TRUE(rightPressPlacesACellAt(200, 400));
    ASSERT_TRUE(rightPressPlacesACellAt(600, 400));
    server->tapKey(a);
    EXPECT_TRUE(linkBoxShownAt(400));
}

}  // namespace
}  // namespace porog::e2e
