/*
 * Guards the writes to the tables and boxes and records what they changed. An index out of range
 * leaves the record as it was: the table setters answer false, the box setters just return. Two
 * records of change run side by side: changes_ marks boxes to repaint, and cellsRevision_ counts
 * writes that a refresh of the cells depends on.
 */
#include "network_state.h"

namespace porog {

namespace {
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}
}  // namespace

// Fields are written directly, so no box is marked as changed. Both kinds of box start with left
// at 0, which is what makes them free.
NetworkState::NetworkState(Rgb initialCellBackground) {
    for (auto& box : cellBoxes_) {
        box.left = kCellBoxStartLeft;
        box.top = kCellBoxStartTop;
        box.size = kCellBoxSize;
        box.background = initialCellBackground;
    }
    for (auto& box : linkBoxes_) {
        box.size = kLinkBoxSize;
        box.background = kLinkBoxBackground;
    }
}

bool NetworkState::setThreshold(int n, Activation value) {
    if (!isCellRow(n)) return false;
    threshold_[at(n)] = value;
    // Counts even when the value is the same as before, unlike the box setters, which compare
    // first.
    ++cellsRevision_;
    return true;
}

bool NetworkState::setNowAct(int n, Activation value) {
    if (!isCellRow(n)) return false;
    nowAct_[at(n)] = value;
    ++cellsRevision_;
    return true;
}

bool NetworkState::setLinkEnds(int s, CellNumber from, CellNumber to) {
    // All three numbers are checked before either table is written, so a refused link cannot leave
    // one end replaced. Two ends of 0 pass and make the row empty.
    if (!isLinkRow(s) || !isCellRow(from) || !isCellRow(to)) return false;
    linkFrom_[at(s)] = from;
    linkTo_[at(s)] = to;
    return true;
}

bool NetworkState::setLinkWeight(int s, Weight weight) {
    if (!isLinkRow(s)) return false;
    linkWeight_[at(s)] = weight;
    return true;
}

bool NetworkState::setWaitSlot(int i, CellNumber cell) {
    if (!isWaitSlot(i) || (cell != kFreeWaitSlot && !isCellRow(cell))) return false;
    waitList_[at(i)] = cell;
    return true;
}

// The slots start at 0, which is a cell row and not the free mark, so a new record gives -1 until
// slots are freed.
int NetworkState::lowestFreeWaitSlot() const {
    for (int i = 0; i < kWaitSlots; ++i)
        if (waitSlotFree(i)) return i;
    return -1;
}

void NetworkState::commitStep(const std::array<CellNumber, kWaitSlots>& waitList,
                              const std::array<Activation, kCellRows>& nowAct) {
    // Nothing is checked here: the caller must pass only kFreeWaitSlot or cell rows as slots.
    waitList_ = waitList;
    nowAct_ = nowAct;
    ++cellsRevision_;
}

void NetworkState::moveCellBox(int k, float left, float top) {
    if (!isCellBox(k)) return;
    auto& box = cellBoxes_[at(k)];
    if (box.left == left && box.top == top) return;
    box.left = left;
    box.top = top;
    changes_.cells.set(at(k));
    ++cellsRevision_;
}

void NetworkState::setCellBackground(int k, Rgb colour) {
    if (!isCellBox(k)) return;
    auto& box = cellBoxes_[at(k)];
    if (box.background == colour) return;
    // A colour calls for a repaint but leaves cellsRevision_ alone, since the refresh does not
    // depend on it.
    box.background = colour;
    changes_.cells.set(at(k));
}

void NetworkState::setCellText(int k, const BoxText& text) {
    if (!isCellBox(k)) return;
    auto& box = cellBoxes_[at(k)];
    if (box.text == text) return;
    box.text = text;
    changes_.cells.set(at(k));
    // A refresh that writes texts raises the count itself, so markCellsRefreshed has to come after
    // those writes or they would look like new work.
    ++cellsRevision_;
}

void NetworkState::moveLinkBox(int s, float left, float top) {
    if (!isLinkBox(s)) return;
    auto& box = linkBoxes_[at(s)];
    if (box.left == left && box.top == top) return;
    box.left = left;
    box.top = top;
    changes_.links.set(at(s));
}

void NetworkState::setLinkText(int s, const BoxText& text) {
    if (!isLinkBox(s)) return;
    auto& box = linkBoxes_[at(s)];
    if (box.text == text) return;
    box.text = text;
    changes_.links.set(at(s));
}

}  // namespace porog
