#pragma once
// The weight prompt's reader: the leading number of an answer, "." as decimal point whatever the
// locale, blanks, tabs and line feeds skipped wherever they stand, the rest ignored.

#include <string_view>

#include "model/decimal_number.h"

namespace porog {

// 0 when the text has no leading number. Exponents and radix prefixes are not part of a number:
// "1e3" reads 1, "0x10" reads 0.
DecimalNumber readLeadingNumber(std::string_view text);

}  // namespace porog
