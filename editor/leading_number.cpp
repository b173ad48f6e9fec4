#include "leading_number.h"

#include <charconv>
#include <limits>
#include <string>

namespace porog {

namespace {
bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

double readLeadingNumber(std::string_view text) {
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    bool digitSeen = false;
    bool nonZeroIntegerDigit = false;
    std::string number;  // digits and at most one point, without the sign
    for (const char c : text) {
        if (skipped(c)) continue;
        if (!signSeen && !pointSeen && !digitSeen && (c == '+' || c == '-')) {
            signSeen = true;
            negative = c == '-';
        } else if (digit(c)) {
            digitSeen = true;
            if (!pointSeen && c != '0') nonZeroIntegerDigit = true;
            number += c;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digitSeen) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range)
        value = nonZeroIntegerDigit ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

}  // namespace porog
