#pragma once
// A number as the user typed it, reduced to what the tables need: its sign, whether it is 0, and
// its nearest integer with halves going to the even neighbour, all decided exactly on the decimal
// digits. A double cannot do this: "2.5000000000000001" is 2.5 as a double but rounds to 3.

#include <cstdint>
#include <optional>

namespace porog {

class DecimalNumber {
  public:
    // What the digits decided, each part named where a number is made:
    // DecimalNumber({.negative = true, .nonZero = true, .nearest = 12}).
    struct Parts {
        bool negative = false;
        bool nonZero = false;       // the exact number is not 0 (0.0001 is not)
        bool tooLarge = false;      // 10^18 or more, too large for any table; nearest is not kept
        std::uint64_t nearest = 0;  // the magnitude of the nearest integer, at most 10^18
        friend bool operator==(const Parts&, const Parts&) = default;
    };

    DecimalNumber() = default;  // 0
    explicit DecimalNumber(const Parts& parts) : parts_(parts) {}

    // The exact number is greater than 0 (0.0001 is; -0 and 0 are not).
    bool aboveZero() const { return parts_.nonZero && !parts_.negative; }

    // The nearest integer, or nothing when it does not fit the width.
    std::optional<std::int16_t> toInt16() const;
    std::optional<std::int32_t> toInt32() const;

    friend bool operator==(const DecimalNumber&, const DecimalNumber&) = default;

  private:
    std::optional<std::int64_t> nearest() const;

    Parts parts_;
};

}  // namespace porog
