#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace quorvel {

// A non-negative whole number of any size: just enough arithmetic to compare
// values with powers of ten exactly and to round powers of ten correctly.
class BigNatural {
 public:
  explicit BigNatural(std::uint64_t value);

  static BigNatural powerOfTen(int n);

  BigNatural& multiplyByPowerOfTen(int n);
  BigNatural& shiftLeft(int bits);
  // Divides in place by 10^n; true when the division was not exact.
  bool divideByPowerOfTen(int n);

  int bitLength() const;
  bool bit(int index) const;
  bool anyBitBelow(int index) const;
  // The 64 bits from `low` upward.
  std::uint64_t bitsFrom(int low) const;

  friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b);
  friend bool operator==(const BigNatural& a, const BigNatural& b) = default;

 private:
  void multiplyBy(std::uint32_t factor);
  std::uint32_t divideBy(std::uint32_t divisor);
  void dropLeadingZeros();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limb
};

}  // namespace quorvel
