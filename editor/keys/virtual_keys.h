#pragma once
// Virtual-key codes of the scanned range (32..128) and the keys they name elsewhere.

#include <Qt>

namespace porog {

// The virtual-key code of a Qt key, or 0 when the key has none in the scanned range.
int virtualKeyOfQtKey(int qtKey);

// The X keysym of a virtual-key code of the scanned range, or 0 when it names no key there.
unsigned long keysymOfVirtualKey(int code);

}  // namespace porog
