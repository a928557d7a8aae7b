#pragma once

#include "console/text.h"

namespace quorvel {

// Text builders (run-time error 5 for an argument out of range, 14 when no
// text storage can be had).
Text spaces(int n);
Text repeatChar(int n, int code);
Text repeatFirst(int n, const Text& text);

}  // namespace quorvel
