#pragma once
// The periodic tick: refresh the numbers in the cells, scan the keys, run the N and L commands.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "keys/key_state.h"
#include "line_surface.h"
#include "model/network_state.h"

namespace porog {

// Codes 32..128 ascending; the first one down wins and codes above it are not queried. A key
// still held since it was last reported gives 0 (the empty text).
std::int16_t ScanKey(NetworkState& state, KeyState& keys);

// Where the pointer is at this moment, if it is over the bare surface: asked only when N is to
// place a cell.
using PointerNow = std::function<std::optional<std::pair<double, double>>()>;

// With pointerNow, N places the cell where the pointer is now; without it, where the last pointer
// movement the window took in left it.
void RunTick(NetworkState& state, LineSurface& surface, KeyState& keys,
             const PointerNow& pointerNow = nullptr);

// Whether a tick has anything to do: a scanned key is down or latched, lastKey still waits for
// a tick that finds no key, or something the cells show was written since their last refresh.
bool TickPending(const NetworkState& state, const KeyState& keys);

// The pointer moved to (x, y) over the bare surface.
void TrackPointer(NetworkState& state, double x, double y);

}  // namespace porog
