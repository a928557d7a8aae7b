#pragma once

#include "console/text.h"
#include "model/extended.h"

namespace quorvel {

// The number text of x: sign column, up to 16 significant digits in plain or
// exponent form, one trailing blank. An infinite or not-a-number value has no
// text: run-time error 6 at Place::printNumber.
Text formatNumber(Extended x);

}  // namespace quorvel
