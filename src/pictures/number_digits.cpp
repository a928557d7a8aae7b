// The digits of number texts, apart from formatNumber's check: nothing here
// throws, so that the page's build compiles it without exception handling (a
// teacher's sweep formats 16 numbers a step).
#include <string>

#include "model/powers_of_ten.h"
#include "model/rounding.h"
#include "pictures/number_format.h"

namespace quorvel {

namespace {

constexpr int shownDigits = 16;
constexpr int exponentDigits = 3;

constexpr Extended zero = Extended::whole(0);

// Drops the zeros that end the digits after the point, and a point left bare.
std::string trimmed(std::string body) {
  if (body.find('.') == std::string::npos) return body;
  body.erase(body.find_last_not_of('0') + 1);
  if (body.back() == '.') body.pop_back();
  return body;
}

// The body for the digits of m, which stand for m x 10^q.
std::string body(const std::string& digits, int q) {
  if (q == 0) return digits;
  if (q < 0 && -q <= shownDigits) {
    const std::size_t point = digits.size() - static_cast<std::size_t>(-q);
    return trimmed(digits.substr(0, point) + "." + digits.substr(point));
  }
  const int p = q + static_cast<int>(digits.size()) - 1;
  return trimmed(digits.substr(0, 1) + "." + digits.substr(1)) + exponentText(p);
}

}  // namespace

Text exponentText(int p) {
  std::string digits = std::to_string(p < 0 ? -p : p);
  if (digits.size() < exponentDigits) digits.insert(0, exponentDigits - digits.size(), '0');
  std::string part = p < 0 ? "E-" : "E+";
  part += digits;
  return part;
}

Text finiteNumberText(Extended x) {
  if (x == zero) return " 0 ";
  const bool negative = x < zero;
  const Extended a = negative ? -x : x;
  const int q = decimalExponent(a) - (shownDigits - 1);
  const std::uint64_t m = nearestWholeMagnitude(timesPowerOfTen(a, -q).decomposed());
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "literal" + string.
  std::string text(1, negative ? '-' : ' ');
  text += body(std::to_string(m), q);
  text += ' ';
  return text;
}

}  // namespace quorvel
