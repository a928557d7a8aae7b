#include "model/wide_arithmetic.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace quorvel::wide {
namespace {

// Operands where the 32-bit halves carry and the quotient digit estimate is
// corrected, then random ones.
std::vector<std::uint64_t> operands() {
  std::vector<std::uint64_t> values{0,
                                    1,
                                    0xFFFF'FFFF,
                                    0x1'0000'0000,
                                    0x8000'0000'0000'0000,
                                    0x8000'0000'0000'0001,
                                    0x8000'0000'FFFF'FFFF,
                                    0xFFFF'FFFF'0000'0000,
                                    0xFFFF'FFFF'FFFF'FFFF};
  std::mt19937_64 random(5);
  for (int i = 0; i < 200; ++i) values.push_back(random() >> (i % 64));
  return values;
}

// The portable forms, which a compiler without a 128-bit integer uses:
// a x v + r divided by v gives back a and r.
TEST(WideArithmetic, PortableDivisionUndoesThePortableProduct) {
  for (const std::uint64_t a : operands()) {
    for (std::uint64_t v : operands()) {
      v |= std::uint64_t{1} << 63;
      const std::uint64_t r = (a ^ v) % v;
      Pair n = portable::multiply(a, v);
      n.lo += r;
      if (n.lo < r) ++n.hi;
      const Quotient q = portable::divide(n, v);
      ASSERT_EQ(q.quotient, a) << a << " x " << v << " + " << r;
      ASSERT_EQ(q.remainder, r) << a << " x " << v << " + " << r;
    }
  }
}

TEST(WideArithmetic, PortableFormsAgreeWithTheCompilersWhereItHasThem) {
#if !defined(__SIZEOF_INT128__) || defined(QUORVEL_PORTABLE_WIDE_ARITHMETIC)
  GTEST_SKIP() << "no 128-bit integer here";
#endif
  for (const std::uint64_t a : operands()) {
    for (const std::uint64_t b : operands()) {
      ASSERT_EQ(portable::multiply(a, b), multiply(a, b)) << a << " x " << b;
      const std::uint64_t v = b | std::uint64_t{1} << 63;
      const Pair n{a % v, b};
      const Quotient expected = divide(n, v), found = portable::divide(n, v);
      ASSERT_EQ(found.quotient, expected.quotient) << a << ", " << b;
      ASSERT_EQ(found.remainder, expected.remainder) << a << ", " << b;
    }
  }
}

}  // namespace
}  // namespace quorvel::wide
