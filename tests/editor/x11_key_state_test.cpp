// The system-wide X11 key source on a private Xvfb, fed by another client through XTest, as the
// keys of a real keyboard reach it. No window system integration runs in this program, so the
// event loop serves the source alone.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "editor/keys/x11_key_state.h"
#include "xvfb_key_sources.h"

// Last: the X headers define macros that Qt's and GoogleTest's headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace porog {
namespace {

using testing::activeCodes;
using testing::server;
using testing::waitUntil;
using Clock = std::chrono::steady_clock;

// Lets everything sent so far reach the source's connection, then lets the source read it all in
// one go.
void deliverAsOneBatch() {
    XSync(server->display(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
}

// A keycode the keymap leaves empty, for another client to remap again and again.
int spareKeycode() {
    Display* display = server->display();
    int low = 0;
    int high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perKeycode = 0;
    KeySym* syms =
        XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perKeycode);
    int spare = 0;
    for (int keycode = high; keycode >= low && spare == 0; --keycode) {
        bool empty = true;
        for (int i = 0; i < perKeycode; ++i)
            empty = empty && syms[(keycode - low) * perKeycode + i] == NoSymbol;
        if (empty) spare = keycode;
    }
    XFree(syms);
    return spare;
}

class X11KeyStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server->setLayout("us"));
        source = X11KeyState::open();
        ASSERT_NE(source, nullptr);
        source->setKeyEventListener([this] { ++notices; });
        n = server->keycodeOf("AB06");
        a = server->keycodeOf("AC01");
        ASSERT_NE(n, 0);
        ASSERT_NE(a, 0);
    }
    void TearDown() override {
        source.reset();
        server->setLayout("us");
    }
    std::unique_ptr<X11KeyState> source;
    int notices = 0;
    int n = 0;
    int a = 0;
};

TEST_F(X11KeyStateTest, KeyEventsReadTogetherAreOneNoticeAndEachCounts) {
    server->sendKey(a, true);
    server->sendKey(a, false);
    server->sendKey(n, true);
    deliverAsOneBatch();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(activeCodes(*source), (std::vector<int>{'A', kKeyN}));
    EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyN});  // still down
    server->sendKey(n, false);
    deliverAsOneBatch();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(activeCodes(*source), std::vector<int>{});
}

TEST_F(X11KeyStateTest, AMappingChangeAtTheEndOfABatchHoldsForTheNextPress) {
    server->sendKey(n, true);
    server->remapKey(a, XK_l);
    deliverAsOneBatch();  // the batch ends with the mapping change
    EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyN});
    server->sendKey(n, false);
    server->tapKey(a);
    deliverAsOneBatch();
    EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyL});
    server->remapKey(a, XK_a);
}

TEST_F(X11KeyStateTest, AMappingChangeAndAPressInOneBatchCountTheNewLetter) {
    server->remapKey(a, XK_l);
    server->tapKey(a);
    deliverAsOneBatch();
    EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyL});
    server->remapKey(a, XK_a);
}

// A server of its own, where no key was pressed yet: the first press makes the XTest keyboard
// the one in use, and the core keyboard announces a new keymap for it. That keyboard's own table
// was read at the start and still holds; a real change of the keymap is still followed.
TEST(X11KeyStateFirstPressTest, ANewActiveKeyboardIsNoKeymapChange) {
    const std::string sharedDisplay = std::getenv("DISPLAY");
    {
        e2e::XServer fresh;
        const std::unique_ptr<X11KeyState> source = X11KeyState::open();
        ASSERT_NE(source, nullptr);
        const int n = fresh.keycodeOf("AB06");
        const int reads = source->keymapReads();
        const auto deliver = [&] {
            XSync(fresh.display(), False);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QCoreApplication::processEvents();
        };
        fresh.sendKey(n, true);
        deliver();
        EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyN});
        EXPECT_EQ(source->keymapReads(), reads);
        fresh.sendKey(n, false);
        deliver();
        ASSERT_TRUE(fresh.setLayout("fr"));
        deliver();
        EXPECT_GT(source->keymapReads(), reads);
        const int reread = source->keymapReads();
        fresh.tapKey(fresh.keycodeOf("AB06"));
        fresh.tapKey(fresh.keycodeOf("AC01"));  // Q under the French layout
        deliver();
        EXPECT_EQ(activeCodes(*source), (std::vector<int>{kKeyN, 'Q'}));
        EXPECT_EQ(source->keymapReads(), reread);
    }
    setenv("DISPLAY", sharedDisplay.c_str(), 1);
}

// Another client remaps a spare key just before each press, at random short delays. A press the
// source leaves unread is seen only when some later event reaches its connection, so the test
// sends nothing more until it is seen: every press and every release is seen, and within 40 ms.
// A loaded machine may hold the reading process back once in a while: that is no event left
// unread, which is never seen at all, so a few late ones are let pass and shown.
TEST_F(X11KeyStateTest, EveryPressJustAfterAMappingChangeIsSeenAtOnce) {
    constexpr int kRounds = 300;
    constexpr auto kSeenWithin = std::chrono::milliseconds(40);
    constexpr auto kLeftUnread = std::chrono::seconds(1);
    const int spare = spareKeycode();
    ASSERT_NE(spare, 0);
    std::minstd_rand random(15);
    std::uniform_int_distribution<int> delayMicroseconds(0, 400);
    // Each key event waited for: seen within the time, seen later, or not seen at all.
    int unread = 0;
    std::vector<double> lateMilliseconds;
    const auto waitForEvent = [&](const std::function<bool()>& seen) {
        std::optional<Clock::time_point> seenAt;
        waitUntil(
            [&] {
                if (seen()) seenAt = Clock::now();
                return seenAt.has_value();
            },
            kLeftUnread);
        return seenAt;
    };
    const auto count = [&](std::optional<Clock::time_point> seenAt, Clock::time_point sent) {
        if (!seenAt)
            ++unread;
        else if (*seenAt - sent > kSeenWithin)
            lateMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(*seenAt - sent).count());
    };
    for (int round = 0; round < kRounds; ++round) {
        const int delay = delayMicroseconds(random);
        const KeySym sym = round % 2 ? XK_F20 : XK_F21;
        std::atomic<Clock::time_point> sent{};
        std::thread sender([&] {
            Display* display = server->display();
            KeySym mapped = sym;
            XChangeKeyboardMapping(display, spare, 1, &mapped, 1);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            sent = Clock::now();
            XTestFakeKeyEvent(display, static_cast<unsigned>(n), True, CurrentTime);
            XFlush(display);
        });
        // The source reads its connection meanwhile: the mapping change first, then the press.
        const std::optional<Clock::time_point> pressSeen =
            waitForEvent([&] { return source->anyKeyActive(); });
        sender.join();
        count(pressSeen, sent.load());
        EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyN}) << round;
        const auto released = Clock::now();
        server->sendKey(n, false);
        count(waitForEvent([&] { return !source->anyKeyActive(); }), released);
    }
    EXPECT_EQ(unread, 0) << "key events of " << 2 * kRounds << " never seen";
    constexpr std::size_t kLateAllowed = 2 * kRounds / 100;
    EXPECT_LE(lateMilliseconds.size(), kLateAllowed)
        << "key events seen late, in ms: " << ::testing::PrintToString(lateMilliseconds);
    if (!lateMilliseconds.empty())
        std::printf("seen late, in ms: %s\n", ::testing::PrintToString(lateMilliseconds).c_str());
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(server->display(), spare, 1, &none, 1);
    XSync(server->display(), False);
}

// The pointer over a window of the test's own, followed on the source's connection: each key
// press is told where the pointer was at that moment, in the window's pixels, even when later
// movements are read in the same batch; off the window, under another window or after a mouse
// button, it is told so.
class X11PointerTest : public X11KeyStateTest {
  protected:
    void SetUp() override {
        X11KeyStateTest::SetUp();
        Display* display = server->display();
        moveTo(5, 5);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 100, 100, 300, 200, 0, 0,
                                     0xffffff);
        XSync(display, False);  // the window exists before the source's connection names it
        source->followPointerOver(window);
        XMapRaised(display, window);
        deliverAsOneBatch();
    }
    void TearDown() override {
        if (cover) XDestroyWindow(server->display(), cover);
        XDestroyWindow(server->display(), window);
        XSync(server->display(), False);
        X11KeyStateTest::TearDown();
    }
    void moveTo(int x, int y) const {
        XTestFakeMotionEvent(server->display(), -1, x, y, CurrentTime);
        XFlush(server->display());
    }
    PointerSeen seenAtPress() {
        server->tapKey(n);
        deliverAsOneBatch();
        activeCodes(*source);
        return source->pointerAtLastPress();
    }
    Window window = 0;
    Window cover = 0;
};

TEST_F(X11PointerTest, APressIsToldThePlaceItHappenedAt) {
    moveTo(150, 160);
    EXPECT_EQ(seenAtPress(), (PointerSeen{PointerPlace::Inside, 50, 60}));
    // Entering, moving, pressing and moving on, all read at once.
    moveTo(10, 10);
    moveTo(170, 180);
    server->sendKey(n, true);
    moveTo(390, 290);
    server->sendKey(n, false);
    deliverAsOneBatch();
    EXPECT_EQ(source->pointerAtLastPress(), (PointerSeen{PointerPlace::Inside, 70, 80}));
}

TEST_F(X11PointerTest, OffTheWindowOrUnderAnotherOneIsOutside) {
    moveTo(150, 160);
    ASSERT_EQ(seenAtPress().place, PointerPlace::Inside);
    moveTo(450, 160);
    EXPECT_EQ(seenAtPress().place, PointerPlace::Outside);
    moveTo(150, 160);
    ASSERT_EQ(seenAtPress().place, PointerPlace::Inside);
    // Another client's window mapped over the pointer, which does not move.
    Display* display = server->display();
    cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 120, 120, 100, 100, 0, 0, 0);
    XMapRaised(display, cover);
    EXPECT_EQ(seenAtPress().place, PointerPlace::Outside);
    XUnmapWindow(display, cover);
    EXPECT_EQ(seenAtPress(), (PointerSeen{PointerPlace::Inside, 50, 60}));
    XUnmapWindow(display, window);
    EXPECT_EQ(seenAtPress().place, PointerPlace::Outside);
}

// The pointer already over the window when following begins, and not moved since.
TEST_F(X11PointerTest, FollowingBeginsWhereThePointerIs) {
    moveTo(150, 160);
    deliverAsOneBatch();
    source->followPointerOver(0);
    source->followPointerOver(window);
    EXPECT_EQ(seenAtPress(), (PointerSeen{PointerPlace::Inside, 50, 60}));
    source->followPointerOver(0);
    moveTo(10, 10);
    deliverAsOneBatch();
    source->followPointerOver(window);
    EXPECT_EQ(seenAtPress().place, PointerPlace::Outside);
}

// While a button is held its movements may go to another client alone: the place is unknown
// from the press of the button to the next movement seen.
TEST_F(X11PointerTest, AMouseButtonLeavesThePlaceUnknownUntilTheNextMovement) {
    moveTo(150, 160);
    ASSERT_EQ(seenAtPress().place, PointerPlace::Inside);
    XTestFakeButtonEvent(server->display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(server->display(), 1, False, CurrentTime);
    EXPECT_EQ(seenAtPress().place, PointerPlace::Unknown);
    moveTo(151, 160);
    EXPECT_EQ(seenAtPress(), (PointerSeen{PointerPlace::Inside, 51, 60}));
}

}  // namespace
}  // namespace porog

int main(int argc, char** argv) {
    XInitThreads();  // the tests send from a thread of their own, on a connection of its own
    porog::e2e::XServer xServer;
    porog::testing::server = &xServer;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
