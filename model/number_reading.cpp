/*
 * Reads typed text in C's number format and rounds positions to 16- or 32-bit integers, answering
 * nothing instead of a wrong value.
 */
#include "number_reading.h"

#include <cmath>
#include <limits>

#include "blanks.h"
#include "number_format.h"

namespace porog {

std::optional<DecimalNumber> PlainNumberReader::read(std::string_view text) const {
    return readNumber(withoutBlanksAround(text), NumberFormat{});
}

namespace {

template <typename Int>
std::optional<Int> roundTo(double value) {
    // NaN would pass both range checks below, since comparisons with it are false, and casting it
    // is undefined.
    if (!std::isfinite(value)) return std::nullopt;
    // The program never changes the rounding mode, so nearbyint rounds halves to even.
    const double rounded = std::nearbyint(value);
    // The rounded value is checked, so 32766.5 gives 32766 while 32767.5 becomes 32768 and is
    // refused.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

}  // namespace

std::optional<std::int16_t> roundToInt16(double value) {
    return roundTo<std::int16_t>(value);
}
std::optional<std::int32_t> roundToInt32(double value) {
    return roundTo<std::int32_t>(value);
}

}  // namespace porog
