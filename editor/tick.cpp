/*
 * Runs one tick in a fixed order: refresh the cells, scan for one key, then carry out that key's
 * command. The state's lastKey links one tick to the next, so a held key gives its command once.
 */
#include "tick.h"

#include <optional>

#include "cell_editing.h"
#include "link_editing.h"
#include "model/number_reading.h"

namespace porog {

std::int16_t ScanKey(NetworkState& state, KeyState& keys) {
    std::int16_t& lastKey = state.editor.lastKey;
    // With no key active every query would answer false: the scan would find nothing.
    if (keys.anyKeyActive()) {
        for (int code = kFirstScannedKey; code <= kLastScannedKey; ++code) {
            if (!keys.query(code)) continue;
            // The scan stops here, so a held key also hides a newly pressed key with a higher
            // code.
            if (lastKey == code) return 0;
            lastKey = static_cast<std::int16_t>(code);
            return lastKey;
        }
    }
    // Forgetting the key lets its next press be reported; TickPending asks for a tick while
    // lastKey is set so that this happens.
    lastKey = 0;
    return 0;
}

void RunTick(NetworkState& state, LineSurface& surface, KeyState& keys,
             const PointerNow& pointerNow) {
    RefreshCellsInfo(state);
    const std::int16_t key = ScanKey(state, keys);
    if (key == kKeyN) {
        if (pointerNow)
            if (const auto now = pointerNow()) TrackPointer(state, now->first, now->second);
        AddNewCell(state, state.editor.mouseX, state.editor.mouseY);
    }
    if (key == kKeyL) LinkTwoCells(state, surface, state.editor.prevAdded, state.editor.lastAdded);
}

bool TickPending(const NetworkState& state, const KeyState& keys) {
    return keys.anyKeyActive() || state.editor.lastKey != 0 ||
           state.cellsRevision() != state.cellsRefreshedAt();
}

void TrackPointer(NetworkState& state, double x, double y) {
    const std::optional<std::int16_t> roundedX = roundToInt16(x);
    const std::optional<std::int16_t> roundedY = roundToInt16(y);
    // Both coordinates are taken or neither, so the stored position never mixes two movements.
    if (!roundedX || !roundedY) return;
    state.editor.mouseX = *roundedX;
    state.editor.mouseY = *roundedY;
}

}  // namespace porog
