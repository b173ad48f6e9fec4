#pragma once
// The program's named colours as plain RGB triples, so the model paints without a toolkit.

#include <cstdint>

namespace porog {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kLinkBoxBackground{255, 255, 128};
// Outside Windows there is no system colour for an inactive title bar; this is the classic one.
inline constexpr Rgb kInitialCellBackground{191, 205, 219};
inline constexpr Rgb kBoxText{0, 0, 0};

}  // namespace porog
