/*
 * Finds texts that fail to read only because point and comma are swapped, by reading them again
 * with the two exchanged.
 */
#include "decimal_mark_hint.h"

#include "model/blanks.h"

namespace porog {

namespace {

bool reads(std::string_view text, const NumberFormat& format) {
    return readNumber(withoutBlanksAround(text), format).has_value();
}

std::string withMarksExchanged(std::string_view text) {
    std::string exchanged(text);
    // Both marks change in one pass, so "1.234,5" becomes "1,234.5"; two replacements in a row
    // would merge them.
    for (char& c : exchanged) {
        if (c == '.')
            c = ',';
        else if (c == ',')
            c = '.';
    }
    return exchanged;
}

}  // namespace

std::optional<std::string> otherDecimalMarkHint(std::string_view text, const NumberFormat& format,
                                                bool stillTyping) {
    const std::string& mark = format.decimalPoint;
    if (mark != "," && mark != ".") return std::nullopt;
    const char other = mark == "," ? '.' : ',';
    if (text.find(other) == std::string_view::npos || reads(text, format)) return std::nullopt;
    // With a comma as the mark, "2.6" fails but "2,6" reads, so the comma is returned.
    if (!reads(withMarksExchanged(text), format)) return std::nullopt;
    if (stillTyping) {
        // Up to a whole digit group more: the largest group any locale has is 3 digits.
        std::string longer(text);
        // With a point as the mark, "2,65" becomes "2,650" in the first round, which reads as a
        // grouped number, so no hint is given yet.
        for (int i = 0; i < 3; ++i) {
            longer += '0';
            if (reads(longer, format)) return std::nullopt;
        }
    }
    return mark;
}

}  // namespace porog
