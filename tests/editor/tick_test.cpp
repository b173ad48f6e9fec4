#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "editor/keys/app_key_events.h"
#include "editor/keys/scripted_key_state.h"
#include "editor/tick.h"
#include "placed_cells.h"
#include "recording_surface.h"
#include "window_fixture.h"

namespace porog {
namespace {

using testing::placedCells;
using testing::RecordingSurface;

struct Ticks : ::testing::Test {
    NetworkState state;
    RecordingSurface surface;
    ScriptedKeyState keys;
    void ticks(int n = 1) {
        for (int i = 0; i < n; ++i) RunTick(state, surface, keys);
    }
    // Press, a few ticks, release, a tick: one keystroke as the scan sees it.
    void stroke(int code) {
        keys.press(code);
        ticks(3);
        keys.release(code);
        ticks();
    }
};

TEST_F(Ticks, AHeldKeyCountsOnceUntilReleased) {
    TrackPointer(state, 100, 200);
    keys.press(kKeyN);
    ticks(50);
    EXPECT_EQ(placedCells(state), 1);
    keys.release(kKeyN);
    ticks();
    EXPECT_EQ(state.editor.lastKey, 0);
    TrackPointer(state, 300, 200);
    keys.press(kKeyN);
    ticks(5);
    EXPECT_EQ(placedCells(state), 2);
    EXPECT_EQ(state.cellBox(1).left, 300.0F);
}

TEST_F(Ticks, APressAndReleaseBetweenTwoTicksStillCounts) {
    TrackPointer(state, 100, 200);
    keys.press(kKeyN);
    keys.release(kKeyN);
    ticks();
    EXPECT_EQ(placedCells(state), 1);
    ticks(3);
    EXPECT_EQ(placedCells(state), 1);
}

TEST_F(Ticks, TheLowestCodeWinsAndHigherCodesAreNotQueried) {
    TrackPointer(state, 100, 200);
    keys.press('A');
    ticks();
    EXPECT_EQ(state.editor.lastKey, 'A');
    keys.press(kKeyN);
    keys.queried.clear();
    ticks(5);
    EXPECT_EQ(placedCells(state), 0);  // A is found first every time and is suppressed
    EXPECT_EQ(*std::max_element(keys.queried.begin(), keys.queried.end()), 'A');
    keys.release('A');
    ticks();  // N is still down, and now it is the first one found
    EXPECT_EQ(placedCells(state), 1);
}

TEST_F(Ticks, TheScanCoversThirtyTwoToOneTwentyEightAscending) {
    keys.press(200);  // outside the table and the range: never seen
    keys.press(128);
    keys.queried.clear();
    ticks();
    std::vector<int> expected;
    for (int code = 32; code <= 128; ++code) expected.push_back(code);
    EXPECT_EQ(keys.queried, expected);
    EXPECT_EQ(state.editor.lastKey, 128);
}

TEST_F(Ticks, KeysOutsideTheRangeNeitherCountNorInterruptAHeldKey) {
    TrackPointer(state, 100, 200);
    keys.press(kKeyN);
    ticks();
    keys.press(16);  // Shift
    keys.press(17);  // Control
    ticks(3);
    EXPECT_EQ(placedCells(state), 1);
    EXPECT_EQ(state.editor.lastKey, kKeyN);
}

TEST_F(Ticks, NThenLTwiceBuildsTwoCellsAndOneRealLink) {
    TrackPointer(state, 100, 200);
    stroke(kKeyN);
    stroke(kKeyL);  // links cell 0 to itself: an occupied box, an empty row
    TrackPointer(state, 400, 200);
    stroke(kKeyN);
    stroke(kKeyL);
    EXPECT_EQ(placedCells(state), 2);
    EXPECT_FALSE(state.linkBoxFree(0));
    EXPECT_TRUE(state.linkRowEmpty(0));
    EXPECT_EQ(state.linkFrom(1), 0);
    EXPECT_EQ(state.linkTo(1), 1);
    ASSERT_EQ(surface.lines.size(), 2U);
    EXPECT_EQ(surface.lines[1], (testing::Line{112.5F, 212.5F, 412.5F, 212.5F}));
}

TEST_F(Ticks, NBeforeAnyPointerMovementPlacesAFreeCellAtTheOrigin) {
    stroke(kKeyN);
    EXPECT_EQ(state.cellBox(0).left, 0.0F);
    EXPECT_EQ(state.cellBox(0).top, 0.0F);
    EXPECT_TRUE(state.cellBoxFree(0));
    TrackPointer(state, 50, 60);
    stroke(kKeyN);
    EXPECT_EQ(state.cellBox(0).left, 50.0F);
    EXPECT_TRUE(state.cellBoxFree(1));
}

TEST(PointerTracking, RoundsHalvesToEvenAndIgnoresWhatDoesNotFit) {
    NetworkState state;
    TrackPointer(state, 2.5, 3.5);
    EXPECT_EQ(state.editor.mouseX, 2);
    EXPECT_EQ(state.editor.mouseY, 4);
    TrackPointer(state, 1e6, 10);
    EXPECT_EQ(state.editor.mouseX, 2);
}

using testing::WindowTest;

TEST_F(WindowTest, TickWritesTwoLinesIntoPlacedCellsOnly) {
    pressSurface({100, 200});
    form_->state().setNowAct(0, 7);
    form_->tick();
    EXPECT_EQ(form_->cellBox(0).text().lineCount(), 2);
    EXPECT_EQ(form_->cellBox(0).text().line(0), 2);
    EXPECT_EQ(form_->cellBox(0).text().line(1), 7);
    EXPECT_EQ(state().cellBox(1).text.lineCount(), 0);
}

TEST_F(WindowTest, PointerIsTrackedOverTheBareSurfaceOnly) {
    pressSurface({100, 200});
    QTest::mouseMove(&form_->surface(), QPoint(400, 300));
    EXPECT_EQ(state().editor.mouseX, 400);
    EXPECT_EQ(state().editor.mouseY, 300);
    QTest::mouseMove(&form_->cellBox(0), QPoint(5, 5));
    QTest::mouseMove(control<QWidget>("Command1"), QPoint(5, 5));
    EXPECT_EQ(state().editor.mouseX, 400);
    keys_->press(kKeyN);
    form_->tick();
    EXPECT_EQ(form_->cellBox(1).geometry(), QRect(400, 300, 25, 25));
}

TEST_F(WindowTest, TicksGoOnWhileTheWeightPromptWaits) {
    pressSurface({100, 200});
    pressSurface({300, 200});
    pressBox(form_->cellBox(0), Qt::LeftButton);
    pressBox(form_->cellBox(1), Qt::LeftButton);
    QTest::mouseMove(&form_->surface(), QPoint(500, 500));
    bool placedWhileOpen = false;
    answerWeightPrompt(0, "4", [&] {
        form_->state().setNowAct(1, 9);
        keys_->press(kKeyN);
        placedWhileOpen = QTest::qWaitFor([&] { return !state().cellBoxFree(2); }, 2000);
        EXPECT_EQ(form_->cellBox(1).text().line(1), 9);  // the refresh ran too
    });
    EXPECT_TRUE(placedWhileOpen);
    EXPECT_EQ(form_->cellBox(2).geometry(), QRect(500, 500, 25, 25));
    EXPECT_EQ(state().linkWeight(0), 4);
}

TEST_F(WindowTest, KeysTypedIntoTheProgramReachTheEventSource) {
    AppKeyEvents source;
    QLineEdit* field = control<QLineEdit>("toBegin");
    QTest::keyPress(field, Qt::Key_N);
    EXPECT_TRUE(source.anyKeyActive());
    EXPECT_TRUE(source.query(kKeyN));
    EXPECT_TRUE(source.query(kKeyN));  // still down
    QTest::keyRelease(field, Qt::Key_N);
    EXPECT_FALSE(source.query(kKeyN));
    QTest::keyClick(field, Qt::Key_L);  // pressed and released before the query
    EXPECT_TRUE(source.query(kKeyL));
    EXPECT_FALSE(source.query(kKeyL));
    QTest::keyClick(field, Qt::Key_Shift);
    EXPECT_FALSE(source.anyKeyActive());
}

// The system's key state, polled at the tick, runs ahead of the pointer movement the window
// system still holds for the window: a user who moves the pointer and presses N at once gets the
// cell where the pointer is now, not where its last delivered movement left it.
// The system's key state, polled (Windows) or read straight from the event loop (X11).
class PolledKeysWindowTest : public WindowTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        auto keys = std::make_unique<ScriptedKeyState>();
        keys->polled = GetParam();
        keys->betweenEvents = !GetParam();
        keys_ = keys.get();
        form_ = std::make_unique<Form1>(std::move(keys), windowLocale());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    // Moves the pointer as the system does: the movement reaches the window later.
    void movePointerTo(QWidget& widget, QPoint at) { QCursor::setPos(widget.mapToGlobal(at)); }
};

TEST_P(PolledKeysWindowTest, NPlacesTheCellWhereThePointerIsNow) {
    QTest::mouseMove(&form_->surface(), QPoint(100, 500));
    movePointerTo(form_->surface(), QPoint(300, 400));
    keys_->press(kKeyN);
    form_->tick();
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(300, 400, 25, 25));
    keys_->release(kKeyN);
    form_->tick();
    // Over a cell or a control the pointer is not over the bare surface: N goes by the last
    // place it was there.
    for (QWidget* over :
         {static_cast<QWidget*>(&form_->cellBox(0)), control<QWidget>("Command1")}) {
        movePointerTo(*over, QPoint(5, 5));
        keys_->press(kKeyN);
        form_->tick();
        keys_->release(kKeyN);
        form_->tick();
    }
    EXPECT_EQ(form_->cellBox(1).geometry(), QRect(300, 400, 25, 25));
    EXPECT_EQ(form_->cellBox(2).geometry(), QRect(300, 400, 25, 25));
}

// Only where the window itself is under the pointer: not over a window that lies on top of it,
// nor while it is minimised, whatever part of the surface lies beneath.
TEST_P(PolledKeysWindowTest, NOverAnotherWindowOrWithTheWindowMinimisedGoesByTheLastPlace) {
    QTest::mouseMove(&form_->surface(), QPoint(110, 500));
    QWidget cover;
    cover.setWindowFlag(Qt::WindowStaysOnTopHint);
    cover.setGeometry(QRect(form_->surface().mapToGlobal(QPoint(500, 400)), QSize(200, 150)));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    movePointerTo(form_->surface(), QPoint(550, 450));
    keys_->press(kKeyN);
    form_->tick();
    keys_->release(kKeyN);
    form_->tick();
    EXPECT_EQ(form_->cellBox(0).geometry(), QRect(110, 500, 25, 25));
    cover.hide();

    form_->showMinimized();
    movePointerTo(form_->surface(), QPoint(300, 300));
    keys_->press(kKeyN);
    form_->tick();
    EXPECT_EQ(form_->cellBox(1).geometry(), QRect(110, 500, 25, 25));
}

INSTANTIATE_TEST_SUITE_P(SystemKeys, PolledKeysWindowTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "Polled" : "ReadFromTheLoop";
                         });

}  // namespace
}  // namespace porog
