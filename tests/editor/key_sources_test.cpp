// Both key sources at once on a private Xvfb, fed the same real key events through XTest, under
// the layouts users have: they must give every key the same code.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/keys/app_key_events.h"
#include "editor/keys/x11_key_state.h"
#include "xvfb_key_sources.h"

// Last: the X headers define macros that Qt's and GoogleTest's headers use as names.
#include <X11/Xlib.h>
#undef KeyPress  // QEvent's names here
#undef KeyRelease

namespace porog {
namespace {

using testing::activeCodes;
using testing::server;
using testing::waitUntil;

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
    // The server first: it sets DISPLAY and the xcb platform for the application.
    porog::e2e::XServer xServer;
    porog::testing::server = &xServer;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
