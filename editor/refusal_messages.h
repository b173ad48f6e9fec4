#pragma once
// The Russian words for a refused operation, shown in the window's status line.

#include <QString>

#include "model/refusal.h"

namespace porog {

enum class RefusedInput {
    StartCell,   // the toBegin field and "Добавить"
    Threshold,   // the textAct field
    Activation,  // the tNowAct field
    Weight,      // the answer to the weight prompt
    Step,        // the ">" button
};

// text is what the user typed, quoted in the message; slot is the link box of a weight.
QString refusalMessage(RefusedInput input, const Refusal& refusal, const QString& text = {},
                       int slot = 0);

}  // namespace porog
