#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/software_extended.h"

// Cases for proving the software extended format against the hardware: the
// operations, operands drawn from a seed (the same on every processor: only
// the raw output of mt19937_64 is used), and the result of a case as bits.
namespace quorvel::extendedcases {

enum class Operation {
  add,
  subtract,
  multiply,
  divide,
  compare,
  toBinary32,
  fromBinary32,
  fromBinary64,
  fromWhole,
  scaled,
  decomposed,
};

inline constexpr std::array allOperations{
    Operation::add,       Operation::subtract,   Operation::multiply,     Operation::divide,
    Operation::compare,   Operation::toBinary32, Operation::fromBinary32, Operation::fromBinary64,
    Operation::fromWhole, Operation::scaled,     Operation::decomposed,
};

std::string_view nameOf(Operation operation);

// The inputs of one case: two extended operands, or raw bits (a binary32 or
// binary64 encoding, a 64-bit integer, a significand) with a power of two.
struct Case {
  Operation operation;
  SoftwareExtended a;
  SoftwareExtended b;
  std::uint64_t raw = 0;
  int exponent = 0;
};

// A result as bits: an extended value (sign and exponent in high, significand
// in low); a binary32 encoding or an ordering (0 less, 1 equal, 2 greater,
// 3 unordered) in low; a decomposition (sign bit 31 and biased exponent in high).
struct Result {
  std::uint32_t high = 0;
  std::uint64_t low = 0;
  friend bool operator==(const Result&, const Result&) = default;
};

Result resultOf(SoftwareExtended x);
Result resultOf(float x);
Result resultOf(std::partial_ordering order);
Result resultOf(bool negative, std::uint64_t significand, int exponent);

// The software format's result.
Result softwareResult(const Case& c);

// A case on which the software format and the hardware disagree, as text.
std::string describeDisagreement(const Case& c, const Result& software, const Result& native);

// Edges picked by hand, each with the reason it is there.
struct HandPicked {
  const char* why;
  Case c;
};
const std::vector<HandPicked>& handPickedCases();

// Draws cases: operands with uniform bit patterns and operands near the edges
// (ties at bit 64 and at binary32's last bit, the subnormal boundaries of both
// formats, the overflow edges, exact cancellation, zeros and infinities). At
// most one draw an expression: the order in which a call's arguments are
// computed differs between compilers and processors.
class CaseSource {
 public:
  explicit CaseSource(std::uint64_t seed) : random_(seed) {}
  Case next(Operation operation);

 private:
  std::uint64_t bits() { return random_(); }
  // A value below `limit` (small limits; the slight bias does not matter).
  int below(int limit) { return static_cast<int>(bits() % static_cast<std::uint64_t>(limit)); }
  SoftwareExtended operand();
  SoftwareExtended partnerOf(SoftwareExtended a);
  std::uint64_t significandBits();

  std::mt19937_64 random_;
};

}  // namespace quorvel::extendedcases
