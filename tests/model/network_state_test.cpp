/*
 * Pins down what a fresh NetworkState holds, when a link row or box counts as free, which indices
 * and values the setters refuse, how changed boxes are marked, and how much text a box keeps. Each
 * test builds its own objects, so their order does not matter. Setters that can refuse answer with
 * a bool, and the tables are then read back to see that refused values did not get in.
 */
#include <gtest/gtest.h>

#include "model/network_state.h"

namespace porog {
namespace {

TEST(InitialRecord, WaitListHoldsCellZeroInEverySlot) {
    const NetworkState state;
    for (int i = 0; i < kWaitSlots; ++i) EXPECT_EQ(state.waitSlot(i), 0) << i;
    // 0 is a real cell number, so a list full of zeros has no room at all, and -1 is the answer
    // for that.
    EXPECT_EQ(state.lowestFreeWaitSlot(), -1);
}

TEST(InitialRecord, TablesZeroEditorValuesAtStart) {
    const NetworkState state;
    // One index runs over the cells and the link rows alike. ASSERT ends the test at the first
    // wrong row instead of reporting the rows after it too.
    for (int n = 0; n < kCellRows; ++n) {
        ASSERT_EQ(state.threshold(n), 0);
        ASSERT_EQ(state.nowAct(n), 0);
        ASSERT_EQ(state.linkFrom(n), 0);
        ASSERT_EQ(state.linkTo(n), 0);
        ASSERT_EQ(state.linkWeight(n), 0);
        ASSERT_TRUE(state.linkRowEmpty(n));
    }
    EXPECT_EQ(state.editor.linkStart, -2);
    EXPECT_EQ(state.editor.editCell, 0);  // edits before any selection go to cell 0
    EXPECT_EQ(state.editor.lastKey, 0);
    EXPECT_EQ(state.editor.mouseX, 0);
    EXPECT_EQ(state.editor.mouseY, 0);
    EXPECT_EQ(state.editor.lastAdded, 0);
    EXPECT_EQ(state.editor.prevAdded, 0);
    EXPECT_FALSE(state.changes().any());
}

TEST(InitialRecord, BoxesStackedAtTheirStartPositions) {
    const NetworkState state;
    for (int k = 0; k < kCellBoxes; ++k) {
        const BoxState& box = state.cellBox(k);
        EXPECT_EQ(box.left, 0.0F);
        EXPECT_EQ(box.top, 24.0F);
        EXPECT_EQ(box.size, 25.0F);
        EXPECT_EQ(box.background, kInitialCellBackground);
        EXPECT_EQ(box.text.lineCount(), 0);
        EXPECT_TRUE(state.cellBoxFree(k));
    }
    for (int s = 0; s < kLinkBoxes; ++s) {
        const BoxState& box = state.linkBox(s);
        EXPECT_EQ(box.left, 0.0F);
        EXPECT_EQ(box.top, 0.0F);
        EXPECT_EQ(box.size, 17.0F);
        EXPECT_EQ(box.background, (Rgb{255, 255, 128}));
        EXPECT_TRUE(state.linkBoxFree(s));
    }
}

TEST(FreeTests, LinkRowEmptyOnlyWhenBothEndsAreZero) {
    NetworkState state;
    // A link from or to cell 0 is a real link, so a single zero end does not make the row empty.
    // The weight has no say: row 5 is empty with 77 still in it.
    state.setLinkEnds(3, 0, 5);
    EXPECT_FALSE(state.linkRowEmpty(3));
    state.setLinkEnds(4, 5, 0);
    EXPECT_FALSE(state.linkRowEmpty(4));
    state.setLinkEnds(5, 0, 0);
    state.setLinkWeight(5, 77);
    EXPECT_TRUE(state.linkRowEmpty(5));
}

TEST(FreeTests, BoxAtLeftZeroIsFreeWhateverItsTop) {
    NetworkState state;
    state.moveCellBox(3, 0.0F, 300.0F);
    EXPECT_TRUE(state.cellBoxFree(3));
    // Half a unit from the left edge already counts as placed, with the top unchanged at 300.
    state.moveCellBox(3, 0.5F, 300.0F);
    EXPECT_FALSE(state.cellBoxFree(3));
    state.moveLinkBox(2, 0.0F, 50.0F);
    EXPECT_TRUE(state.linkBoxFree(2));
}

TEST(Bounds, SettersRefuseIndicesAndValuesOutsideTheTables) {
    NetworkState state;
    EXPECT_TRUE(state.setThreshold(1000, 5));
    EXPECT_FALSE(state.setThreshold(1001, 5));
    EXPECT_FALSE(state.setNowAct(-1, 5));
    EXPECT_FALSE(state.setLinkEnds(1001, 1, 2));
    EXPECT_FALSE(state.setLinkEnds(0, 1, 1001));
    EXPECT_FALSE(state.setLinkEnds(0, -1, 2));
    EXPECT_FALSE(state.setLinkWeight(-1, 2));
    EXPECT_TRUE(state.setWaitSlot(100, 1000));
    EXPECT_FALSE(state.setWaitSlot(101, 1));
    EXPECT_FALSE(state.setWaitSlot(0, -2));
    EXPECT_FALSE(state.setWaitSlot(0, 1001));
    EXPECT_EQ(state.threshold(1000), 5);
    // Both refused calls on row 0 had one good end, the 1 and then the 2; neither may be stored
    // alone.
    EXPECT_TRUE(state.linkRowEmpty(0));
    EXPECT_EQ(state.waitSlot(0), 0);
}

TEST(BoxChanges, ASetterMarksOnlyARealChange) {
    NetworkState state;
    state.moveCellBox(4, 0.0F, 24.0F);  // where it already is
    state.setCellBackground(4, kInitialCellBackground);
    state.setCellText(4, BoxText{});
    EXPECT_FALSE(state.changes().any());
    state.setCellBackground(4, kBlue);
    state.moveLinkBox(7, 10.0F, 10.0F);
    EXPECT_TRUE(state.changes().cells.test(4));
    EXPECT_EQ(state.changes().cells.count(), 1U);
    EXPECT_TRUE(state.changes().links.test(7));
    EXPECT_EQ(state.changes().links.count(), 1U);
    state.forgetChanges();
    EXPECT_FALSE(state.changes().any());
}

TEST(BoxText, KeepsAtMostTwoLines) {
    BoxText text;
    text.write(2);
    text.write(-5);
    // A third line is dropped and does not push out an earlier one.
    text.write(9);
    ASSERT_EQ(text.lineCount(), 2);
    EXPECT_EQ(text.line(0), 2);
    EXPECT_EQ(text.line(1), -5);
    BoxText same;
    same.write(2);
    same.write(-5);
    EXPECT_EQ(text, same);
    text.clear();
    EXPECT_EQ(text, BoxText{});
}

}  // namespace
}  // namespace porog
