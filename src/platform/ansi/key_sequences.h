#pragma once

#include <map>
#include <optional>
#include <string>

#include "console/pc_keys.h"

namespace quorvel {

// Every escape sequence the decoder knows (xterm CSI and SS3 forms with their
// modifiers, rxvt and Linux-console forms, the keypad in application mode),
// with the key text each stands for.
const std::map<std::string, Text>& keySequences();

// The key text of ESC followed by `byte`: Alt with a letter, digit, '-', '=',
// Backspace, Enter or Escape; nothing for other bytes.
std::optional<Text> altKey(unsigned char byte);

}  // namespace quorvel
