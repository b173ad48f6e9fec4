// Timer1 runs only while a tick has something to do, and a key event brings a tick at once; with
// a source that notifies, nothing else does.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "editor/tick.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::WindowTest;

class IdleTickTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(waitUntilStopped());
    }
    bool waitUntilStopped() {
        return QTest::qWaitFor([&] { return !form_->timer1().isActive(); }, 2000);
    }
    // Ticks counted from now on, and what the record held at the first of them.
    void watchTicks() {
        ticks = std::make_unique<QSignalSpy>(&form_->timer1(), &QTimer::timeout);
        QObject::connect(&form_->timer1(), &QTimer::timeout, form_.get(), [this] {
            if (!firstTick) firstTick = form_->state();
        });
    }
    int tickCount() const { return static_cast<int>(ticks->count()); }
    // Moves the pointer over the bare surface and waits until the window has it. (Each test moves
    // to a point of its own: Qt drops a move to where the pointer already is.)
    void pointAt(int x, int y) {
        QTest::mouseMove(&form_->surface(), QPoint(x, y));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().editor.mouseX == x; }, 2000));
    }

    std::unique_ptr<QSignalSpy> ticks;
    std::optional<NetworkState> firstTick;
};

TEST_F(IdleTickTest, TheTimerStaysStoppedWhileNothingIsPending) {
    watchTicks();
    // Pointer movement only records the position. (Each test moves to a point of its own: Qt
    // drops a move to where the pointer already is.)
    QTest::mouseMove(&form_->surface(), QPoint(420, 330));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().editor.mouseX == 420; }, 2000));
    QTest::qWait(30);
    EXPECT_FALSE(form_->timer1().isActive());
    EXPECT_EQ(tickCount(), 0);
}

TEST_F(IdleTickTest, AKeyEventStartsItAndTheKeyCountsInThatVeryTick) {
    QTest::mouseMove(&form_->surface(), QPoint(440, 350));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().editor.mouseX == 440; }, 2000));
    watchTicks();
    keys_->press(kKeyN);
    keys_->release(kKeyN);
    EXPECT_TRUE(form_->timer1().isActive());
    // The tick is due at once, not at the next interval: one pass of the event loop runs it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(firstTick.has_value());
    EXPECT_FALSE(firstTick->cellBoxFree(0));
    EXPECT_EQ(firstTick->cellBox(0).left, 440.0F);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(state().editor.lastKey, 0);
}

TEST_F(IdleTickTest, AHeldKeyBringsNoTickBetweenItsPressAndItsRelease) {
    pointAt(480, 390);
    watchTicks();
    keys_->press(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_FALSE(state().cellBoxFree(0));
    EXPECT_EQ(tickCount(), 2);  // the key's tick, and the one that shows the new cell's numbers
    QTest::qWait(50);           // fifty intervals of a 1 ms poll
    EXPECT_FALSE(form_->timer1().isActive());
    EXPECT_EQ(tickCount(), 2);
    EXPECT_EQ(state().editor.lastKey, kKeyN);
    keys_->release(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(tickCount(), 3);
    EXPECT_EQ(state().editor.lastKey, 0);
    EXPECT_TRUE(state().cellBoxFree(1));  // held all that time, counted once
}

TEST_F(IdleTickTest, ReleasingALowerKeyWhileNStaysDownCountsNAtThatRelease) {
    pointAt(500, 410);
    keys_->press('A');
    ASSERT_TRUE(waitUntilStopped());
    keys_->press(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    QTest::qWait(20);
    EXPECT_TRUE(state().cellBoxFree(0));  // A is found first and is held
    watchTicks();
    keys_->release('A');
    QCoreApplication::processEvents();  // the release's tick
    ASSERT_TRUE(firstTick.has_value());
    EXPECT_EQ(firstTick->cellBox(0).left, 500.0F);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(state().editor.lastKey, kKeyN);
    EXPECT_TRUE(state().cellBoxFree(1));
}

// A key found by its latch alone is up by the time of its tick. A poll would find it no longer at
// the next interval: it would count the next key down, or clear lastKey so that the next press
// of the key counts again. That next tick runs at once, without a key event.
TEST_F(IdleTickTest, AKeyCountedFromItsLatchAloneBringsTheTickAPollWouldRunNext) {
    pointAt(520, 430);
    keys_->press('A');
    keys_->release('A');
    keys_->press(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(state().cellBox(0).left, 520.0F);
    keys_->release(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    for (int stroke = 1; stroke <= 2; ++stroke) {
        pointAt(520 + 40 * stroke, 430);
        keys_->press(kKeyN);
        keys_->release(kKeyN);
        ASSERT_TRUE(waitUntilStopped());
        EXPECT_EQ(state().cellBox(stroke).left, 520.0F + 40 * stroke) << stroke;
        EXPECT_EQ(state().editor.lastKey, 0);
    }
}

TEST_F(IdleTickTest, AnEditInTextActBringsOneRefreshAndThenStopsIt) {
    pressSurface({100, 200});
    pressBox(form_->cellBox(0), Qt::RightButton);  // into the inspector
    ASSERT_TRUE(waitUntilStopped());
    watchTicks();
    type("textAct", "5");
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(tickCount(), 1);
    EXPECT_EQ(form_->cellBox(0).text().line(0), 5);
}

TEST_F(IdleTickTest, ABatchReadStraightFromTheEventLoopIsTickedThereAndThen) {
    QTest::mouseMove(&form_->surface(), QPoint(460, 370));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().editor.mouseX == 460; }, 2000));
    keys_->betweenEvents = true;
    keys_->beginBatch();
    keys_->press(kKeyN);
    keys_->release(kKeyN);
    EXPECT_TRUE(state().cellBoxFree(0));  // nothing runs before the whole batch is in
    keys_->endBatch();
    // No pass of the event loop: the tick has run, and the box is already in its place.
    EXPECT_FALSE(state().cellBoxFree(0));
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(460, 370, 25, 25));
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_EQ(state().editor.lastKey, 0);
    EXPECT_TRUE(state().cellBoxFree(1));  // one keystroke, one cell
}

TEST(LatchedKeyListener, IsCalledAfterEachEventOrOnceAtTheEndOfABatch) {
    ScriptedKeyState keys;
    int calls = 0;
    keys.setKeyEventListener([&] { ++calls; });
    keys.press(kKeyN);
    keys.release(kKeyN);
    EXPECT_EQ(calls, 2);
    keys.beginBatch();
    keys.press(kKeyL);
    keys.release(kKeyL);
    keys.press(kKeyN);
    EXPECT_EQ(calls, 2);
    keys.endBatch();
    EXPECT_EQ(calls, 3);
    keys.beginBatch();
    keys.endBatch();  // a batch with no key event in it
    EXPECT_EQ(calls, 3);
}

// A source that can only be asked, like the Windows key state.
class PolledKeys final : public KeyState {
  public:
    KeySourceKind kind() const override { return KeySourceKind::Polled; }
    bool query(int) override { return false; }
};

TEST(PolledKeySource, IsAskedAtEveryIntervalEvenWhileNothingIsPending) {
    Form1 form(std::make_unique<PolledKeys>(), QLocale::c());
    QSignalSpy ticks(&form.timer1(), &QTimer::timeout);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 20; }, 2000));
    EXPECT_TRUE(form.timer1().isActive());
    EXPECT_EQ(form.timer1().interval(), Form1::kTickMilliseconds);
}

}  // namespace
}  // namespace porog
