#pragma once
// What a reader made of a text, in one comparable value, for tables of texts and their readings.

#include <cstdint>
#include <optional>
#include <ostream>

#include "model/decimal_number.h"

namespace porog::testing {

// What a text reads as: not a number, or a number with its nearest integer (nothing when that is
// outside 32 bits) and whether it is above 0.
struct Reading {
    bool number = false;
    std::optional<std::int32_t> nearest;
    bool aboveZero = false;
    friend bool operator==(const Reading&, const Reading&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Reading& r) {
        if (!r.number) return out << "not a number";
        if (r.nearest)
            out << *r.nearest;
        else
            out << "outside 32 bits";
        return out << (r.aboveZero ? ", above 0" : ", not above 0");
    }
};
inline const Reading kNotANumber{};
inline Reading near(std::int32_t n, bool aboveZero) {
    return {true, n, aboveZero};
}
inline Reading outside(bool aboveZero) {
    return {true, std::nullopt, aboveZero};
}
inline Reading readingOf(const std::optional<DecimalNumber>& number) {
    if (!number) return kNotANumber;
    return {true, number->toInt32(), number->aboveZero()};
}

}  // namespace porog::testing
