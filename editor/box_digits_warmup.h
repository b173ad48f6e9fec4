#pragma once
// The first number written into a box would load the box font and render its digits into the
// glyph cache, on the way from a key press to the screen. Writing them once where nobody sees
// it, after the window's first frame, leaves that work out of the first press and out of
// start-up alike.

class QFont;

namespace porog {

void warmBoxDigits(const QFont& font);

}  // namespace porog
