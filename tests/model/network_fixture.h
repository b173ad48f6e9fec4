#pragma once
// Builds the small networks the model tests need, in a few lines each.

#include <initializer_list>

#include "model/network_state.h"
#include "model/run_control.h"

namespace porog::testing {

struct Net {
    NetworkState state;

    // A cell with threshold and activation.
    Net& cell(int n, Activation threshold, Activation act) {
        state.setThreshold(n, threshold);
        state.setNowAct(n, act);
        return *this;
    }
    Net& link(int slot, CellNumber from, CellNumber to, Weight weight = 1) {
        state.setLinkEnds(slot, from, to);
        state.setLinkWeight(slot, weight);
        return *this;
    }
    // Empties the wait list and queues the cells, in order.
    Net& waiting(std::initializer_list<CellNumber> cells) {
        ResetWaitList(state);
        int slot = 0;
        for (CellNumber c : cells) state.setWaitSlot(slot++, c);
        return *this;
    }
    int waitingCount() const {
        int count = 0;
        for (CellNumber c : state.waitList()) count += c != kFreeWaitSlot;
        return count;
    }
};

}  // namespace porog::testing
