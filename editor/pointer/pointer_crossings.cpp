#include "pointer_crossings.h"

namespace porog {

void PointerCrossings::moved(double x, double y) {
    now_ = {PointerPlace::Inside, x, y};
}

void PointerCrossings::entered(double x, double y, CrossingMode mode, bool fromChild) {
    // Entering as another client's grab begins says nothing of where movements go from now on.
    if (mode == CrossingMode::Grab || fromChild) {
        now_ = {};
        return;
    }
    now_ = {PointerPlace::Inside, x, y};
}

void PointerCrossings::left(CrossingMode mode, bool intoChild) {
    // A grab taken elsewhere sends its movements there, wherever the pointer goes; a child window
    // of this one takes its own movements. Neither says the pointer is off the window.
    if (mode == CrossingMode::Grab || intoChild) {
        now_ = {};
        return;
    }
    now_ = {PointerPlace::Outside, 0, 0};
}

void PointerCrossings::forget() {
    now_ = {};
    atLastPress_ = {};
}

}  // namespace porog
