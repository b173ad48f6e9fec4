#pragma once
// What a screen reader says for a cell or link box: the same words the status line uses for
// cells, thresholds, activations, links and weights.

#include <QString>

#include "model/network_state.h"

namespace porog {

// "Ячейка 3: порог 2, активация 0", from the numbers the box shows (the tick refreshes them),
// with the colour a step or a reset gave it. Empty for a box that is not a placed cell 0..30.
QString cellBoxName(const NetworkState& state, int k);

// "Связь 0 → 1, вес 3". The weight is the one the step uses: a new link says "вес 1" although its
// box stays blank until the weight prompt writes into it. Empty for a link box not in use.
QString linkBoxName(const NetworkState& state, int s);

}  // namespace porog
