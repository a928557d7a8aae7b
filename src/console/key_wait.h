#pragma once

#include "console/text_console.h"

namespace quorvel {

// The text of the next key press, consumed. Calls inkey until it gives a key,
// blocking in between so that the wait uses no processor time.
Text nextKeyText(TextConsole& console);

}  // namespace quorvel
