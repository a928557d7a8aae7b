#pragma once

#include <array>

#include "console/text.h"
#include "console/text_console.h"
#include "errors/run_time_error.h"

namespace quorvel {

// The wording of a run-time error's report in the four parts it is written in:
// "Error", the number text of the error number, " at pgm-ctr:" and the number
// text of the place, together "Error 11  at pgm-ctr: 20 ".
std::array<Text, 4> failureReportParts(const RunTimeError& error);

// The four parts joined.
Text failureReport(const RunTimeError& error);

// The report on a new line in light grey on black, written even while a break
// is pending: the last thing the student sees of a failed run.
void showFailureReport(TextConsole& console, const RunTimeError& error);

}  // namespace quorvel
