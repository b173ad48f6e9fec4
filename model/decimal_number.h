#pragma once
// A number as the user typed it, reduced to what the tables need: its sign, whether it is 0, and
// its nearest integer with halves going to the even neighbour, all decided exactly on the decimal
// digits. A double cannot do this: "2.5000000000000001" is 2.5 as a double but rounds to 3.

#include <cstdint>
#include <optional>

namespace porog {

class DecimalNumber {
  public:
    DecimalNumber() = default;  // 0
    // nearest is the magnitude of the nearest integer; beyond says it is 10^18 or more, too
    // large for any table, and is not kept.
    DecimalNumber(bool negative, bool nonZero, bool beyond, std::uint64_t nearest)
        : negative_(negative), nonZero_(nonZero), beyond_(beyond), nearest_(nearest) {}

    // The exact number is greater than 0 (0.0001 is; -0 and 0 are not).
    bool aboveZero() const { return nonZero_ && !negative_; }

    // The nearest integer, or nothing when it does not fit the width.
    std::optional<std::int16_t> toInt16() const;
    std::optional<std::int32_t> toInt32() const;

    friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;

  private:
    std::optional<std::int64_t> nearest() const;

    bool negative_ = false;
    bool nonZero_ = false;
    bool beyond_ = false;
    std::uint64_t nearest_ = 0;
};

}  // namespace porog
