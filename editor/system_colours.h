#pragma once
// The system colours the boxes use: an inactive title bar behind new cells, and the window text.
// Only Windows names them; elsewhere they are the program's own constants.

#include "model/colour.h"

namespace porog {

Rgb inactiveTitleBarColour();
Rgb windowTextColour();

}  // namespace porog
