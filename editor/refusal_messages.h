#pragma once
// The Russian words for a refused operation, shown in the window's status line.

#include <QString>
#include <string>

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

// A field's text refused since it is a number with the other decimal mark; mark is the one this
// system uses ("," or ".").
QString otherDecimalMarkMessage(RefusedInput input, const QString& text, const std::string& mark);

}  // namespace porog
