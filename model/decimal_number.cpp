/*
 * Applies the sign to the stored magnitude and narrows it to a table's width, giving nothing where
 * it does not fit.
 */
#include "decimal_number.h"

#include <utility>

namespace porog {

std::optional<std::int64_t> DecimalNumber::nearest() const {
    if (parts_.tooLarge) return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(parts_.nearest);  // at most 10^18
    return parts_.negative ? -magnitude : magnitude;
}

std::optional<std::int16_t> DecimalNumber::toInt16() const {
    const std::optional<std::int64_t> value = nearest();
    // The sign is already applied here, so -32768 fits 16 bits while 32768 gives nothing.
    if (!value || !std::in_range<std::int16_t>(*value)) return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> DecimalNumber::toInt32() const {
    const std::optional<std::int64_t> value = nearest();
    if (!value || !std::in_range<std::int32_t>(*value)) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

}  // namespace porog
