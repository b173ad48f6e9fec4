#pragma once
// A number typed with the other decimal mark ("2.6" where the system writes "2,6") is refused
// like any text that is not a number; this tells such a text apart, so that the status line can
// say which mark the system uses.

#include <optional>
#include <string>
#include <string_view>

#include "model/number_format.h"

namespace porog {

// The format's decimal mark ("," or ".") when the text does not read as a number in it but does
// with "." and "," exchanged; nothing otherwise, and nothing for a format whose mark is neither.
// While the text is still being typed, a text that more digits would make a number (in the C
// format, "1,5" on its way to "1,500") is not explained yet, so that no message comes and goes
// while a number is typed as the format writes it.
std::optional<std::string> otherDecimalMarkHint(std::string_view text, const NumberFormat& format,
                                                bool stillTyping);

}  // namespace porog
