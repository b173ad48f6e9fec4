/*
 * Turns presses on cell boxes into stored links and draws their lines. Two presses lead to
 * LinkTwoCells, with the chosen source kept in the editor's linkStart between them. Removing a
 * link goes through RefreshLinks, because the surface can only erase all its lines at once.
 */
#include "link_editing.h"

#include "leading_number.h"

namespace porog {

namespace {

struct Point {
    float x;
    float y;
};

Point centreOf(const BoxState& box) {
    return {box.left + box.size / 2, box.top + box.size / 2};
}

void drawLine(LineSurface& surface, Point from, Point to) {
    surface.drawLine(from.x, from.y, to.x, to.y);
}

}  // namespace

void LinkPress(NetworkState& state, LineSurface& surface, int k) {
    if (!isCellBox(k)) return;
    CellNumber& linkStart = state.editor.linkStart;
    if (linkStart == kLinkIdle) linkStart = kLinkChoosing;
    // Not an else: a press from idle has just become choosing and must store its cell here too, so
    // that one press is enough to pick the source.
    if (linkStart == kLinkChoosing) {
        linkStart = static_cast<CellNumber>(k);
        return;
    }
    LinkTwoCells(state, surface, linkStart, k);
    linkStart = kLinkIdle;
}

void LinkTwoCells(NetworkState& state, LineSurface& surface, int a, int b) {
    if (!isCellBox(a) || !isCellBox(b)) return;
    const Point from = centreOf(state.cellBox(a));
    const Point to = centreOf(state.cellBox(b));
    drawLine(surface, from, to);
    for (int s = 0; s < kLinkSlotsInUse; ++s) {
        if (!state.linkBoxFree(s)) continue;
        const float size = state.linkBox(s).size;
        // A box is placed by its top-left corner: with centres at x 100 and 200 and a box of size
        // 20, left is 150 - 10 = 140.
        state.moveLinkBox(s, (from.x + to.x) / 2 - size / 2, (from.y + to.y) / 2 - size / 2);
        state.setLinkEnds(s, static_cast<CellNumber>(a), static_cast<CellNumber>(b));
        state.setLinkWeight(s, kNewLinkWeight);
        return;
    }
}

void RefreshLinks(const NetworkState& state, LineSurface& surface) {
    surface.clearLines();
    for (int j = 0; j < kLinkRows; ++j) {
        if (state.linkRowEmpty(j)) continue;
        const int from = state.linkFrom(j);
        const int to = state.linkTo(j);
        // Rows filled from code may name cells that have no box, and so no centre to draw from.
        if (isCellBox(from) && isCellBox(to))
            drawLine(surface, centreOf(state.cellBox(from)), centreOf(state.cellBox(to)));
    }
}

std::optional<Refusal> ApplyWeightAnswer(NetworkState& state, int s,
                                         std::optional<std::string_view> answer) {
    if (!isLinkBox(s) || !answer) return std::nullopt;
    const std::optional<std::int32_t> weight = readLeadingNumber(*answer).toInt32();
    if (!weight) return Refusal{RefusalKind::OutsideInt32};
    state.setLinkWeight(s, *weight);
    // The box shows the stored number, not the answer as typed: "12 kg" is written as 12.
    BoxText text;
    text.write(*weight);
    state.setLinkText(s, text);
    return std::nullopt;
}

void RemoveLink(NetworkState& state, LineSurface& surface, int s) {
    if (!isLinkBox(s)) return;
    // The row is emptied before the redraw, which would otherwise draw its line again.
    state.setLinkEnds(s, 0, 0);
    state.moveLinkBox(s, kFreeBoxLeft, 0.0F);
    RefreshLinks(state, surface);
}

}  // namespace porog
