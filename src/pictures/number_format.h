#pragma once

#include "console/text.h"
#include "model/extended.h"

namespace quorvel {

// The number text of x: sign column, up to 16 significant digits in plain or
// exponent form, one trailing blank. An infinite or not-a-number value has no
// text: run-time error 6 at Place::printNumber.
Text formatNumber(Extended x);
// The same for an x known to be finite.
Text finiteNumberText(Extended x);

// The exponent of a number text, E and the sign then three digits at least
// (E+007, E-123): the tables' axes write it so too.
Text exponentText(int p);

}  // namespace quorvel
