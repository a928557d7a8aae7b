#pragma once

#include <cstdint>

#include "errors/place_numbers.h"
#include "model/extended.h"

namespace quorvel {

// |x| rounded to a whole number, ties to even; |x| must be below 2^64.
std::uint64_t nearestWholeMagnitude(const Extended::Decomposed& x);

// The greatest whole number not above x, in the extended format.
Extended floorOf(Extended x);

// The nearest whole number, a tie going to the even neighbour. A result that
// does not fit 16 bits (or no number) is run-time error 6 at `place`.
std::int16_t roundHalfEven(Extended x, Place place);

}  // namespace quorvel
