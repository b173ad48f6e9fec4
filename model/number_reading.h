#pragma once
// Turning typed text into table values: the reader of a whole text is supplied by whoever knows
// the number format (the window uses the system locale); the result is decided on the digits.

#include <cstdint>
#include <optional>
#include <string_view>

#include "decimal_number.h"

namespace porog {

// Reads a whole text (UTF-8) as one number, or nothing when it is not one.
class NumberReader {
  public:
    virtual ~NumberReader() = default;
    virtual std::optional<DecimalNumber> read(std::string_view text) const = 0;
};

// The plain "C" number format (NumberFormat's defaults), with blanks around the number allowed
// (the same blanks as every reader: withoutBlanksAround).
class PlainNumberReader final : public NumberReader {
  public:
    std::optional<DecimalNumber> read(std::string_view text) const override;
};

// Rounds a position to the nearest integer, halves to the even neighbour; nothing when the result
// does not fit the width (or the value is not finite).
std::optional<std::int16_t> roundToInt16(double value);
std::optional<std::int32_t> roundToInt32(double value);

}  // namespace porog
