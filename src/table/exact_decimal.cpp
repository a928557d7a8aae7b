/*
 * Reads decimal text into whole units and a count of fraction digits, and writes such numbers back
 * as text, with no binary floating point on the way. Units of two numbers can be added or compared
 * only once atScale has given both the same scale.
 */
#include "table/exact_decimal.h"

#include <algorithm>

namespace quorvel::table {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The division yields the last digit first, hence the reversal; the do loop runs once even for
// zero, which gives "0".
Text digitsOf(WideWhole magnitude) {
  Text digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

// "-12.50" becomes units -1250 with scale 2. A lone sign or point fails for want of a digit.
std::optional<ExactDecimal> parseDecimal(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  ExactDecimal number;
  bool point = false;
  int digits = 0;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (isDigit(c)) {
      number.units = number.units * 10 + (c - '0');
      number.scale += point ? 1 : 0;
      ++digits;
    } else {
      return std::nullopt;
    }
    // Tested inside the loop, so the units stop growing long before they could overflow. Leading
    // and trailing zeros count towards the limit too.
    if (digits > entryDigits) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  if (negative) number.units = -number.units;
  return number;
}

ExactDecimal atScale(ExactDecimal number, int scale) {
  for (; number.scale < scale; ++number.scale) number.units *= 10;
  return number;
}

Text plainText(ExactDecimal number) {
  for (; number.scale > 0 && number.units % 10 == 0; --number.scale) number.units /= 10;
  const bool negative = number.units < 0;
  Text digits = digitsOf(negative ? -number.units : number.units);
  const std::size_t fraction = static_cast<std::size_t>(number.scale);
  if (fraction > 0) {
    // Units 5 at scale 2 are padded from "5" to "05" here, so the point lands in front: ".05".
    if (digits.size() < fraction) digits.insert(0, fraction - digits.size(), '0');
    digits.insert(digits.size() - fraction, 1, '.');
  }
  return negative ? "-" + digits : digits;
}

int digitCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), isDigit));
}

}  // namespace quorvel::table
