/*
 * Exercises placing, removing, refreshing and editing cells directly on a NetworkState, with no
 * window involved. Each test builds its own state, changes it through functions such as
 * AddNewCell, RemoveCell, RefreshCellsInfo and EditCellValue, then reads back the boxes, the
 * threshold and activation tables and the editor values. The numbers in a box are a copy of the
 * tables, so a test that changes a table has to refresh before the box shows it. Whether a box is
 * free follows from its left coordinate, which is why the points chosen for placement matter.
 */
#include <gtest/gtest.h>

#include "editor/cell_editing.h"
#include "editor/locale_number_reader.h"
#include "model/run_control.h"

namespace porog {
namespace {

// Writes the numbers in order, one line each, so a comparison with the result checks the count of
// lines as well as their values.
BoxText lines(std::initializer_list<int> numbers) {
    BoxText text;
    for (int n : numbers) text.write(n);
    return text;
}

TEST(Placement, FirstPlacementPutsTheCornerAtThePoint) {
    NetworkState state;
    // Both tables start from 9 so that the 2 and 0 expected below can only come from the placement
    // itself.
    state.setThreshold(0, 9);
    state.setNowAct(0, 9);
    AddNewCell(state, 100.0F, 200.0F);
    const BoxState& box = state.cellBox(0);
    EXPECT_EQ(box.left, 100.0F);
    EXPECT_EQ(box.top, 200.0F);
    EXPECT_EQ(state.threshold(0), 2);
    EXPECT_EQ(state.nowAct(0), 0);
    // Placement writes the threshold line alone; the activation line joins it at the next refresh.
    EXPECT_EQ(box.text, lines({2}));
    EXPECT_EQ(box.background, kInitialCellBackground);
    EXPECT_EQ(state.editor.lastAdded, 0);
    EXPECT_EQ(state.editor.prevAdded, 0);
    AddNewCell(state, 300.0F, 50.5F);
    EXPECT_EQ(state.cellBox(1).top, 50.5F);
    EXPECT_EQ(state.editor.lastAdded, 1);
    EXPECT_EQ(state.editor.prevAdded, 0);
}

TEST(Placement, AtMostThirtyOneCells) {
    NetworkState state;
    // The left coordinate starts at 10 because a box at left 0 counts as free, and the next
    // placement would take box 0 again.
    for (int k = 0; k < kPlacedCells; ++k) AddNewCell(state, 10.0F + k, 100.0F);
    for (int k = 0; k < kPlacedCells; ++k) ASSERT_FALSE(state.cellBoxFree(k));
    const EditorValues before = state.editor;
    AddNewCell(state, 500.0F, 500.0F);
    // A placement with no box left must leave the editor values as they were, lastAdded and
    // prevAdded included.
    EXPECT_EQ(state.editor, before);
    // Box 31 exists but is not handed out when the others are full; its top of 24 shows that the
    // point (500, 500) never reached it.
    EXPECT_TRUE(state.cellBoxFree(31));
    EXPECT_EQ(state.cellBox(31).top, 24.0F);
}

TEST(Placement, RemovedBoxIsReusedAndResetFirst) {
    NetworkState state;
    for (int k = 0; k <= 10; ++k) AddNewCell(state, 10.0F + k, 100.0F);
    // Removal leaves both tables alone, so without a reset at placement the reused box would come
    // back with 9 and 7.
    state.setThreshold(4, 9);
    state.setNowAct(4, 7);
    RemoveCell(state, 4);
    AddNewCell(state, 400.0F, 300.0F);
    EXPECT_EQ(state.cellBox(4).left, 400.0F);
    EXPECT_EQ(state.threshold(4), 2);
    EXPECT_EQ(state.nowAct(4), 0);
    EXPECT_EQ(state.editor.lastAdded, 4);
    // Boxes 0 to 10 were filled in order, so lastAdded was 10; reusing box 4 moves that 10 to
    // prevAdded.
    EXPECT_EQ(state.editor.prevAdded, 10);
}

TEST(Placement, CellAtLeftZeroStillCountsAsFree) {
    NetworkState state;
    AddNewCell(state, 0.0F, 300.0F);
    EXPECT_TRUE(state.cellBoxFree(0));
    state.setNowAct(0, 5);
    RefreshCellsInfo(state);
    EXPECT_EQ(state.cellBox(0).text, lines({2}));  // not refreshed
    AddNewCell(state, 50.0F, 60.0F);
    // The second placement lands in box 0 again and replaces the first cell, as its left of 0 made
    // it look free.
    EXPECT_EQ(state.cellBox(0).left, 50.0F);
    EXPECT_TRUE(state.cellBoxFree(1));
}

TEST(Removal, KeepsTablesLinksAndWaitSlotsAndWipesTheBox) {
    NetworkState state;
    AddNewCell(state, 100.0F, 100.0F);
    AddNewCell(state, 200.0F, 100.0F);
    state.setNowAct(1, 6);
    state.setLinkEnds(0, 0, 1);
    ResetWaitList(state);
    state.setWaitSlot(0, 1);
    RefreshCellsInfo(state);
    RemoveCell(state, 1);
    const BoxState& box = state.cellBox(1);
    EXPECT_EQ(box.left, 0.0F);
    EXPECT_EQ(box.top, 0.0F);
    EXPECT_EQ(box.text.lineCount(), 0);
    // Links and wait slots name a cell by its index, so its numbers have to outlive the box: the
    // step below still finds activation 6 against threshold 2.
    EXPECT_EQ(state.threshold(1), 2);
    EXPECT_EQ(state.nowAct(1), 6);
    EXPECT_EQ(state.linkTo(0), 1);
    EXPECT_EQ(state.waitSlot(0), 1);
    // Still waiting, it still fires.
    StepNetwork(state);
    EXPECT_EQ(state.cellBox(1).background, kGreen);
    EXPECT_EQ(state.nowAct(1), 0);
}

TEST(Refresh, PlacedCellsShowThresholdThenActivationFreeBoxesAreSkipped) {
    NetworkState state;
    AddNewCell(state, 100.0F, 100.0F);
    AddNewCell(state, 200.0F, 100.0F);
    state.setThreshold(1, 7);
    state.setNowAct(1, -3);
    state.setCellText(5, lines({42}));  // a free box keeps whatever it shows
    RefreshCellsInfo(state);
    EXPECT_EQ(state.cellBox(0).text, lines({2, 0}));
    EXPECT_EQ(state.cellBox(1).text, lines({7, -3}));
    EXPECT_EQ(state.cellBox(5).text, lines({42}));
    // Drops the changes recorded by the placements and the first refresh, so that whatever is
    // recorded afterwards comes from the second refresh alone.
    state.forgetChanges();
    RefreshCellsInfo(state);
    EXPECT_FALSE(state.changes().any());  // nothing to repaint when nothing changed
}

// One text entered in an inspector field and its expected outcome. An unchanged value and a
// refusal are separate things: "abc" keeps the old value silently, while "32768" keeps it and
// reports a refusal.
struct FieldEdit {
    const char* text;
    std::optional<Activation> stored;  // nothing: the value stays
    bool refused;
};

TEST(InspectorEdits, OnlyNumbersAboveZeroAreStoredRounded) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        const bool comma = locale.decimalPoint() == ",";
        const LocaleNumberReader reader(locale);
        // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The sign is judged
        // before rounding: 0.4 is above zero and is stored as 0, while a plain 0 is ignored. The
        // upper limit is judged after rounding: 32767.4999999999999999 still becomes 32767, but
        // 32767.5 would become 32768 and is refused.
        for (const FieldEdit& f : {
                 FieldEdit{"7", 7, false},
                 FieldEdit{"0", std::nullopt, false},
                 FieldEdit{"-5", std::nullopt, false},
                 FieldEdit{comma ? "0,4" : "0.4", 0, false},
                 FieldEdit{comma ? "2,5" : "2.5", 2, false},
                 FieldEdit{comma ? "3,5" : "3.5", 4, false},
                 FieldEdit{"", std::nullopt, false},
                 FieldEdit{"-", std::nullopt, false},
                 FieldEdit{"abc", std::nullopt, false},
                 FieldEdit{"32767", 32767, false},
                 FieldEdit{"32768", std::nullopt, true},
                 FieldEdit{"1e9", std::nullopt, true},
                 // Above 0 is decided on the digits, however small the number.
                 FieldEdit{"1e-400", 0, false},
                 FieldEdit{"-1e-400", std::nullopt, false},
                 FieldEdit{comma ? "32767,4999999999999999" : "32767.4999999999999999", 32767,
                           false},
                 FieldEdit{comma ? "32767,5" : "32767.5", std::nullopt, true},
             }) {
            for (const CellValue which : {CellValue::Threshold, CellValue::Activation}) {
                // A fresh state for each row keeps one row's result from passing for the next
                // one's. The starting values 11 and 12 differ from each other and from every
                // stored value in the rows, so a write to the wrong table shows.
                NetworkState state;
                state.editor.editCell = 3;
                state.setThreshold(3, 11);
                state.setNowAct(3, 12);
                const Activation old = which == CellValue::Threshold ? 11 : 12;
                const std::optional<Refusal> refusal = EditCellValue(state, which, f.text, reader);
                EXPECT_EQ(refusal.has_value(), f.refused) << f.text;
                const Activation now =
                    which == CellValue::Threshold ? state.threshold(3) : state.nowAct(3);
                EXPECT_EQ(now, f.stored.value_or(old)) << f.text;
                // The other table and other cells are never touched.
                EXPECT_EQ(which == CellValue::Threshold ? state.nowAct(3) : state.threshold(3),
                          which == CellValue::Threshold ? 12 : 11);
                EXPECT_EQ(state.threshold(0), 0);
            }
        }
    }
}

TEST(InspectorEdits, BeforeAnySelectionEditsGoToCellZero) {
    NetworkState state;
    // No cell has been selected, so the edit goes by the initial editCell, which is 0. An empty
    // result means the edit was not refused.
    EXPECT_EQ(EditCellValue(state, CellValue::Activation, "5", LocaleNumberReader(QLocale::c())),
              std::nullopt);
    EXPECT_EQ(state.nowAct(0), 5);
    SelectCell(state, 9);
    EXPECT_EQ(state.editor.editCell, 9);
}

}  // namespace
}  // namespace porog
