#pragma once
// Turning typed text into table values: the reader of a whole text is supplied by whoever knows
// the number format (the window uses the system locale); rounding and range checks live here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace porog {

// Reads a whole text (UTF-8) as one real number, or nothing when it is not one.
class NumberReader {
  public:
    virtual ~NumberReader() = default;
    virtual std::optional<double> read(std::string_view text) const = 0;
};

// The plain "C" number format: optional sign, digits, "." as decimal point, optional exponent.
class PlainNumberReader final : public NumberReader {
  public:
    std::optional<double> read(std::string_view text) const override;
};

// Rounds to the nearest integer, halves to the even neighbour; nothing when the result does not
// fit the width (or the value is not finite).
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);

}  // namespace porog
