/*
 * Supplies two box colours, asked of Windows at each call or taken from the model's constants on
 * other platforms.
 */
#include "system_colours.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace porog {

#if defined(_WIN32)
namespace {
// A COLORREF has red in its lowest byte, so the channels are picked out one by one.
Rgb fromColorRef(COLORREF c) {
    return {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
            static_cast<std::uint8_t>(GetBValue(c))};
}
}  // namespace

Rgb inactiveTitleBarColour() {
    return fromColorRef(GetSysColor(COLOR_INACTIVECAPTION));
}
Rgb windowTextColour() {
    return fromColorRef(GetSysColor(COLOR_WINDOWTEXT));
}
#else
Rgb inactiveTitleBarColour() {
    return kInitialCellBackground;
}
Rgb windowTextColour() {
    return kBoxText;
}
#endif

}  // namespace porog
