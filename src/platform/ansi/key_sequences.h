#pragma once

#include <map>
#include <optional>
#include <string>

#include "console/text.h"

namespace quorvel {

// The key text of a key without a character: code 0, then the PC scan code.
Text scanKey(int scanCode);

// A key press the decoder cannot name: code 0, scan code 0.
Text unknownKey();

// Every escape sequence the decoder knows (xterm CSI and SS3 forms with their
// modifiers, rxvt and Linux-console forms, the keypad in application mode),
// with the key text each stands for.
const std::map<std::string, Text>& keySequences();

// The key text of ESC followed by `byte`: Alt with a letter, digit, '-', '=',
// Backspace, Enter or Escape; nothing for other bytes.
std::optional<Text> altKey(unsigned char byte);

}  // namespace quorvel
