// Timer1 runs only while a tick has something to do, and a key event brings a tick at once.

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

TEST_F(IdleTickTest, AHeldKeyKeepsItRunningUntilATickAfterTheRelease) {
    keys_->press(kKeyN);
    watchTicks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tickCount() >= 20; }, 2000));
    EXPECT_TRUE(form_->timer1().isActive());
    EXPECT_EQ(form_->timer1().interval(), Form1::kTickMilliseconds);
    EXPECT_EQ(state().editor.lastKey, kKeyN);
    const int ticksWhileHeld = tickCount();
    keys_->release(kKeyN);
    ASSERT_TRUE(waitUntilStopped());
    EXPECT_GT(tickCount(), ticksWhileHeld);
    EXPECT_EQ(state().editor.lastKey, 0);
    EXPECT_TRUE(state().cellBoxFree(1));  // held for many ticks, counted once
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
