#pragma once
// Qt's own texts (standard buttons, a field's context menu, the prompt) in Russian, as the
// program's are, whatever language the system speaks: the translation is built into the program.

namespace porog {

// Loads Qt's built-in Russian translation into the running application. False when the program
// was built without it, or it cannot be read.
bool installQtRussian();

}  // namespace porog
