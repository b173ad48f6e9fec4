#pragma once
// Making, drawing, weighting and removing links between cells.

#include <optional>
#include <string_view>

#include "line_surface.h"
#include "model/network_state.h"
#include "model/refusal.h"

namespace porog {

// A left press on cell box k: the first press chooses the source, the second links it to k.
void LinkPress(NetworkState& state, LineSurface& surface, int k);

// Draws the line between the centres of cell boxes a and b and, when one of the slots 0..23 is
// free, makes the link there with weight 1 and its box on the line's midpoint.
void LinkTwoCells(NetworkState& state, LineSurface& surface, int a, int b);

// Clears the surface and draws the line of every non-empty link row, ascending.
void RefreshLinks(const NetworkState& state, LineSurface& surface);

// The answer to the weight prompt of link box s; nothing when the prompt was cancelled. The
// leading number is rounded and stored; one outside 32 bits is refused and nothing changes.
std::optional<Refusal> ApplyWeightAnswer(NetworkState& state, int s,
                                         std::optional<std::string_view> answer);

// Empties link row s, frees its box and redraws the remaining lines.
void RemoveLink(NetworkState& state, LineSurface& surface, int s);

}  // namespace porog
