// The system-wide X11 key source on a private Xvfb, fed by another client through XTest, as the
// keys of a real keyboard reach it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "editor/keys/app_key_events.h"
#include "editor/keys/x11_key_state.h"
#include "x_session.h"

// Last: the X headers define macros that Qt's and GoogleTest's headers use as names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef KeyPress  // QEvent's names here
#undef KeyRelease

namespace porog {
namespace {

using Clock = std::chrono::steady_clock;

e2e::XServer* server = nullptr;

// The codes a scan would find now (the query also clears what was only latched).
std::vector<int> activeCodes(KeyState& keys) {
    std::vector<int> codes;
    for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code)
        if (keys.query(code)) codes.push_back(code);
    return codes;
}

// Lets everything sent so far reach the source's connection, then lets the source read it all in
// one go.
void deliverAsOneBatch() {
    XSync(server->display(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCoreApplication::processEvents();
}

// Runs the event loop until the condition holds or the time is up, sleeping while nothing comes
// (a spinning wait would take the processor from the X server it waits for).
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(timeout);
    while (!condition() && timer.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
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

// Another client remaps a spare key just before each press, at random short delays: every press
// is seen within 40 ms, and every release too.
TEST_F(X11KeyStateTest, EveryPressJustAfterAMappingChangeIsSeenAtOnce) {
    constexpr int kRounds = 300;
    constexpr auto kSeenWithin = std::chrono::milliseconds(40);
    const int spare = spareKeycode();
    ASSERT_NE(spare, 0);
    std::minstd_rand random(15);
    std::uniform_int_distribution<int> delayMicroseconds(0, 400);
    int missedPresses = 0;
    int missedReleases = 0;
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
            XTestFakeKeyEvent(display, static_cast<unsigned>(n), True, CurrentTime);
            XFlush(display);
            sent = Clock::now();
        });
        std::optional<Clock::time_point> seenAt;
        waitUntil(
            [&] {
                if (source->anyKeyActive()) seenAt = Clock::now();
                return seenAt.has_value();
            },
            kSeenWithin * 2);
        sender.join();
        const bool pressSeen = seenAt && *seenAt - sent.load() <= kSeenWithin;
        missedPresses += pressSeen ? 0 : 1;
        if (pressSeen) {
            EXPECT_EQ(activeCodes(*source), std::vector<int>{kKeyN}) << round;
        }
        server->sendKey(n, false);
        const auto released = Clock::now();
        const bool releaseSeen = waitUntil([&] { return !source->anyKeyActive(); }, kSeenWithin);
        if (pressSeen && !(releaseSeen && Clock::now() - released <= kSeenWithin)) ++missedReleases;
        // Whatever was late, the next round begins with no key down or latched.
        waitUntil([&] { return activeCodes(*source).empty(); }, std::chrono::seconds(1));
    }
    EXPECT_EQ(missedPresses, 0) << "of " << kRounds;
    EXPECT_EQ(missedReleases, 0) << "of " << kRounds;
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(server->display(), spare, 1, &none, 1);
    XSync(server->display(), False);
}

// Both sources at once, fed the same real key events: the X11 source on its own connection, the
// in-window source through a window of this application that has the keyboard focus.
class BothSourcesTest : public ::testing::Test, public QObject {
  protected:
    void SetUp() override {
        window.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::instance()->installEventFilter(this);
        marker = server->keycodeOf("KP0");
        ASSERT_NE(marker, 0);
    }
    void TearDown() override {
        QCoreApplication::instance()->removeEventFilter(this);
        server->setLayout("us");
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            static_cast<int>(static_cast<QKeyEvent*>(event)->nativeScanCode()) == marker)
            markerReleased = true;
        return false;
    }
    // The codes a keystroke of the key gives in each source: the key, then a marker key whose
    // code is known, so that once both have the marker they have the key too.
    struct Codes {
        std::vector<int> x11, inWindow;
    };
    Codes codesOfKey(X11KeyState& x11, AppKeyEvents& inWindow, int keycode) {
        markerReleased = false;
        server->tapKey(keycode);
        server->tapKey(marker);
        waitUntil([&] { return markerReleased && x11.anyKeyActive(); }, std::chrono::seconds(2));
        const auto withoutMarker = [](std::vector<int> codes) {
            std::erase(codes, kMarkerCode);
            return codes;
        };
        return {withoutMarker(activeCodes(x11)), withoutMarker(activeCodes(inWindow))};
    }

    static constexpr int kMarkerCode = 96;  // the keypad's 0, wherever the layouts put letters
    QWidget window;
    int marker = 0;
    bool markerReleased = false;
};

TEST_F(BothSourcesTest, EveryKeyGivesTheSameCodeInBothUnderEveryLayout) {
    struct Layout {
        const char* layouts;
        int group;
        const char* nKey;  // the XKB names of the keys that must give N and L
        const char* lKey;
    };
    const Layout layouts[] = {
        {"us", 0, "AB06", "AC09"},          {"de", 0, "AB06", "AC09"},
        {"fr", 0, "AB06", "AC09"},          {"us(dvorak)", 0, "AC09", "AD10"},
        {"us(colemak)", 0, "AC07", "AD07"}, {"ru", 0, "AB06", "AC09"},
        {"us,ru", 0, "AB06", "AC09"},       {"us,ru", 1, "AB06", "AC09"},
    };
    for (const Layout& layout : layouts) {
        const std::string name =
            std::string(layout.layouts) + " group " + std::to_string(layout.group);
        ASSERT_TRUE(server->setLayout(layout.layouts, layout.group)) << name;
        std::unique_ptr<X11KeyState> x11 = X11KeyState::open();
        ASSERT_NE(x11, nullptr);
        AppKeyEvents inWindow;
        std::map<int, int> keyOfX11Code;
        std::map<int, int> keyOfInWindowCode;
        int low = 0;
        int high = 0;
        XDisplayKeycodes(server->display(), &low, &high);
        for (int keycode = low; keycode <= high; ++keycode) {
            if (keycode == marker) continue;
            const Codes codes = codesOfKey(*x11, inWindow, keycode);
            EXPECT_EQ(codes.inWindow, codes.x11) << name << ", keycode " << keycode;
            ASSERT_LE(codes.x11.size(), 1U) << name << ", keycode " << keycode;
            if (!codes.x11.empty()) keyOfX11Code[codes.x11.front()] = keycode;
            if (!codes.inWindow.empty()) keyOfInWindowCode[codes.inWindow.front()] = keycode;
        }
        EXPECT_EQ(keyOfX11Code[kKeyN], server->keycodeOf(layout.nKey)) << name;
        EXPECT_EQ(keyOfX11Code[kKeyL], server->keycodeOf(layout.lKey)) << name;
        EXPECT_EQ(keyOfInWindowCode[kKeyN], server->keycodeOf(layout.nKey)) << name;
        EXPECT_EQ(keyOfInWindowCode[kKeyL], server->keycodeOf(layout.lKey)) << name;
    }
}

}  // namespace
}  // namespace porog

int main(int argc, char** argv) {
    XInitThreads();
    // The server first: it sets DISPLAY and the xcb platform for the application.
    porog::e2e::XServer xServer;
    porog::server = &xServer;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
