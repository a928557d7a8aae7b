#include "table/round_ticks.h"

#include <cmath>
#include <cstdlib>

#include "pictures/number_format.h"
#include "table/exact_decimal.h"

namespace quorvel::table {
namespace {

constexpr double intervals = 5;
// Tick labels are written out in full while they need at most this many digits.
constexpr int plainDigits = 6;

// The axis interval as m x 10^exponent, the round number at or just above `raw`.
void chooseStep(double raw, RoundAxis& axis) {
  axis.exponent = static_cast<int>(std::floor(std::log10(raw)));
  const double fraction = raw / std::pow(10.0, axis.exponent);
  axis.multiplier = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  if (axis.multiplier == 10) {
    axis.multiplier = 1;
    ++axis.exponent;
  }
}

}  // namespace

double RoundAxis::valueOf(std::int64_t k) const {
  return static_cast<double>(k * multiplier) * std::pow(10.0, exponent);
}

Text RoundAxis::labelOf(std::int64_t k) const {
  const std::int64_t whole = k * multiplier;
  if (whole == 0) return "0";
  const int length = static_cast<int>(std::to_string(std::llabs(whole)).size());
  if (exponent >= 0 && length + exponent <= plainDigits)
    return std::to_string(whole) + Text(static_cast<std::size_t>(exponent), '0');
  if (exponent < 0 && -exponent <= plainDigits) return plainText({whole, -exponent});
  return plainText({whole, length - 1}) + exponentText(exponent + length - 1);
}

RoundAxis roundAxis(double low, double high) {
  if (high <= low) {
    const double half = low == 0 ? 1 : std::fabs(low) / 10;
    low -= half;
    high += half;
  }
  RoundAxis axis;
  chooseStep((high - low) / intervals, axis);
  const double step = static_cast<double>(axis.multiplier) * std::pow(10.0, axis.exponent);
  // The slack keeps a value that lies on a tick, up to rounding, from adding an interval.
  constexpr double slack = 1e-9;
  axis.firstTick = static_cast<std::int64_t>(std::floor(low / step + slack));
  axis.lastTick = static_cast<std::int64_t>(std::ceil(high / step - slack));
  axis.low = axis.valueOf(axis.firstTick);
  axis.high = axis.valueOf(axis.lastTick);
  return axis;
}

}  // namespace quorvel::table
