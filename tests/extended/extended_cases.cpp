/*
 * Supplies the inputs for comparing the software format with the hardware, and the software side
 * of the answers. Random cases start in CaseSource::next, which builds operands from a chosen
 * exponent region and a chosen significand pattern, often ties the second operand to the first,
 * and then shapes the raw bits to the operation. Hand-picked cases come from a fixed table.
 * softwareResult runs either kind and reduces the answer to a Result, so that one bitwise
 * comparison serves every operation. All draws share one generator, so adding, dropping or
 * reordering a draw changes every later case of a seed.
 */
#include "extended_cases.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace quorvel::extendedcases {

namespace {

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;
constexpr int bias = SoftwareExtended::exponentBias;
constexpr std::uint16_t signBit = 0x8000;

// A canonical encoding: the integer bit set exactly when the exponent is not 0.
SoftwareExtended encoded(bool negative, int biased, std::uint64_t significand) {
  // Forcing the bit here lets callers pass any random significand. With exponent 0 the top bit is
  // cleared, which gives a zero or a subnormal; with 0x7FFF and a significand of 0 it is set,
  // which gives an infinity.
  const std::uint64_t canonical = biased == 0 ? significand & ~topBit : significand | topBit;
  return SoftwareExtended::fromBits(
      static_cast<std::uint16_t>((negative ? signBit : 0) | (biased & 0x7FFF)), canonical);
}

int biasedExponentOf(SoftwareExtended x) {
  // Infinity's exponent has every exponent bit set, so it also serves as the mask that drops the
  // sign.
  return x.signAndExponent() & SoftwareExtended::infiniteExponent;
}

std::string hex(SoftwareExtended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", static_cast<unsigned>(x.signAndExponent()),
                static_cast<unsigned long long>(x.significand()));
  return text;
}

std::string hex(const Result& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%x:%016llx", static_cast<unsigned>(r.high),
                static_cast<unsigned long long>(r.low));
  return text;
}

}  // namespace

std::string_view nameOf(Operation operation) {
  // Indexed by the enumerator's value, so the names must keep the order of Operation. A surplus
  // name does not compile, but a forgotten one leaves an empty string at the end.
  constexpr std::array<std::string_view, allOperations.size()> names{
      "add",          "subtract",     "multiply",  "divide", "compare",   "toBinary32",
      "fromBinary32", "fromBinary64", "fromWhole", "scaled", "decomposed"};
  return names[static_cast<std::size_t>(operation)];
}

Result resultOf(SoftwareExtended x) {
  return {x.signAndExponent(), x.significand()};
}

Result resultOf(float x) {
  return {0, std::bit_cast<std::uint32_t>(x)};
}

Result resultOf(std::partial_ordering order) {
  if (order == std::partial_ordering::less) return {0, 0};
  if (order == std::partial_ordering::equivalent) return {0, 1};
  if (order == std::partial_ordering::greater) return {0, 2};
  // What is neither less, equivalent nor greater is unordered, as when an operand is a NaN.
  return {0, 3};
}

// The sign sits in bit 31, clear of the biased exponent: -16445, for example, is stored as 49091.
Result resultOf(bool negative, std::uint64_t significand, int exponent) {
  // The exponent goes in biased by 2^16, so that it is never negative.
  return {(negative ? std::uint32_t{1} << 31 : 0) | static_cast<std::uint32_t>(exponent + 65536),
          significand};
}

Result softwareResult(const Case& c) {
  switch (c.operation) {
    case Operation::add:
      return resultOf(c.a + c.b);
    case Operation::subtract:
      return resultOf(c.a - c.b);
    case Operation::multiply:
      return resultOf(c.a * c.b);
    case Operation::divide:
      return resultOf(c.a / c.b);
    case Operation::compare:
      return resultOf(c.a <=> c.b);
    case Operation::toBinary32:
      return resultOf(c.a.toBinary32());
    case Operation::fromBinary32:
      // Only the low 32 bits of raw are the encoding. The bit cast keeps the pattern as it is,
      // where a numeric conversion would change it.
      return resultOf(SoftwareExtended(std::bit_cast<float>(static_cast<std::uint32_t>(c.raw))));
    case Operation::fromBinary64:
      return resultOf(SoftwareExtended(std::bit_cast<double>(c.raw)));
    case Operation::fromWhole:
      // The cast reads raw as two's complement, so all bits set means -1.
      return resultOf(SoftwareExtended(static_cast<std::int64_t>(c.raw)));
    case Operation::scaled:
      return resultOf(SoftwareExtended::scaled(c.raw, c.exponent));
    case Operation::decomposed: {
      const SoftwareExtended::Decomposed parts = c.a.decomposed();
      return resultOf(parts.negative, parts.significand, parts.exponent);
    }
  }
  return {};
}

// Every input is printed whatever the operation, so the fields it does not use appear as well. The
// extended operands are in hex, which keeps each bit and lets a failing case be rebuilt exactly.
std::string describeDisagreement(const Case& c, const Result& software, const Result& native) {
  return std::string(nameOf(c.operation)) + " a=" + hex(c.a) + " b=" + hex(c.b) +
         " raw=" + std::to_string(c.raw) + " exponent=" + std::to_string(c.exponent) +
         ": software " + hex(software) + ", hardware " + hex(native);
}

std::uint64_t CaseSource::significandBits() {
  const std::uint64_t random = bits();
  // Each special pattern takes a sixth of the draws and plain random bits the remaining third.
  switch (below(6)) {
    case 0:
      return ~std::uint64_t{0};
    case 1:
      // A power of two or at most 255 units in the last place above it.
      return topBit | (random & 0xFF);
    case 2:  // few bits: exact products and sums, and ties once they are rounded
      // The shift clears that many low bits; at 63 only the top bit can remain.
      return random & (~std::uint64_t{0} << below(64));
    case 3: {  // a binary32 tie and its neighbours
      // binary32 keeps 24 of the 64 significand bits and drops 40, so a dropped part of exactly
      // 2^39 is half a unit. Adding 0, 1 or 2 and taking away 1 then lands just below the tie, on
      // it or just above it.
      const std::uint64_t tie =
          (random & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39);
      return tie + static_cast<std::uint64_t>(below(3)) - 1;
    }
    default:
      return random;
  }
}

SoftwareExtended CaseSource::operand() {
  const bool negative = (bits() & 1U) != 0;
  const std::uint64_t significand = significandBits();
  switch (below(10)) {
    case 0:  // subnormal boundary of the extended format
      // Biased exponents 0 to 2: the subnormals and the two lowest normal binades.
      return encoded(negative, below(3), significand);
    case 1:  // binary32's subnormal range and its normal edge
      // Powers from 2^-152 to 2^-123. They span binary32's smallest subnormal, 2^-149, the half of
      // it where rounding to zero is decided, and its smallest normal, 2^-126.
      return encoded(negative, bias - 152 + below(30), significand);
    case 2:  // binary32's overflow edge
      // Powers 2^126 to 2^128; 2^127 is binary32's top binade, where rounding up can overflow, and
      // 2^128 is already past it.
      return encoded(negative, bias + 126 + below(3), significand);
    case 3:  // the extended format's overflow edge
      return encoded(negative, 0x7FFE - below(3), significand);
    case 4:  // near 1
      return encoded(negative, bias - 3 + below(7), significand);
    case 5: {  // zeros, infinities and NaNs, quiet and signalling
      const int kind = below(4);
      if (kind == 0) return encoded(negative, 0, 0);
      // Bit 62 tells a quiet NaN from a signalling one. Kind 2 moves the significand's top bit
      // there, so it is quiet when that bit was set. Kind 3 leaves bit 62 clear, so a nonzero
      // payload is signalling. Kind 1 is infinity.
      const std::uint64_t payload = kind == 1 ? 0 : (significand | 1U) >> (kind == 2 ? 1 : 2);
      return encoded(negative, 0x7FFF, payload);
    }
    default:
      return encoded(negative, static_cast<int>(bits() & 0x7FFF), significand);
  }
}

// A second operand tied to the first: equal or opposite (exact cancellation,
// signed zeros), a few units apart, or so far below that it meets bit 64.
SoftwareExtended CaseSource::partnerOf(SoftwareExtended a) {
  const bool negative = (bits() & 1U) != 0;
  const int biased = biasedExponentOf(a);
  switch (below(4)) {
    case 0:
      return negative ? -a : a;
    case 1:
      // The exclusive or touches only the low 8 bits, so a subtraction cancels nearly all of the
      // significand.
      return encoded(negative, biased, a.significand() ^ (bits() & 0xFF));
    case 2: {
      // The exponent is 57 to 62 below that of a. At 62 lower, the partner's top two bits line up
      // with the last two of a and the other 62 fall past the end, where they decide the rounding.
      // Small exponents stop at 0.
      const int near = std::max(biased - 62 + below(6), 0);
      return encoded(negative, near, significandBits());
    }
    default: {
      // Up to 70 binades either way, so the partner may be the larger operand or lie wholly below
      // the last bit of the other. The upper limit 0x7FFE keeps it finite.
      const int around = std::clamp(biased - 70 + below(141), 0, 0x7FFE);
      return encoded(negative, around, significandBits());
    }
  }
}

Case CaseSource::next(Operation operation) {
  Case c{operation, operand(), {}};
  // Half the cases get a related partner, because independent operands seldom lie close enough to
  // cancel or to meet at the rounding bit.
  c.b = (bits() & 1U) != 0 ? partnerOf(c.a) : operand();
  c.raw = bits();
  switch (operation) {
    case Operation::fromBinary32:  // the edges of binary32: zeros, subnormals, NaNs
      // A quarter of the draws lose their exponent bits and become signed zeros or subnormals. The
      // others keep 32 uniform bits, of which one in 256 has the exponent of infinities and NaNs.
      if (below(2) == 0) c.raw &= below(2) == 0 ? 0x807F'FFFFU : 0xFFFF'FFFFU;
      c.raw &= 0xFFFF'FFFFU;
      break;
    case Operation::fromWhole:
      // Shifting by 0 to 63 spreads the magnitudes over all bit lengths. Only a shift of 0 can
      // leave the top bit set, and so a negative integer.
      c.raw >>= below(64);
      break;
    case Operation::scaled:
      c.raw >>= below(64);
      // Half the exponents cover the whole range, -16500 to 16499. The rest run from -16509 to
      // -16430 around the underflow edge: at -16509 a full 64-bit significand has its top bit at
      // 2^-16446, half the smallest subnormal.
      c.exponent = below(2) == 0 ? below(33000) - 16500 : -16445 - 64 + below(80);
      break;
    case Operation::decomposed:
      // decomposed is asked only of finite values here: an infinity or NaN is swapped for a
      // positive zero or subnormal with the same lower 63 bits.
      if (!c.a.isFinite()) c.a = encoded(false, 0, c.a.significand());
      break;
    default:
      break;
  }
  return c;
}

}  // namespace quorvel::extendedcases

namespace quorvel::extendedcases {

namespace {

SoftwareExtended x(std::uint64_t significand, int exponent) {
  return SoftwareExtended::scaled(significand, exponent);
}

Case two(Operation operation, SoftwareExtended a, SoftwareExtended b) {
  return {operation, a, b};
}

Case one(Operation operation, SoftwareExtended a) {
  return {operation, a, {}};
}

Case raw(Operation operation, std::uint64_t bits, int exponent = 0) {
  return {operation, {}, {}, bits, exponent};
}

}  // namespace

const std::vector<HandPicked>& handPickedCases() {
  using enum Operation;
  constexpr int smallest = -16445;             // exponent of the smallest subnormal
  // Equal to smallest, since subnormals share the spacing of the lowest normal binade: 2^63 x
  // 2^-16445 is 2^-16382.
  constexpr int smallestNormal = -16382 - 63;  // of the smallest normal's lowest bit
  const SoftwareExtended unit = x(1, 0), tiny = x(1, smallest);
  const SoftwareExtended largest = x(~std::uint64_t{0}, 16384 - 64);
  const SoftwareExtended minNormal = x(topBit, smallestNormal);
  // Made by overflowing the software multiplication, the same product that the case "the largest x
  // 2 overflows" holds against the hardware.
  const SoftwareExtended infinity = largest * x(2, 0);
  const SoftwareExtended quiet = SoftwareExtended::fromBits(0x7FFF, topBit | (topBit >> 1) | 5);
  // Sign and payload both differ from those of quiet, so a result shows which of the two NaNs went
  // through.
  const SoftwareExtended signalling = SoftwareExtended::fromBits(0xFFFF, topBit | 7);
  // The payload sits in bits 47 to 57, above the 40 bits that binary32 drops, so it should survive
  // the conversion.
  const SoftwareExtended payload =
      SoftwareExtended::fromBits(0x7FFF, topBit | (topBit >> 1) | (std::uint64_t{0x1234} << 45));
  // binary32: the halfway point past its largest value, and a tie at its last bit.
  const std::uint64_t halfwayPast = ((std::uint64_t{1} << 25) - 1) << 39;  // x 2^64
  // This is 1 + 2^-24, midway between 1 and the next binary32 value, 1 + 2^-23; the even neighbour
  // is 1.
  const SoftwareExtended binary32Tie = x((std::uint64_t{1} << 24) + 1, -24);
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<HandPicked> cases{
      {"1 + 2^-64 is a tie at bit 64: to even", two(add, unit, x(1, -64))},
      {"1 + 3 x 2^-64: up", two(add, unit, x(3, -64))},
      {"(2^64 - 1) + 1 carries out of the significand", two(add, x(~std::uint64_t{0}, 0), unit)},
      {"the largest plus itself overflows", two(add, largest, largest)},
      {"x - x is +0", two(subtract, x(12345, -7), x(12345, -7))},
      {"-0 + -0 is -0", two(add, -SoftwareExtended{}, -SoftwareExtended{})},
      {"-0 - -0 is +0", two(subtract, -SoftwareExtended{}, -SoftwareExtended{})},
      {"1 - 2^-65: the sticky bit borrows", two(subtract, unit, x(1, -65))},
      {"1 - 2^-200", two(subtract, unit, x(1, -200))},
      {"subnormal sum carries into the normal range", two(add, x(topBit - 1, smallest), tiny)},
      {"the smallest normal less the smallest subnormal", two(subtract, minNormal, tiny)},
      {"infinity - infinity is invalid", two(subtract, infinity, infinity)},
      {"a quiet NaN goes through before a signalling one", two(add, signalling, quiet)},
      {"a signalling NaN is made quiet", two(multiply, signalling, unit)},
      {"half the smallest subnormal is a tie: to zero", two(multiply, tiny, x(1, -1))},
      {"1.5 x the smallest subnormal: tie to 2", two(multiply, tiny, x(3, -1))},
      {"the largest x 2 overflows", two(multiply, largest, x(2, 0))},
      {"0 x infinity is invalid", two(multiply, SoftwareExtended{}, infinity)},
      {"-0 x 5 is -0", two(multiply, -SoftwareExtended{}, x(5, 0))},
      {"the largest x its reciprocal", two(multiply, largest, x(1, -16384))},
      {"1 / 3", two(divide, unit, x(3, 0))},
      {"1 / -0 is -infinity", two(divide, unit, -SoftwareExtended{})},
      {"0 / 0 is invalid", two(divide, SoftwareExtended{}, SoftwareExtended{})},
      {"the smallest normal / 2 is subnormal", two(divide, minNormal, x(2, 0))},
      {"1 / the largest is subnormal", two(divide, unit, largest)},
      {"the largest / the smallest subnormal overflows", two(divide, largest, tiny)},
      {"(2^64 - 1) / (2^63 + 1): the quotient digit corrected",
       two(divide, x(~std::uint64_t{0}, 0), x(topBit + 1, 0))},
      {"-0 equals +0", two(compare, -SoftwareExtended{}, SoftwareExtended{})},
      {"a NaN is unordered", two(compare, quiet, unit)},
      {"the smallest subnormal is above zero", two(compare, tiny, SoftwareExtended{})},
      {"-1 is below the smallest subnormal", two(compare, -unit, tiny)},
      {"a binary32 tie: to even", one(toBinary32, binary32Tie)},
      {"just above a binary32 tie: up", one(toBinary32, binary32Tie + x(1, -62))},
      {"halfway past the largest binary32 overflows", one(toBinary32, x(halfwayPast, 64))},
      {"just below that is the largest binary32", one(toBinary32, x(halfwayPast - 1, 64))},
      {"half binary32's smallest subnormal: to zero", one(toBinary32, x(1, -150))},
      {"just above half of it: up", one(toBinary32, x(topBit + 1, -150 - 63))},
      {"1.5 x binary32's smallest subnormal: tie to 2", one(toBinary32, x(3, -150))},
      {"rounds up into binary32's normal range", one(toBinary32, x(~std::uint64_t{0}, -126 - 64))},
      {"the extended format's smallest subnormal", one(toBinary32, -tiny)},
      {"a NaN keeps the top of its payload", one(toBinary32, payload)},
      {"infinity", one(toBinary32, -infinity)},
      {"binary32's smallest subnormal", raw(fromBinary32, 1)},
      {"binary32 -0", raw(fromBinary32, 0x8000'0000)},
      {"a signalling binary32 NaN", raw(fromBinary32, 0x7F80'0001)},
      {"binary32 -infinity", raw(fromBinary32, 0xFF80'0000)},
      {"binary64's smallest subnormal", raw(fromBinary64, 1)},
      {"binary64's largest", raw(fromBinary64, 0x7FEF'FFFF'FFFF'FFFF)},
      {"a signalling binary64 NaN", raw(fromBinary64, 0xFFF0'0000'0000'0001)},
      {"the most negative 64-bit integer", raw(fromWhole, topBit)},
      {"-1", raw(fromWhole, ~std::uint64_t{0})},
      {"2^64 - 1 into the largest finite", raw(scaled, ~std::uint64_t{0}, 16384 - 64)},
      {"2^16384 overflows", raw(scaled, 1, 16384)},
      {"0.75 x the smallest subnormal: up", raw(scaled, 3, smallest - 2)},
      {"half the smallest subnormal: to zero", raw(scaled, 1, smallest - 1)},
      {"0 x 2^100 is +0", raw(scaled, 0, 100)},
      {"a subnormal's parts", one(decomposed, x(5, smallest))},
      {"-0's parts", one(decomposed, -SoftwareExtended{})},
      {"the largest value's parts", one(decomposed, largest)},
  };
  return cases;
}

}  // namespace quorvel::extendedcases
