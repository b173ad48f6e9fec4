#include "decimal_digits.h"

#include <algorithm>

namespace porog {

void DecimalDigits::digit(int d) {
    anyDigit_ = true;
    if (significant_ == 0 && d == 0) {
        // A leading zero: before the point it means nothing, after it the point moves left.
        if (pointSeen_) pointAt_ = std::max(pointAt_ - 1, -kCountLimit);
        return;
    }
    if (significant_ < kKept)
        kept_[static_cast<std::size_t>(significant_)] = static_cast<std::uint8_t>(d);
    else if (d != 0)
        nonZeroAfterKept_ = true;
    significant_ = std::min(significant_ + 1, kCountLimit);
    if (!pointSeen_) pointAt_ = std::min(pointAt_ + 1, kCountLimit);
}

void DecimalDigits::point() {
    pointSeen_ = true;
}

void DecimalDigits::exponentDigit(int d) {
    exponent_ = std::min(exponent_ * 10 + d, kCountLimit);
}

void DecimalDigits::exponentNegative() {
    exponentNegative_ = true;
}

DecimalNumber DecimalDigits::number(bool negative) const {
    if (significant_ == 0) return DecimalNumber({.negative = negative});
    // Digits before the point once the exponent has moved it; both terms lie within
    // +-kCountLimit, so the sum cannot overflow.
    const std::int64_t integerDigits = pointAt_ + (exponentNegative_ ? -exponent_ : exponent_);
    if (integerDigits > 18)
        return DecimalNumber({.negative = negative, .nonZero = true, .tooLarge = true});
    if (integerDigits < 0)
        return DecimalNumber({.negative = negative, .nonZero = true});  // below 0.1

    const auto keptDigit = [this](std::int64_t i) -> int {
        return i < std::min<std::int64_t>(significant_, kKept) ? kept_[static_cast<std::size_t>(i)]
                                                               : 0;
    };
    std::uint64_t nearest = 0;
    for (std::int64_t i = 0; i < integerDigits; ++i)
        nearest = nearest * 10 + static_cast<std::uint64_t>(keptDigit(i));

    // The first digit after the point decides, unless it is a 5 with nothing after it: a half.
    const int first = keptDigit(integerDigits);
    bool more = nonZeroAfterKept_;
    for (std::int64_t i = integerDigits + 1; i < kKept && !more; ++i) more = keptDigit(i) != 0;
    if (first > 5 || (first == 5 && more) || (first == 5 && nearest % 2 == 1)) ++nearest;
    return DecimalNumber({.negative = negative, .nonZero = true, .nearest = nearest});
}

}  // namespace porog
