#pragma once

#include "console/console_ports.h"
#include "console/text_console.h"
#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/result_rows.h"

namespace quorvel {

// Writes the number text of `value` as printText writes a text.
void printNumber(TextConsole& console, Extended value);

// What the parameter column shows for one row, in the extended format.
Extended shownParameter(const ParameterRow& row, const ParameterSet& parameters);

// What the result column shows for one row, in the extended format.
Extended shownResult(const ResultRow& row, const CirculationState& state);

// Writes the nine parameter values at column 18, each followed by the blank pad.
void showParameters(TextConsole& console, const ParameterSet& parameters);

// Writes the seven result values at column 55, each followed by the blank pad.
void showVariables(TextConsole& console, const CirculationState& state);

// How many blanks of the pad fit behind a value written on `row` that left the
// cursor at `after`: the pad stops at column 80 rather than wrap onto the next
// row, whose labels are never redrawn.
int blankPadWidth(CursorPosition after, int row);

}  // namespace quorvel
