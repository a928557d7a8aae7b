#pragma once

#include "console/text.h"
#include "model/extended.h"

namespace quorvel {

// The decimal number at the start of an entry text: an optional sign, digits,
// and after a point more digits; the rest is ignored. No digits, or more than
// 18 of them, give 0. The digits are taken exactly and divided once by the
// power of ten of the fraction, in the extended format. Never fails.
Extended numericValue(const Text& text);

}  // namespace quorvel
