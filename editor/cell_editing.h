#pragma once
// Placing, removing and inspecting cells, and keeping the numbers inside placed cells current.

#include <optional>
#include <string_view>

#include "model/network_state.h"
#include "model/number_reading.h"
#include "model/refusal.h"

namespace porog {

// Places the lowest free cell box 0..30 with its top-left corner at (x, y); nothing when all are
// placed. The new cell gets threshold 2 and activation 0.
void AddNewCell(NetworkState& state, float x, float y);

// Takes cell box k off the surface (to the corner) and wipes its text; tables, links and wait
// slots stay as they are.
void RemoveCell(NetworkState& state, int k);

// Makes k the cell the inspector fields show and edit.
void SelectCell(NetworkState& state, int k);

enum class CellValue { Threshold, Activation };

// A new text in an inspector field. Texts that are not numbers (also while typing: empty, "-")
// and numbers not above 0 store nothing; a number outside 16 bits after rounding is refused.
std::optional<Refusal> EditCellValue(NetworkState& state, CellValue which, std::string_view text,
                                     const NumberReader& reader);

// Rewrites threshold and activation into every placed cell box 0..30.
void RefreshCellsInfo(NetworkState& state);

}  // namespace porog
