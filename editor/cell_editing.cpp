/*
 * Edits the cells held in a NetworkState: placing and freeing boxes, choosing the cell to inspect,
 * and storing typed values. Edits go to the state's tables first, and RefreshCellsInfo later
 * copies the numbers into the box texts.
 */
#include "cell_editing.h"

namespace porog {

void AddNewCell(NetworkState& state, float x, float y) {
    for (int k = 0; k < kPlacedCells; ++k) {
        if (!state.cellBoxFree(k)) continue;
        state.moveCellBox(k, x, y);
        state.setThreshold(k, kPlacedThreshold);
        state.setNowAct(k, 0);
        BoxText text;
        // Only the threshold is written here; the activation joins it as the second number when
        // RefreshCellsInfo next rewrites the texts.
        text.write(state.threshold(k));
        state.setCellText(k, text);
        // The old value must be passed on before it is overwritten: adding 3 and then 5 leaves 3
        // as previous and 5 as last.
        state.editor.prevAdded = state.editor.lastAdded;
        state.editor.lastAdded = static_cast<CellNumber>(k);
        return;
    }
}

void RemoveCell(NetworkState& state, int k) {
    if (!isCellBox(k)) return;
    state.moveCellBox(k, kFreeBoxLeft, 0.0F);
    state.setCellText(k, BoxText{});
}

void SelectCell(NetworkState& state, int k) {
    if (isCellBox(k)) state.editor.editCell = static_cast<CellNumber>(k);
}

std::optional<Refusal> EditCellValue(NetworkState& state, CellValue which, std::string_view text,
                                     const NumberReader& reader) {
    const std::optional<DecimalNumber> number = reader.read(text);
    // This test comes before the range check, so -40000 is dropped silently while 40000 is
    // refused.
    if (!number || !number->aboveZero()) return std::nullopt;
    const std::optional<std::int16_t> value = number->toInt16();
    if (!value) return Refusal{RefusalKind::OutsideInt16};
    const CellNumber k = state.editor.editCell;
    if (which == CellValue::Threshold)
        state.setThreshold(k, *value);
    else
        state.setNowAct(k, *value);
    return std::nullopt;
}

void RefreshCellsInfo(NetworkState& state) {
    // Runs every tick: when nothing the cells show has been written since, there is nothing to do.
    if (state.cellsRevision() == state.cellsRefreshedAt()) return;
    for (int k = 0; k < kPlacedCells; ++k) {
        if (state.cellBoxFree(k)) continue;
        BoxText text;
        text.write(state.threshold(k));
        text.write(state.nowAct(k));
        state.setCellText(k, text);
    }
    // Noted after the loop, so that the next call returns early unless the revision has moved on.
    state.markCellsRefreshed();
}

}  // namespace porog
