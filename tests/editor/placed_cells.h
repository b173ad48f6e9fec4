#pragma once
// How many of the 31 cells are on the surface: what the tick tests count their N presses by.

#include "model/network_state.h"

namespace porog::testing {

inline int placedCells(const NetworkState& state) {
    int count = 0;
    for (int k = 0; k < kPlacedCells; ++k) count += !state.cellBoxFree(k);
    return count;
}

}  // namespace porog::testing
