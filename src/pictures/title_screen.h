#pragma once

#include "console/text_console.h"

namespace quorvel {

// The column at which a line of `length` characters starts when centred:
// roundHalfEven(40 - length / 2), so odd lengths go to the even neighbour.
int centringColumn(int length);

// Clears the screen and draws the title and credit boxes. Leaves light cyan on
// blue and the cursor at row 9, column 1.
void showTitle(TextConsole& console);

// Shows the start prompt and consumes one key, whichever. Leaves yellow on black.
void waitForKey(TextConsole& console);

}  // namespace quorvel
