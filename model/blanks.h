#pragma once
// The blanks a typed number may have around it, one set for every reader of a whole text: the
// Unicode white space characters (tabs, line breaks, the spaces of every width, the no-break
// spaces). A byte order mark or a zero-width space is not one.

#include <string_view>

namespace porog {

// The UTF-8 text without the blanks at its start and its end.
std::string_view withoutBlanksAround(std::string_view text);

}  // namespace porog
