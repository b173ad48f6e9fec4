#pragma once
// Why an operation was refused. The model says what and where; the window words it.

#include <cstdint>

namespace porog {

enum class RefusalKind {
    NotANumber,          // the text does not read as a number
    OutsideInt16,        // the rounded number does not fit 16 bits
    OutsideInt32,        // the rounded number does not fit 32 bits
    NoSuchCellBox,       // a cell number below 0 or above 123
    SignalOverflow,      // signal x weight, or that plus the activation, outside 32 bits
    ActivationOverflow,  // the new activation outside 16 bits
    WaitListFull,        // no free wait slot (before the first reset, or all 101 taken)
};

struct Refusal {
    RefusalKind kind;
    std::int32_t value = 0;  // the number refused, or the cell that would overflow
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

}  // namespace porog
