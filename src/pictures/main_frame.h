#pragma once

#include "console/text_console.h"

namespace quorvel {

// Clears the screen and draws the fixed part of the main screen: title bar,
// headings, labels, rules, section bars and help lines. Expects and leaves
// yellow on black; leaves the cursor at row 19, column 1.
void drawFrame(TextConsole& console);

}  // namespace quorvel
