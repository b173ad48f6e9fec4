/*
 * Trims a view from both ends against one table of blanks; the result still points into the
 * caller's bytes, which must outlive it.
 */
#include "blanks.h"

#include <algorithm>
#include <array>

namespace porog {

namespace {

// The characters with the Unicode White_Space property, in UTF-8.
constexpr std::array<std::string_view, 25> kBlanks{
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00a0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200a", "\u2028", "\u2029", "\u202f", "\u205f", "\u3000",
};

}  // namespace

std::string_view withoutBlanksAround(std::string_view text) {
    const auto leading = [&text](std::string_view blank) { return text.starts_with(blank); };
    const auto trailing = [&text](std::string_view blank) { return text.ends_with(blank); };
    // Blanks differ in byte length and can be mixed, so the whole table is searched again after
    // each removal. Text made up of blanks ends up empty, where no blank matches and both loops
    // stop.
    for (auto b = std::ranges::find_if(kBlanks, leading); b != kBlanks.end();
         b = std::ranges::find_if(kBlanks, leading))
        text.remove_prefix(b->size());
    for (auto b = std::ranges::find_if(kBlanks, trailing); b != kBlanks.end();
         b = std::ranges::find_if(kBlanks, trailing))
        text.remove_suffix(b->size());
    return text;
}

}  // namespace porog
