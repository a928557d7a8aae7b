/*
 * Computes the result of a case with the processor's own long double arithmetic. Operands pass bit
 * for bit from SoftwareExtended through nativeOf, the operation runs on them, and softwareOf
 * carries an extended result back before resultOf packs it. Both copies rely on the x87 layout in
 * little-endian memory: eight bytes of significand, then two of sign and exponent.
 */
#include "native_extended.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace quorvel::extendedcases {

namespace {

// The ten bytes of an x87 value: significand, then sign and exponent.
constexpr std::size_t significandBytes = 8;

}  // namespace

long double nativeOf(SoftwareExtended x) {
  long double v = 0;
  const std::uint64_t significand = x.significand();
  const std::uint16_t signAndExponent = x.signAndExponent();
  std::memcpy(&v, &significand, significandBytes);
  std::memcpy(reinterpret_cast<char*>(&v) + significandBytes, &signAndExponent, 2);
  return v;
}

SoftwareExtended softwareOf(long double x) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, &x, significandBytes);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + significandBytes, 2);
  return SoftwareExtended::fromBits(signAndExponent, significand);
}

Result nativeResult(const Case& c) {
  const long double a = nativeOf(c.a), b = nativeOf(c.b);
  switch (c.operation) {
    case Operation::add:
      return resultOf(softwareOf(a + b));
    case Operation::subtract:
      return resultOf(softwareOf(a - b));
    case Operation::multiply:
      return resultOf(softwareOf(a * b));
    case Operation::divide:
      return resultOf(softwareOf(a / b));
    case Operation::compare:
      return resultOf(a <=> b);
    case Operation::toBinary32:
      return resultOf(static_cast<float>(a));
    case Operation::fromBinary32:
      return resultOf(softwareOf(std::bit_cast<float>(static_cast<std::uint32_t>(c.raw))));
    case Operation::fromBinary64:
      return resultOf(softwareOf(std::bit_cast<double>(c.raw)));
    case Operation::fromWhole:
      // The raw bits are read as a signed number: all ones mean -1, not 2^64 - 1.
      return resultOf(softwareOf(static_cast<long double>(static_cast<std::int64_t>(c.raw))));
    case Operation::scaled:
      // A 64-bit significand holds any raw value exactly, so only ldexp can round.
      return resultOf(softwareOf(std::ldexp(static_cast<long double>(c.raw), c.exponent)));
    case Operation::decomposed: {
      // Zero leaves early with its sign and exponent 0; the path below would give it exponent -64.
      if (a == 0) return resultOf(std::signbit(a), 0, 0);
      int exponent = 0;
      const long double fraction = std::frexp(std::fabs(a), &exponent);
      // For a finite value the fraction is at least 1/2 and below 1, so times 2^64 it is a whole
      // number that fits 64 bits with the top bit set. The value 1 is 1/2 with exponent 1, which
      // gives 2^63 and 1 - 64 = -63.
      return resultOf(std::signbit(a), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                      exponent - 64);
    }
  }
  return {};
}

}  // namespace quorvel::extendedcases
