/*
 * Reads a number from the front of free text in one pass: the loop tracks whether a sign and a
 * point were seen, feeds the digits to a DecimalDigits and stops at the first character that
 * doesn't fit.
 */
#include "leading_number.h"

#include "model/decimal_digits.h"

namespace porog {

namespace {
bool skipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

DecimalNumber readLeadingNumber(std::string_view text) {
    DecimalDigits digits;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    for (const char c : text) {
        if (skipped(c)) continue;
        // A sign counts only before any digit or point, so "- 5" reads -5 while "5-3" stops at 5.
        if (!signSeen && !pointSeen && digits.empty() && (c == '+' || c == '-')) {
            signSeen = true;
            negative = c == '-';
        } else if (digit(c)) {
            digits.digit(c - '0');
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            digits.point();
        } else {
            break;
        }
    }
    return digits.number(negative);
}

}  // namespace porog
