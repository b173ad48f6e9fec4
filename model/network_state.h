#pragma once
// The single record of everything the program knows while it runs: cell, link and wait tables,
// the state of every box, and the editor's state values. Fixed-size tables, sentinels for use.
//
// Box writes go through setters that return early when nothing changes and otherwise mark the
// box as changed, so the window repaints exactly the boxes that differ.

#include <array>
#include <bitset>
#include <cstdint>

#include "box_state.h"
#include "limits.h"

namespace porog {

// Which boxes changed since the window last showed the record.
struct BoxChanges {
    std::bitset<kCellBoxes> cells;
    std::bitset<kLinkBoxes> links;
    bool any() const { return cells.any() || links.any(); }
    friend bool operator==(const BoxChanges&, const BoxChanges&) = default;
};

// The editor's handful of state values.
struct EditorValues {
    CellNumber linkStart = kLinkIdle;
    CellNumber editCell = 0;
    std::int16_t lastKey = 0;  // key code of the last reported key; 0 is the empty text
    std::int16_t mouseX = 0;
    std::int16_t mouseY = 0;
    CellNumber lastAdded = 0;
    CellNumber prevAdded = 0;
    friend bool operator==(const EditorValues&, const EditorValues&) = default;
};

class NetworkState {
  public:
    // Cell boxes start in the given colour: the system's inactive title bar where there is one.
    explicit NetworkState(Rgb initialCellBackground = kInitialCellBackground);

    // Cell tables. Indices must be cell rows (isCellRow); setters refuse others.
    Activation threshold(int n) const { return threshold_[static_cast<std::size_t>(n)]; }
    Activation nowAct(int n) const { return nowAct_[static_cast<std::size_t>(n)]; }
    bool setThreshold(int n, Activation value);
    bool setNowAct(int n, Activation value);

    // Link tables. A row is empty when both ends are 0, whatever its weight.
    CellNumber linkFrom(int s) const { return linkFrom_[static_cast<std::size_t>(s)]; }
    CellNumber linkTo(int s) const { return linkTo_[static_cast<std::size_t>(s)]; }
    Weight linkWeight(int s) const { return linkWeight_[static_cast<std::size_t>(s)]; }
    bool linkRowEmpty(int s) const { return linkFrom(s) == 0 && linkTo(s) == 0; }
    // Ends must be cell rows.
    bool setLinkEnds(int s, CellNumber from, CellNumber to);
    bool setLinkWeight(int s, Weight weight);

    // Wait list: kFreeWaitSlot or a cell row.
    CellNumber waitSlot(int i) const { return waitList_[static_cast<std::size_t>(i)]; }
    bool waitSlotFree(int i) const { return waitSlot(i) == kFreeWaitSlot; }
    bool setWaitSlot(int i, CellNumber cell);
    // Lowest free slot, or -1 when every slot is taken.
    int lowestFreeWaitSlot() const;
    const std::array<CellNumber, kWaitSlots>& waitList() const { return waitList_; }
    const std::array<Activation, kCellRows>& nowActTable() const { return nowAct_; }
    // Replaces the wait list and activations at once (used to commit a computed step).
    void commitStep(const std::array<CellNumber, kWaitSlots>& waitList,
                    const std::array<Activation, kCellRows>& nowAct);

    // Boxes.
    const BoxState& cellBox(int k) const { return cellBoxes_[static_cast<std::size_t>(k)]; }
    const BoxState& linkBox(int s) const { return linkBoxes_[static_cast<std::size_t>(s)]; }
    bool cellBoxFree(int k) const { return cellBox(k).isFree(); }
    bool linkBoxFree(int s) const { return linkBox(s).isFree(); }
    void moveCellBox(int k, float left, float top);
    void setCellBackground(int k, Rgb colour);
    void setCellText(int k, const BoxText& text);
    void moveLinkBox(int s, float left, float top);
    void setLinkText(int s, const BoxText& text);

    EditorValues editor;

    // Counts the writes that can change what the cells should show (their tables, positions and
    // texts), so a refresh can tell that nothing changed since it last ran.
    std::uint64_t cellsRevision() const { return cellsRevision_; }
    std::uint64_t cellsRefreshedAt() const { return cellsRefreshedAt_; }
    void markCellsRefreshed() { cellsRefreshedAt_ = cellsRevision_; }

    // Every table, box, editor value and pending change alike.
    friend bool operator==(const NetworkState&, const NetworkState&) = default;

    const BoxChanges& changes() const { return changes_; }
    void forgetChanges() { changes_ = {}; }

  private:
    std::array<Activation, kCellRows> threshold_{};
    std::array<Activation, kCellRows> nowAct_{};
    std::array<CellNumber, kLinkRows> linkFrom_{};
    std::array<CellNumber, kLinkRows> linkTo_{};
    std::array<Weight, kLinkRows> linkWeight_{};
    std::array<CellNumber, kWaitSlots> waitList_{};  // all 0 at start, not free
    std::array<BoxState, kCellBoxes> cellBoxes_{};
    std::array<BoxState, kLinkBoxes> linkBoxes_{};
    BoxChanges changes_;
    std::uint64_t cellsRevision_ = 1;
    std::uint64_t cellsRefreshedAt_ = 0;
};

}  // namespace porog
