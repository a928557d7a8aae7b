#include "extended_cases.h"

#include <algorithm>
#include <bit>

namespace quorvel::extendedcases {

namespace {

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;
constexpr int bias = SoftwareExtended::exponentBias;
constexpr std::uint16_t signBit = 0x8000;

// A canonical encoding: the integer bit set exactly when the exponent is not 0.
SoftwareExtended encoded(bool negative, int biased, std::uint64_t significand) {
  const std::uint64_t canonical = biased == 0 ? significand & ~topBit : significand | topBit;
  return SoftwareExtended::fromBits(
      static_cast<std::uint16_t>((negative ? signBit : 0) | (biased & 0x7FFF)), canonical);
}

int biasedExponentOf(SoftwareExtended x) {
  return x.signAndExponent() & SoftwareExtended::infiniteExponent;
}

}  // namespace

std::string_view nameOf(Operation operation) {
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
  return {0, 3};
}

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
      return resultOf(SoftwareExtended(std::bit_cast<float>(static_cast<std::uint32_t>(c.raw))));
    case Operation::fromBinary64:
      return resultOf(SoftwareExtended(std::bit_cast<double>(c.raw)));
    case Operation::fromWhole:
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

std::uint64_t CaseSource::significandBits() {
  const std::uint64_t random = bits();
  switch (below(6)) {
    case 0:
      return ~std::uint64_t{0};
    case 1:
      return topBit | (random & 0xFF);
    case 2:  // few bits: exact products and sums, and ties once they are rounded
      return random & (~std::uint64_t{0} << below(64));
    case 3: {  // a binary32 tie and its neighbours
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
      return encoded(negative, below(3), significand);
    case 1:  // binary32's subnormal range and its normal edge
      return encoded(negative, bias - 152 + below(30), significand);
    case 2:  // binary32's overflow edge
      return encoded(negative, bias + 126 + below(3), significand);
    case 3:  // the extended format's overflow edge
      return encoded(negative, 0x7FFE - below(3), significand);
    case 4:  // near 1
      return encoded(negative, bias - 3 + below(7), significand);
    case 5: {  // zeros, infinities and NaNs, quiet and signalling
      const int kind = below(4);
      if (kind == 0) return encoded(negative, 0, 0);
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
      return encoded(negative, biased, a.significand() ^ (bits() & 0xFF));
    case 2:
      return encoded(negative, std::max(biased - 62 + below(6), 0), significandBits());
    default:
      return encoded(negative, std::clamp(biased - 70 + below(141), 0, 0x7FFE), significandBits());
  }
}

Case CaseSource::next(Operation operation) {
  Case c{operation, operand(), {}};
  c.b = (bits() & 1U) != 0 ? partnerOf(c.a) : operand();
  c.raw = bits();
  switch (operation) {
    case Operation::fromBinary32:  // the edges of binary32: zeros, subnormals, NaNs
      if (below(2) == 0) c.raw &= below(2) == 0 ? 0x807F'FFFFU : 0xFFFF'FFFFU;
      c.raw &= 0xFFFF'FFFFU;
      break;
    case Operation::fromWhole:
      c.raw >>= below(64);
      break;
    case Operation::scaled:
      c.raw >>= below(64);
      c.exponent = below(2) == 0 ? below(33000) - 16500 : -16445 - 64 + below(80);
      break;
    case Operation::decomposed:
      if (!c.a.isFinite()) c.a = encoded(false, 0, c.a.significand());
      break;
    default:
      break;
  }
  return c;
}

}  // namespace quorvel::extendedcases
