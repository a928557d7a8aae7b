#pragma once

#include <cstdint>

#include "model/extended.h"
#include "screen/text.h"

namespace quorvel {

// The number text of x: sign column, up to 16 significant digits in plain or
// exponent form, one trailing blank. An infinite or not-a-number value has no
// text: run-time error 6 at Place::printNumber.
Text formatNumber(Extended x);

// The greatest whole number not above x, in the extended format.
Extended floorOf(Extended x);

// The nearest whole number, a tie going to the even neighbour.
std::int16_t roundHalfEven(Extended x);

}  // namespace quorvel
