/*
 * Turns infinities and NaNs into a run-time error before any digits are made.
 */
#include "pictures/number_format.h"

#include "errors/run_time_error.h"

namespace quorvel {

Text formatNumber(Extended x) {
  if (!x.isFinite()) throw RunTimeError(ErrorNumber::overflow, Place::printNumber);
  return finiteNumberText(x);
}

}  // namespace quorvel
