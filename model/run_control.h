#pragma once
// The three run operations behind the window's buttons: empty the wait list, seed it, step.

#include <optional>
#include <string_view>

#include "network_state.h"
#include "number_reading.h"
#include "refusal.h"

namespace porog {

// Frees every wait slot and paints cells 0 to 30 yellow.
void ResetWaitList(NetworkState& state);

// Puts the cell named by text in the lowest free wait slot and paints it blue. With no free slot
// nothing happens and the text is not read. A text that is not a number, does not fit 16 bits or
// names no cell box is refused and nothing changes.
std::optional<Refusal> AddStartCell(NetworkState& state, std::string_view text,
                                    const NumberReader& reader);

// One propagation step: every waiting cell that reached its threshold fires, then every firing
// record is delivered. All or nothing: if any delivery would overflow, nothing changes.
std::optional<Refusal> StepNetwork(NetworkState& state);

}  // namespace porog
