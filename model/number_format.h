#pragma once
// How a locale writes a number, as far as reading one needs, and the reader of a whole text in
// that format. The window fills the format from the system locale; the plain format is C's.

#include <optional>
#include <string>
#include <string_view>

#include "decimal_number.h"

namespace porog {

// Every text is UTF-8. In every format "-", "+" and U+2212 are signs besides the locale's own,
// ASCII digits are digits besides the locale's, the exponent is written "e" or "E", and a blank
// also separates groups where the separator is a no-break space: a user types what the keyboard
// has.
struct NumberFormat {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    std::string plusSign = "+";
    char32_t zeroDigit = U'0';  // the locale's digits are the ten code points from here
    int groupSize = 3;          // digits in the group before the point
    int higherGroupSize = 3;    // digits in each group before that one
};

// Reads a whole text: an optional sign, digits with an optional decimal point (digits before it
// may be grouped: every group complete, none after the point), an optional exponent with an
// optional sign. Nothing when the text is anything else. Blanks around it are the caller's
// (withoutBlanksAround).
std::optional<DecimalNumber> readNumber(std::string_view text, const NumberFormat& format);

}  // namespace porog
