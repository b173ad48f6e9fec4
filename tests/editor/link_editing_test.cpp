/*
 * Checks linking on a bare NetworkState and a surface that records its lines, with no window
 * involved. The linking tests place cells first, because a link's ends are cell numbers and its
 * line is drawn between the centres of those cells' boxes. Linking both writes the record and
 * draws, while RefreshLinks redraws from the record alone, so comparing the lines before and after
 * it shows which of them a stored link backs. Weight answers touch only the record: the slot's
 * weight and the text in its box.
 */
#include <gtest/gtest.h>

#include "editor/cell_editing.h"
#include "editor/link_editing.h"
#include "recording_surface.h"

namespace porog {
namespace {

using testing::Line;
using testing::RecordingSurface;

// Cells 0..n-1 placed on a row, 100 pixels apart, so cell k's centre is (112.5 + 100k, 212.5).
struct Linking : ::testing::Test {
    NetworkState state;
    RecordingSurface surface;
    void place(int n) {
        for (int k = 0; k < n; ++k) AddNewCell(state, 100.0F + 100.0F * k, 200.0F);
    }
    // A cell's box is 25 pixels wide and high, so its centre lies 12.5 past the corner at (100 +
    // 100k, 200).
    static Line between(int a, int b) {
        return {112.5F + 100.0F * a, 212.5F, 112.5F + 100.0F * b, 212.5F};
    }
};

TEST_F(Linking, TwoPressesMakeALinkWithItsBoxOnTheMidpoint) {
    place(6);
    LinkPress(state, surface, 2);
    EXPECT_EQ(state.editor.linkStart, 2);
    EXPECT_TRUE(surface.lines.empty());  // nothing shown while a first cell is chosen
    LinkPress(state, surface, 5);
    EXPECT_EQ(state.editor.linkStart, -2);
    EXPECT_EQ(surface.lines, std::vector<Line>{between(2, 5)});
    EXPECT_EQ(state.linkFrom(0), 2);
    EXPECT_EQ(state.linkTo(0), 5);
    EXPECT_EQ(state.linkWeight(0), 1);
    const BoxState& box = state.linkBox(0);
    // The 17-pixel box is centred on the midpoint: 462.5 - 8.5 gives left 454, and top is 204.
    EXPECT_EQ(box.left, (312.5F + 612.5F) / 2 - 8.5F);
    EXPECT_EQ(box.top, 212.5F - 8.5F);
    EXPECT_EQ(box.text.lineCount(), 0);  // no weight shown until it is set
}

TEST_F(Linking, PressingTheSameCellTwiceLinksItToItself) {
    place(2);
    LinkPress(state, surface, 1);
    LinkPress(state, surface, 1);
    EXPECT_EQ(state.linkFrom(0), 1);
    EXPECT_EQ(state.linkTo(0), 1);
}

TEST_F(Linking, WithTwentyFourLinksALineIsDrawnButNothingElseChanges) {
    place(25);
    for (int s = 0; s < kLinkSlotsInUse; ++s) LinkTwoCells(state, surface, s, s + 1);
    // Forgets the changes made by the first 24 links, so that any change seen below comes from the
    // extra one.
    state.forgetChanges();
    LinkTwoCells(state, surface, 24, 0);
    EXPECT_EQ(surface.lines.back(), between(24, 0));
    EXPECT_FALSE(state.changes().any());
    EXPECT_TRUE(state.linkRowEmpty(24));
    EXPECT_TRUE(state.linkBoxFree(24));
    // Redrawing from the record drops the line from 24 to 0, which no slot holds.
    RefreshLinks(state, surface);
    EXPECT_EQ(surface.lines.size(), 24U);
    EXPECT_EQ(surface.lines.back(), between(23, 24));
}

TEST_F(Linking, ZeroToZeroLinkTakesABoxButItsRowCountsAsEmpty) {
    place(1);
    LinkTwoCells(state, surface, 0, 0);
    EXPECT_EQ(surface.lines, std::vector<Line>{between(0, 0)});
    EXPECT_FALSE(state.linkBoxFree(0));
    EXPECT_TRUE(state.linkRowEmpty(0));
    // A row whose ends are both 0 reads as empty, so the refresh draws nothing for it although its
    // box is still taken.
    RefreshLinks(state, surface);
    EXPECT_TRUE(surface.lines.empty());
    // Box 0 is still in use, so the second link takes box 1.
    LinkTwoCells(state, surface, 0, 0);
    EXPECT_FALSE(state.linkBoxFree(1));
}

TEST_F(Linking, RemovingTheFirstOfThreeLinksErasesOnlyItsLine) {
    place(4);
    LinkTwoCells(state, surface, 0, 1);
    LinkTwoCells(state, surface, 1, 2);
    LinkTwoCells(state, surface, 2, 3);
    ApplyWeightAnswer(state, 0, "9");
    RemoveLink(state, surface, 0);
    EXPECT_EQ(surface.lines, (std::vector<Line>{between(1, 2), between(2, 3)}));
    EXPECT_TRUE(state.linkRowEmpty(0));
    EXPECT_TRUE(state.linkBoxFree(0));
    EXPECT_EQ(state.linkBox(0).top, 0.0F);
    EXPECT_EQ(state.linkWeight(0), 9);  // kept, but a new link starts at 1
    // Slot 0 is free again and is filled before the unused slot 3.
    LinkTwoCells(state, surface, 3, 0);
    EXPECT_EQ(state.linkFrom(0), 3);
    EXPECT_EQ(state.linkWeight(0), 1);
}

TEST_F(Linking, LinesKeepTheirOldEndsUntilTheNextRefresh) {
    place(2);
    LinkTwoCells(state, surface, 0, 1);
    RemoveCell(state, 1);
    // The new cell takes the freed number 1, so the link from 0 to 1 now leads to a box centred on
    // (112.5, 512.5).
    AddNewCell(state, 100.0F, 500.0F);
    EXPECT_EQ(surface.lines, std::vector<Line>{between(0, 1)});
    RefreshLinks(state, surface);
    EXPECT_EQ(surface.lines, (std::vector<Line>{{112.5F, 212.5F, 112.5F, 512.5F}}));
}

TEST(WeightAnswer, StoresTheRoundedLeadingNumberOrRefuses) {
    struct Case {
        std::optional<std::string_view> answer;  // nothing: cancelled
        Weight stored;
        bool refused;
        int lines;
    };
    // Halves round to the even neighbour: 2.5 gives 2 and -7.5 gives -8. Empty or non-numeric text
    // stores 0, whereas cancelling or a number outside the 32-bit range keeps the old weight.
    for (const Case& c : {
             Case{"3abc", 3, false, 1},
             Case{"2.5", 2, false, 1},
             Case{"-7.5", -8, false, 1},
             Case{"", 0, false, 1},
             Case{"abc", 0, false, 1},
             Case{"2147483647", 2147483647, false, 1},
             Case{std::nullopt, 5, false, 0},
             Case{"2147483648", 5, true, 0},
             Case{"-99999999999", 5, true, 0},
         }) {
        NetworkState state;
        // Starting from 5 tells a weight left alone from one set to 0.
        state.setLinkWeight(4, 5);
        const std::optional<Refusal> refusal = ApplyWeightAnswer(state, 4, c.answer);
        const std::string label(c.answer.value_or("(cancelled)"));
        EXPECT_EQ(refusal.has_value(), c.refused) << label;
        EXPECT_EQ(state.linkWeight(4), c.stored) << label;
        ASSERT_EQ(state.linkBox(4).text.lineCount(), c.lines) << label;
        if (c.lines == 1) {
            EXPECT_EQ(state.linkBox(4).text.line(0), c.stored);
        }
    }
}

TEST(WeightAnswer, AFreeLinkBoxCanBeGivenAWeight) {
    NetworkState state;
    // Slot 40 lies beyond the 24 that linking fills; the answer sets its weight without giving its
    // row any ends.
    EXPECT_EQ(ApplyWeightAnswer(state, 40, "6"), std::nullopt);
    EXPECT_EQ(state.linkWeight(40), 6);
    EXPECT_TRUE(state.linkRowEmpty(40));
}

}  // namespace
}  // namespace porog
