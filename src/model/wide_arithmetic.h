#pragma once

#include <cstdint>

// 64 x 64 -> 128-bit products and 128 / 64-bit quotients for the software
// extended format. A compiler's 128-bit integer is used where it has one; the
// portable forms are always built, so that they are tested on every machine.
namespace quorvel::wide {

// hi x 2^64 + lo.
struct Pair {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  friend bool operator==(const Pair&, const Pair&) = default;
};

struct Quotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

namespace portable {

constexpr std::uint64_t halfMask = 0xFFFF'FFFFU;

constexpr Pair multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & halfMask, a1 = a >> 32, b0 = b & halfMask, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & halfMask) + (p10 & halfMask);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & halfMask)};
}

// One 32-bit digit of a long division by the normalized v (digits v1 v0): the
// estimate from the top digits, corrected down at most twice.
constexpr std::uint64_t quotientDigit(std::uint64_t top, std::uint64_t next, std::uint64_t v1,
                                      std::uint64_t v0) {
  constexpr std::uint64_t base = std::uint64_t{1} << 32;
  std::uint64_t q = top / v1;
  std::uint64_t rest = top - q * v1;
  while (q >= base || q * v0 > ((rest << 32) | next)) {
    --q;
    rest += v1;
    if (rest >= base) break;
  }
  return q;
}

// n / v for a divisor with its top bit set and n.hi < v (so the quotient fits 64 bits).
constexpr Quotient divide(Pair n, std::uint64_t v) {
  const std::uint64_t v1 = v >> 32, v0 = v & halfMask;
  const std::uint64_t n1 = n.lo >> 32, n0 = n.lo & halfMask;
  const std::uint64_t q1 = quotientDigit(n.hi, n1, v1, v0);
  const std::uint64_t middle = ((n.hi << 32) | n1) - q1 * v;  // below v
  const std::uint64_t q0 = quotientDigit(middle, n0, v1, v0);
  return {(q1 << 32) | q0, ((middle << 32) | n0) - q0 * v};
}

}  // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(QUORVEL_PORTABLE_WIDE_ARITHMETIC)
__extension__ using Native = unsigned __int128;  // __extension__: not ISO C++, -Wpedantic knows

constexpr Pair multiply(std::uint64_t a, std::uint64_t b) {
  const Native product = Native{a} * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr Quotient divide(Pair n, std::uint64_t v) {
  const Native dividend = (Native{n.hi} << 64) | n.lo;
  return {static_cast<std::uint64_t>(dividend / v), static_cast<std::uint64_t>(dividend % v)};
}
#else
constexpr Pair multiply(std::uint64_t a, std::uint64_t b) {
  return portable::multiply(a, b);
}

constexpr Quotient divide(Pair n, std::uint64_t v) {
  return portable::divide(n, v);
}
#endif

}  // namespace quorvel::wide
