// What a screen reader is told about each box, worked out from the record without a display.

#include <gtest/gtest.h>

#include "editor/accessibility/box_names.h"
#include "editor/cell_editing.h"
#include "editor/link_editing.h"
#include "editor/locale_number_reader.h"
#include "model/run_control.h"
#include "recording_surface.h"

namespace porog {
namespace {

class BoxNames : public ::testing::Test {
  protected:
    void SetUp() override {
        AddNewCell(state, 100.0F, 100.0F);
        AddNewCell(state, 300.0F, 100.0F);
    }
    std::string cell(int k) const { return cellBoxName(state, k).toStdString(); }
    std::string link(int s) const { return linkBoxName(state, s).toStdString(); }

    NetworkState state;
    testing::RecordingSurface surface;
};

TEST_F(BoxNames, ACellSaysTheNumbersItShowsAndFollowsTheRefresh) {
    EXPECT_EQ(cell(0), "Ячейка 0: порог 2");
    RefreshCellsInfo(state);
    EXPECT_EQ(cell(1), "Ячейка 1: порог 2, активация 0");
    // The table changes first; the name, like the box, follows at the next refresh.
    state.setThreshold(1, -7);
    state.setNowAct(1, 32767);
    EXPECT_EQ(cell(1), "Ячейка 1: порог 2, активация 0");
    RefreshCellsInfo(state);
    EXPECT_EQ(cell(1), "Ячейка 1: порог -7, активация 32767");
}

TEST_F(BoxNames, ACellSaysTheColourTheRunGaveIt) {
    RefreshCellsInfo(state);
    state.setNowAct(0, 2);
    state.setLinkEnds(0, 0, 1);
    state.setLinkWeight(0, 1);
    ResetWaitList(state);
    EXPECT_EQ(cell(1), "Ячейка 1: порог 2, активация 0, жёлтая");
    ASSERT_FALSE(AddStartCell(state, "0", LocaleNumberReader(QLocale::c())));
    RefreshCellsInfo(state);
    EXPECT_EQ(cell(0), "Ячейка 0: порог 2, активация 2, синяя");
    ASSERT_FALSE(StepNetwork(state));
    RefreshCellsInfo(state);
    EXPECT_EQ(cell(0), "Ячейка 0: порог 2, активация 0, зелёная");
}

TEST_F(BoxNames, OnlyPlacedCellsZeroToThirtyHaveNames) {
    EXPECT_EQ(cell(2), "");  // free, in the corner
    RemoveCell(state, 0);
    EXPECT_EQ(cell(0), "");
    AddNewCell(state, 0.0F, 300.0F);  // at left 0 the box still counts as free
    EXPECT_TRUE(state.cellBoxFree(0));
    EXPECT_EQ(cell(0), "");
    state.moveCellBox(31, 500.0F, 500.0F);
    EXPECT_EQ(cell(31), "");
    EXPECT_EQ(cell(-1), "");
    EXPECT_EQ(cell(kCellBoxes), "");
}

TEST_F(BoxNames, ALinkSaysItsCellsAndTheWeightTheStepUses) {
    LinkTwoCells(state, surface, 1, 0);
    // Its box is still blank, but the step would use weight 1.
    EXPECT_EQ(state.linkBox(0).text.lineCount(), 0);
    EXPECT_EQ(link(0), "Связь 1 → 0, вес 1");
    ASSERT_FALSE(ApplyWeightAnswer(state, 0, "-2147483648"));
    EXPECT_EQ(link(0), "Связь 1 → 0, вес -2147483648");
    LinkTwoCells(state, surface, 0, 0);
    EXPECT_EQ(link(1), "Связь 0 → 0, вес 1");
    RemoveLink(state, surface, 0);
    EXPECT_EQ(link(0), "");
    // A relinked slot: the box still shows the old weight, the name tells the weight in force.
    LinkTwoCells(state, surface, 0, 1);
    EXPECT_EQ(state.linkBox(0).text.line(0), -2147483648);
    EXPECT_EQ(link(0), "Связь 0 → 1, вес 1");
}

TEST_F(BoxNames, LinkBoxesNotInUseHaveNoName) {
    EXPECT_EQ(link(0), "");
    state.moveLinkBox(24, 200.0F, 200.0F);
    EXPECT_EQ(link(24), "");
    EXPECT_EQ(link(-1), "");
    EXPECT_EQ(link(kLinkBoxes), "");
}

}  // namespace
}  // namespace porog
