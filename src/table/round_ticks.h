#pragma once

#include <cstdint>
#include <vector>

#include "console/text.h"

namespace quorvel::table {

// An axis cut at round numbers: ticks at whole multiples of m x 10^exponent,
// m being 1, 2 or 5, the ends on the first ticks at or beyond the data.
struct RoundAxis {
  double low = 0;
  double high = 1;
  std::int64_t multiplier = 1;  // m
  int exponent = 0;
  std::int64_t firstTick = 0;  // the ticks are k x m x 10^exponent for k from firstTick to lastTick
  std::int64_t lastTick = 0;

  double valueOf(std::int64_t k) const;
  // The tick's exact decimal as the simulator writes numbers: ".5", "250",
  // "1.5E+020" beyond six digits' reach.
  Text labelOf(std::int64_t k) const;
};

// About five intervals covering [low, high]; a single value gets an axis around it.
RoundAxis roundAxis(double low, double high);

}  // namespace quorvel::table
