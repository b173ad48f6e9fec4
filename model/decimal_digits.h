#pragma once
// Collects the digits of a decimal number in the order they were typed and turns them into a
// DecimalNumber. It keeps only what rounding to a table's width needs, in fixed storage: any
// number of digits and any exponent are read in one pass, without allocating.

#include <array>
#include <cstdint>

#include "decimal_number.h"

namespace porog {

class DecimalDigits {
  public:
    void digit(int d);  // 0..9 of the mantissa
    void point();       // the decimal point stands before the next digit
    void exponentDigit(int d);
    void exponentNegative();

    bool empty() const { return !anyDigit_; }  // no mantissa digit yet
    DecimalNumber number(bool negative) const;

  private:
    // Up to 18 integer digits and the digit after them are ever looked at.
    static constexpr int kKept = 20;
    // Counts and the exponent stop here: far beyond any text, and safe to add.
    static constexpr std::int64_t kCountLimit = 1'000'000'000'000'000LL;

    std::array<std::uint8_t, kKept> kept_{};  // the first significant digits
    std::int64_t significant_ = 0;            // significant digits seen, up to kCountLimit
    bool nonZeroAfterKept_ = false;
    // Where the point stands, counted in digits from the first significant one (negative when
    // zeros follow the point before it).
    std::int64_t pointAt_ = 0;
    bool pointSeen_ = false;
    bool anyDigit_ = false;
    std::int64_t exponent_ = 0;  // its magnitude, up to kCountLimit
    bool exponentNegative_ = false;
};

}  // namespace porog
