#pragma once

#include <optional>
#include <string_view>

#include "console/text.h"

namespace quorvel::table {

// Wide enough for any sum of a few 18-digit decimals brought to one scale.
__extension__ using WideWhole = __int128;

// An exact decimal number: units x 10^-scale.
struct ExactDecimal {
  WideWhole units = 0;
  int scale = 0;
};

// The most digits an entry's number may have.
inline constexpr int entryDigits = 18;

// A decimal text as an entry would hold it: an optional sign, digits, and an
// optional point with more digits; at least one and at most 18 digits, nothing else.
std::optional<ExactDecimal> parseDecimal(std::string_view text);

// The same number with `scale` fraction digits (scale not below its own).
ExactDecimal atScale(ExactDecimal number, int scale);

// The number as a student types it: no exponent, no leading zero before the
// point, no trailing fraction zeros ("-.5", "12.25", "0").
Text plainText(ExactDecimal number);

// How many digits a plain text holds.
int digitCount(std::string_view text);

}  // namespace quorvel::table
