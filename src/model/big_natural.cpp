/*
 * Does exact whole-number arithmetic on a vector of 32-bit limbs, carrying through 64-bit
 * intermediates. Powers of ten are applied in steps of at most 10^9, each a single pass over the
 * limbs by multiplyBy or divideBy. Operations that can leave zero limbs on top end by trimming
 * them, because bitLength and the ordering rely on a nonzero top limb. Zero is the empty vector.
 */
#include "model/big_natural.h"

#include <array>
#include <bit>
#include <cstddef>

namespace quorvel {

namespace {

constexpr int limbBits = 32;
// 10^n for n up to the largest power of ten a limb holds. Its own, so that
// the powers of ten's arithmetic, which is built on this, is not needed here.
constexpr std::array<std::uint32_t, 10> limbPowersOfTen = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int largestLimbPowerOfTenDigits = limbPowersOfTen.size() - 1;
constexpr std::uint32_t largestLimbPowerOfTen = limbPowersOfTen.back();

// 10^n for n below largestLimbPowerOfTenDigits, as one limb.
std::uint32_t powerOfTenBelowLimb(int n) {
  return limbPowersOfTen[static_cast<std::size_t>(n)];
}

}  // namespace

BigNatural::BigNatural(std::uint64_t value)
    : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> limbBits)} {
  dropLeadingZeros();
}

BigNatural BigNatural::powerOfTen(int n) {
  return BigNatural(1).multiplyByPowerOfTen(n);
}

// Needs n >= 0, as the remainder indexes the table: n = 23 multiplies by 10^9 twice, then by 10^5.
BigNatural& BigNatural::multiplyByPowerOfTen(int n) {
  for (; n >= largestLimbPowerOfTenDigits; n -= largestLimbPowerOfTenDigits) {
    multiplyBy(largestLimbPowerOfTen);
  }
  multiplyBy(powerOfTenBelowLimb(n));
  return *this;
}

bool BigNatural::divideByPowerOfTen(int n) {
  bool inexact = false;
  for (; n >= largestLimbPowerOfTenDigits; n -= largestLimbPowerOfTenDigits) {
    // The division stands left of || so that it runs even once inexact is true. Successive
    // truncated quotients equal the quotient by the whole 10^n, and one nonzero remainder makes it
    // inexact.
    inexact = divideBy(largestLimbPowerOfTen) != 0 || inexact;
  }
  return divideBy(powerOfTenBelowLimb(n)) != 0 || inexact;
}

BigNatural& BigNatural::shiftLeft(int bits) {
  if (limbs_.empty()) return *this;
  const int wholeLimbs = bits / limbBits;
  const int rest = bits % limbBits;
  // A rest of 0 must skip this loop, since shifting a 32-bit limb by 32 is undefined.
  if (rest != 0) {
    limbs_.push_back(0);
    // Goes from the top down, so that each limb takes bits from a lower neighbour not yet shifted.
    for (std::size_t i = limbs_.size() - 1; i > 0; --i) {
      limbs_[i] = (limbs_[i] << rest) | (limbs_[i - 1] >> (limbBits - rest));
    }
    limbs_[0] <<= rest;
  }
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(wholeLimbs), 0);
  dropLeadingZeros();
  return *this;
}

int BigNatural::bitLength() const {
  if (limbs_.empty()) return 0;
  return static_cast<int>(limbs_.size() - 1) * limbBits + std::bit_width(limbs_.back());
}

bool BigNatural::bit(int index) const {
  const auto limb = static_cast<std::size_t>(index / limbBits);
  // Indexes below 0 or past the top read as 0, so callers may ask for bit(-1).
  return index >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (index % limbBits)) & 1U) != 0;
}

bool BigNatural::anyBitBelow(int index) const {
  for (int i = 0; i < index; ++i) {
    if (bit(i)) return true;
  }
  return false;
}

std::uint64_t BigNatural::bitsFrom(int low) const {
  std::uint64_t bits = 0;
  for (int i = 63; i >= 0; --i) bits = (bits << 1) | (bit(low + i) ? 1U : 0U);
  return bits;
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) {
  // More limbs means a larger number only because the top limb is never zero.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
  // Written out: the libc++ of several toolchains lacks lexicographical_compare_three_way.
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

void BigNatural::multiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> limbBits;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  dropLeadingZeros();
}

std::uint32_t BigNatural::divideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
    // The remainder is below the divisor, so each quotient fits one limb.
    const std::uint64_t dividend = (remainder << limbBits) | *limb;
    *limb = static_cast<std::uint32_t>(dividend / divisor);
    remainder = dividend % divisor;
  }
  dropLeadingZeros();
  return static_cast<std::uint32_t>(remainder);
}

void BigNatural::dropLeadingZeros() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace quorvel
