// Ticks brought by raw keyboard input, over a key state read when asked: the scan's rules stay
// those of the polled source, the idle program has nothing pending, and the source falls back to
// every-interval ticks when the registration fails or keys reach the window with no raw event.

#include <gtest/gtest.h>

#include <QTest>
#include <sstream>

#include "async_keys.h"
#include "editor/keys/raw_input_key_state.h"
#include "editor/keys/scripted_key_state.h"
#include "editor/keys/windows_key_state.h"
#include "editor/tick.h"
#include "placed_cells.h"
#include "recording_surface.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::AsyncKeys;
using testing::placedCells;
using testing::RecordingSurface;

// The system's key state as Windows answers it, read through the program's own Windows key
// state. A raw event is sent after each move, as the system sends one per press and release.
struct RawTicks : ::testing::Test {
    NetworkState state;
    RecordingSurface surface;
    std::ostringstream notices;
    AsyncKeys systemKeys;
    AsyncKeys* system = &systemKeys;
    std::unique_ptr<RawInputKeyState> keys;
    int wakes = 0;

    void SetUp() override {
        keys = std::make_unique<RawInputKeyState>(
            std::make_unique<WindowsKeyState>(AsyncKeys::read), notices);
        keys->setKeyEventListener([this] { ++wakes; });
        TrackPointer(state, 100, 200);  // a cell at (0, 0) would count as free
    }
    // Every wake brings one tick, then ticks follow while one is pending or the source is
    // polled, as Form1 schedules them; at most `limit` of them.
    int runTicks(int limit = 100) {
        int ran = 0;
        for (; ran < limit &&
               (wakes > 0 || keys->kind() == KeySourceKind::Polled || TickPending(state, *keys));
             ++ran) {
            wakes = 0;
            RunTick(state, surface, *keys);
        }
        return ran;
    }
    // Nothing due: no tick until a key event, not even a slow rescan.
    bool idle() const { return settled() && keys->rescanAfterMilliseconds() == 0; }
    // No tick due at once.
    bool settled() const {
        return keys->kind() == KeySourceKind::Notifying && !TickPending(state, *keys);
    }
    // Timer1 reaching the rescan delay with no key event in between.
    void rescan() {
        ASSERT_TRUE(settled());
        ASSERT_EQ(keys->rescanAfterMilliseconds(), RawInputKeyState::kHeldRescanMilliseconds);
        RunTick(state, surface, *keys);
        runTicks();
    }
    void press(int code) {
        system->press(code);
        keys->keyMoved();
    }
    void release(int code) {
        system->release(code);
        keys->keyMoved();
    }
};

TEST_F(RawTicks, PolledBeforeTheRegistrationAndIdleAfterItsFirstScan) {
    EXPECT_EQ(keys->kind(), KeySourceKind::Polled);
    EXPECT_TRUE(keys->anyKeyActive());
    keys->registered(true);
    EXPECT_EQ(keys->kind(), KeySourceKind::Notifying);
    EXPECT_EQ(wakes, 1);  // the keys may have moved before: one scan reads them
    EXPECT_EQ(runTicks(), 1);
    EXPECT_TRUE(idle());
    EXPECT_EQ(notices.str(), "");
}

TEST_F(RawTicks, ARawEventBringsTheTickThatRunsTheKeyAndAHeldKeyCountsOnce) {
    keys->registered(true);
    runTicks();
    press(kKeyN);
    EXPECT_EQ(wakes, 1);  // the raw event brings the tick
    runTicks(1);
    EXPECT_EQ(placedCells(state), 1);
    // The system repeats a held key's raw event; each brings a tick that finds it held. In
    // between only the slow rescan runs, and finds it held too.
    for (int repeat = 0; repeat < 5; ++repeat) {
        keys->keyMoved();
        runTicks(3);
        rescan();
    }
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_TRUE(settled());
    release(kKeyN);
    runTicks();
    EXPECT_TRUE(idle());
    EXPECT_EQ(state.editor.lastKey, 0);
    press(kKeyN);
    runTicks(1);
    EXPECT_EQ(placedCells(state), 2);
}

TEST_F(RawTicks, AKeyPressedAndReleasedBeforeItsTickStillCounts) {
    keys->registered(true);
    runTicks();
    press(kKeyN);
    release(kKeyN);
    EXPECT_EQ(runTicks(), 2);  // the tick that places it, then one that finds no key
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_TRUE(idle());
}

// The system says "pressed since" for a key already up again: the scan counts it, and the next
// tick finds it up, with nothing left to rescan. A key that places nothing shows it, since no
// cell refresh brings that tick.
TEST_F(RawTicks, AKeyTappedBetweenTicksIsFoundUpByTheNextOne) {
    keys->registered(true);
    runTicks();
    constexpr int kKeyA = 65;
    press(kKeyA);
    release(kKeyA);
    EXPECT_EQ(runTicks(), 2);
    EXPECT_EQ(state.editor.lastKey, 0);
    EXPECT_TRUE(idle());
}

// A release whose raw event went past the program (a modal loop, the lock screen): the key the
// scan last found down would stay the held one, and its next press would count for nothing.
TEST_F(RawTicks, AReleaseWhoseRawEventWasMissedIsFoundByTheSlowRescan) {
    keys->registered(true);
    runTicks();
    press(kKeyN);
    runTicks();
    EXPECT_EQ(placedCells(state), 1);
    system->release(kKeyN);  // no raw event
    runTicks();
    rescan();
    EXPECT_TRUE(idle());
    EXPECT_EQ(state.editor.lastKey, 0);
    press(kKeyN);
    runTicks();
    EXPECT_EQ(placedCells(state), 2);
}

TEST_F(RawTicks, TheEndOfInputPastTheProgramBringsAScan) {
    keys->registered(true);
    runTicks();
    press(kKeyN);
    runTicks();
    system->release(kKeyN);  // no raw event
    wakes = 0;
    keys->inputMayHaveBeenMissed();
    EXPECT_EQ(wakes, 1);
    runTicks();
    EXPECT_TRUE(idle());
    press(kKeyN);
    runTicks();
    EXPECT_EQ(placedCells(state), 2);
}

TEST_F(RawTicks, ARefusedRegistrationFallsBackToThePollAndSaysSoOnce) {
    keys->registered(false);
    EXPECT_TRUE(keys->fellBack());
    EXPECT_EQ(keys->kind(), KeySourceKind::Polled);
    keys->registered(true);  // nothing brings it back
    keys->keyMoved();
    EXPECT_EQ(keys->kind(), KeySourceKind::Polled);
    // Polled, a press with no raw event is found by the next tick.
    system->press(kKeyN);
    runTicks(2);
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_EQ(notices.str(),
              "porog: raw keyboard input could not be registered; the keys are polled every "
              "millisecond\n");
}

TEST_F(RawTicks, KeyPressesAtTheWindowWithNoRawEventEverFallBackToThePoll) {
    keys->registered(true);
    runTicks();
    system->press(kKeyN);  // and no raw event comes
    keys->windowKeyPressed();
    EXPECT_EQ(wakes, 1);  // the key is scanned all the same
    runTicks(1);
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_FALSE(keys->fellBack());  // its raw event may have been read after it
    system->release(kKeyN);
    runTicks();
    system->press(kKeyL);
    keys->windowKeyPressed();
    EXPECT_TRUE(keys->fellBack());
    EXPECT_EQ(keys->kind(), KeySourceKind::Polled);
    runTicks(2);
    EXPECT_FALSE(state.linkBoxFree(0));
    keys->windowKeyPressed();
    EXPECT_EQ(notices.str(),
              "porog: keys reach the window but no raw keyboard input comes; the keys are polled "
              "every millisecond\n");
}

TEST_F(RawTicks, OnceARawEventCameKeyPressesAtTheWindowChangeNothing) {
    keys->registered(true);
    runTicks();
    press(kKeyN);
    keys->windowKeyPressed();
    runTicks(1);
    release(kKeyN);
    runTicks();
    wakes = 0;
    for (int press = 0; press < 5; ++press) keys->windowKeyPressed();
    EXPECT_EQ(wakes, 0);
    EXPECT_FALSE(keys->fellBack());
    EXPECT_TRUE(idle());
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_EQ(notices.str(), "");
}

// The same source under Form1: Timer1 stands still while idle and runs at its interval again
// after a fallback.
class RawInputWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto scripted = std::make_unique<ScriptedKeyState>();
        system_ = scripted.get();
        auto keys = std::make_unique<RawInputKeyState>(std::move(scripted), notices_);
        keys_ = keys.get();
        form_ = std::make_unique<Form1>(std::move(keys), QLocale::c());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        // A cell at (0, 0) would count as free. Qt drops a move to where the pointer already is.
        static int x = 400;
        x += 10;
        QTest::mouseMove(&form_->surface(), QPoint(x, 330));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_->state().editor.mouseX == x; }, 2000));
    }
    bool stopped() {
        return QTest::qWaitFor([&] { return !form_->timer1().isActive(); }, 2000);
    }

    std::ostringstream notices_;
    ScriptedKeyState* system_ = nullptr;
    RawInputKeyState* keys_ = nullptr;
    std::unique_ptr<Form1> form_;
};

TEST_F(RawInputWindowTest, TheTimerStopsOnceRegisteredAndARawEventRunsTheKey) {
    EXPECT_TRUE(form_->timer1().isActive());  // polled until registered
    keys_->registered(true);
    ASSERT_TRUE(stopped());
    QTest::qWait(20);
    EXPECT_FALSE(form_->timer1().isActive());
    system_->press(kKeyN);
    keys_->keyMoved();
    EXPECT_TRUE(form_->timer1().isActive());
    QCoreApplication::processEvents();
    EXPECT_FALSE(form_->state().cellBoxFree(0));
    system_->release(kKeyN);
    keys_->keyMoved();
    ASSERT_TRUE(stopped());
    EXPECT_TRUE(form_->state().cellBoxFree(1));
}

TEST_F(RawInputWindowTest, WhileAKeyIsDownTheTimerRescansSlowlyAndStopsOnceItIsUp) {
    keys_->registered(true);
    ASSERT_TRUE(stopped());
    system_->press(kKeyN);
    keys_->keyMoved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form_->state().cellBoxFree(0); }, 2000));
    QTest::qWait(30);
    EXPECT_TRUE(form_->timer1().isActive());
    EXPECT_EQ(form_->timer1().interval(), RawInputKeyState::kHeldRescanMilliseconds);
    system_->release(kKeyN);  // no raw event
    EXPECT_TRUE(stopped());
    system_->press(kKeyN);
    keys_->keyMoved();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->state().cellBoxFree(1); }, 2000));
}

TEST_F(RawInputWindowTest, AfterAFallbackTheTimerRunsAtItsInterval) {
    keys_->registered(true);
    ASSERT_TRUE(stopped());
    for (int press = 0; press < RawInputKeyState::kKeyPressesWithoutRawInput; ++press) {
        ASSERT_TRUE(stopped());
        keys_->windowKeyPressed();
    }
    ASSERT_TRUE(keys_->fellBack());
    QTest::qWait(30);
    EXPECT_TRUE(form_->timer1().isActive());
    EXPECT_EQ(form_->timer1().interval(), Form1::kTickMilliseconds);
    // Polled again: a key with no raw event is found.
    system_->press(kKeyN);
    system_->release(kKeyN);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->state().cellBoxFree(0); }, 2000));
}

}  // namespace
}  // namespace porog
