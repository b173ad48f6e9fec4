#pragma once
// Every fixed size and sentinel of the network, named once.

#include <cstdint>

namespace porog {

using CellNumber = std::int16_t;
using LinkSlot = std::int16_t;
using Activation = std::int16_t;
using Weight = std::int32_t;
using Signal = std::int32_t;

inline constexpr int kCellRows = 1001;      // rows of threshold, nowAct (0..1000)
inline constexpr int kLinkRows = 1001;      // rows of linkFrom, linkTo, linkWeight (0..1000)
inline constexpr int kWaitSlots = 101;      // wait list slots (0..100)
inline constexpr int kFireRecords = 101;    // firing records kept in one step (0..100)
inline constexpr int kCellBoxes = 124;      // cell boxes (0..123)
inline constexpr int kPlacedCells = 31;     // boxes that are placed, refreshed, recoloured (0..30)
inline constexpr int kLinkBoxes = 96;       // link boxes (0..95)
inline constexpr int kLinkSlotsInUse = 24;  // slots that linking fills (0..23)

inline constexpr float kCellBoxSize = 25.0F;
inline constexpr float kLinkBoxSize = 17.0F;
inline constexpr float kCellBoxStartLeft = 0.0F;
inline constexpr float kCellBoxStartTop = 24.0F;
inline constexpr float kFreeBoxLeft = 0.0F;  // a box whose left is exactly this is free

inline constexpr CellNumber kFreeWaitSlot = -1;
inline constexpr CellNumber kLinkIdle = -2;      // linkStart: no first cell chosen
inline constexpr CellNumber kLinkChoosing = -1;  // linkStart: only ever inside one press

inline constexpr Activation kPlacedThreshold = 2;
inline constexpr Weight kNewLinkWeight = 1;

constexpr bool isCellRow(int n) {
    return n >= 0 && n < kCellRows;
}
constexpr bool isLinkRow(int s) {
    return s >= 0 && s < kLinkRows;
}
constexpr bool isWaitSlot(int i) {
    return i >= 0 && i < kWaitSlots;
}
constexpr bool isCellBox(int k) {
    return k >= 0 && k < kCellBoxes;
}
constexpr bool isLinkBox(int s) {
    return s >= 0 && s < kLinkBoxes;
}

}  // namespace porog
