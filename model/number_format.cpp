/*
 * Reads a whole typed number in a given format, in one pass from left to right. A cursor consumes
 * tokens from the front of the text, readNumber checks their order and the grouping, and
 * DecimalDigits collects the digits and does the rounding at the end. Text that does not fit the
 * pattern gives nothing, and so do blanks around the number, which must be removed beforehand.
 */
#include "number_format.h"

#include <array>
#include <cstdint>

#include "decimal_digits.h"

namespace porog {

namespace {

constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kNarrowNoBreakSpace = "\u202f";

// The UTF-8 bytes of one code point, in fixed storage.
struct Utf8 {
    std::array<char, 4> bytes{};
    std::size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};

// The lead byte tells the length and each later byte carries six bits: U+0660 becomes D9 A0.
Utf8 utf8(char32_t c) {
    Utf8 out;
    const auto put = [&out](unsigned value) { out.bytes[out.size++] = static_cast<char>(value); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | ((c >> 18) & 0x07));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

// Walks the text token by token; every take() either consumes its token or leaves the text.
class Cursor {
  public:
    // The ten local digits are taken as consecutive code points from zeroDigit and encoded once.
    // The text and the format are not copied, so both must outlive the cursor.
    Cursor(std::string_view text, const NumberFormat& format) : rest_(text), format_(format) {
        if (format.zeroDigit != U'0')
            for (std::size_t d = 0; d < localDigits_.size(); ++d)
                localDigits_[d] = utf8(format.zeroDigit + static_cast<char32_t>(d));
    }

    bool done() const { return rest_.empty(); }

    bool take(std::string_view token) {
        // Every text starts with an empty token, so without this test a format with an empty
        // separator or sign would match without moving on.
        if (token.empty() || !rest_.starts_with(token)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    std::optional<int> takeDigit() {
        // ASCII digits are accepted in every format, before the local ones are tried.
        if (!rest_.empty() && rest_.front() >= '0' && rest_.front() <= '9') {
            const int d = rest_.front() - '0';
            rest_.remove_prefix(1);
            return d;
        }
        if (format_.zeroDigit == U'0') return std::nullopt;
        for (std::size_t d = 0; d < localDigits_.size(); ++d)
            if (take(localDigits_[d].view())) return static_cast<int>(d);
        return std::nullopt;
    }

    // A sign, if one stands here: true for a minus.
    std::optional<bool> takeSign() {
        if (take(format_.minusSign) || take("-") || take(kMinusSign)) return true;
        if (take(format_.plusSign) || take("+")) return false;
        return std::nullopt;
    }

    bool takeGroupSeparator() {
        if (take(format_.groupSeparator)) return true;
        // Where the format groups with a no-break space, a plain space counts as that separator
        // too.
        const bool blankToo = format_.groupSeparator == kNoBreakSpace ||
                              format_.groupSeparator == kNarrowNoBreakSpace;
        return blankToo && take(" ");
    }

  private:
    std::string_view rest_;
    const NumberFormat& format_;
    std::array<Utf8, 10> localDigits_{};
};

}  // namespace

std::optional<DecimalNumber> readNumber(std::string_view text, const NumberFormat& format) {
    Cursor cursor(text, format);
    DecimalDigits digits;
    const bool negative = cursor.takeSign().value_or(false);

    // Grouping: the first group has 1 to higherGroupSize digits, the ones after it exactly
    // higherGroupSize, and the last one, closed by the point, the exponent or the end,
    // exactly groupSize.
    std::int64_t run = 0;     // digits since the start or the last separator
    std::int64_t groups = 0;  // separators so far
    bool fraction = false;
    bool exponent = false;
    // With a groupSize of 3, "1,234" ends on a run of 3 and passes, while "1,23" is refused. After
    // the point the run no longer matters, as the groups were checked when the point was read.
    const auto groupsComplete = [&] { return fraction || groups == 0 || run == format.groupSize; };
    while (!cursor.done()) {
        if (const std::optional<int> d = cursor.takeDigit()) {
            digits.digit(*d);
            ++run;
        } else if (!fraction && cursor.take(format.decimalPoint)) {
            if (!groupsComplete()) return std::nullopt;
            fraction = true;
            digits.point();
        } else if (!fraction && cursor.takeGroupSeparator()) {
            // With a higherGroupSize of 2 and a groupSize of 3, "12,34,567" passes: runs of 2 and
            // 2 at the separators, then 3 at the end. A leading or doubled separator finds a run
            // of 0 and is refused.
            const bool fits = groups == 0 ? run >= 1 && run <= format.higherGroupSize
                                          : run == format.higherGroupSize;
            if (!fits) return std::nullopt;
            ++groups;
            run = 0;
        } else if (cursor.take("e") || cursor.take("E")) {
            exponent = true;
            break;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a text without a mantissa digit, such as a lone sign or "e5"; "5." and ".5" both
    // pass.
    if (digits.empty() || !groupsComplete()) return std::nullopt;

    if (exponent) {
        if (cursor.takeSign().value_or(false)) digits.exponentNegative();
        // An exponent needs at least one digit, so "1e" and "1e-" are refused.
        if (cursor.done()) return std::nullopt;
        while (!cursor.done()) {
            const std::optional<int> d = cursor.takeDigit();
            if (!d) return std::nullopt;
            digits.exponentDigit(*d);
        }
    }
    // "-1.25e1" is 12.5 in magnitude, a half, so it goes to the even 12 and reads as -12.
    return digits.number(negative);
}

}  // namespace porog
