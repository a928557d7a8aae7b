#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace quorvel {

// std::bit_cast where the library has it; older libraries (Emscripten's) lack
// it, but not the compiler built-in that it is made of.
template <class To, class From>
constexpr To bitCast(From v) {
#ifdef __cpp_lib_bit_cast
  return std::bit_cast<To>(v);
#else
  return __builtin_bit_cast(To, v);
#endif
}

// The extended format (sign, 15-bit exponent, 64-bit significand with an
// explicit leading bit) computed in software, held as the hardware holds it:
// biased exponent 0 for zeros and subnormals, 32767 for infinities and NaNs.
// Every result is rounded once, to nearest with ties to even, as the x87 unit
// does with 64-bit precision and every exception masked: an overflow gives an
// infinity, an invalid operation the default NaN, a division by zero an infinity.
class SoftwareExtended {
 public:
  static constexpr int exponentBias = 16383;
  static constexpr std::uint16_t infiniteExponent = 0x7FFF;

  constexpr SoftwareExtended() = default;
  // Exact conversions.
  constexpr explicit SoftwareExtended(float v)
      : SoftwareExtended(fromBinary(bitCast<std::uint32_t>(v), binary32)) {}
  constexpr explicit SoftwareExtended(double v)
      : SoftwareExtended(fromBinary(bitCast<std::uint64_t>(v), binary64)) {}
  constexpr explicit SoftwareExtended(std::int64_t v);

  // The encoding: sign bit and biased exponent, and the significand.
  static constexpr SoftwareExtended fromBits(std::uint16_t signAndExponent,
                                             std::uint64_t significand) {
    SoftwareExtended x;
    x.signAndExponent_ = signAndExponent;
    x.significand_ = significand;
    return x;
  }
  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  // significand x 2^exponent, rounded once.
  static SoftwareExtended scaled(std::uint64_t significand, int exponent);

  friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b);
  friend constexpr SoftwareExtended operator-(SoftwareExtended a) {
    a.signAndExponent_ ^= signBit;
    return a;
  }
  // IEEE comparisons: -0 equals +0, a NaN is unordered.
  friend std::partial_ordering operator<=>(SoftwareExtended a, SoftwareExtended b);
  friend bool operator==(SoftwareExtended a, SoftwareExtended b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }

  // Rounded once to binary32 (subnormals included; an overflow gives an infinity).
  float toBinary32() const;

  constexpr bool isFinite() const { return biasedExponent() != infiniteExponent; }
  constexpr bool isNaN() const { return !isFinite() && significand_ != integerBit; }

  // A finite value as sign, significand and power of two: |value| =
  // significand x 2^exponent, the significand's top bit set unless the value is zero.
  struct Decomposed {
    bool negative;
    std::uint64_t significand;
    int exponent;
  };
  Decomposed decomposed() const;

 private:
  static constexpr std::uint16_t signBit = 0x8000;
  static constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

  // A binary interchange format read into this one.
  struct BinaryFormat {
    int fractionBits;
    int exponentBits;
    int bias;
  };
  static constexpr BinaryFormat binary32{23, 8, 127};
  static constexpr BinaryFormat binary64{52, 11, 1023};

  static constexpr SoftwareExtended fromBinary(std::uint64_t bits, BinaryFormat format);
  // A normalized significand (top bit set) x 2^exponent that the format holds exactly.
  static constexpr SoftwareExtended exact(bool negative, std::uint64_t significand, int exponent);

  constexpr std::uint16_t biasedExponent() const { return signAndExponent_ & infiniteExponent; }
  constexpr bool negative() const { return (signAndExponent_ & signBit) != 0; }

  std::uint64_t significand_ = 0;
  std::uint16_t signAndExponent_ = 0;
};

constexpr SoftwareExtended SoftwareExtended::exact(bool negative, std::uint64_t significand,
                                                   int exponent) {
  const int biased = exponent + 63 + exponentBias;  // never below 1 for the exact conversions
  return fromBits(static_cast<std::uint16_t>((negative ? signBit : 0) | biased), significand);
}

constexpr SoftwareExtended::SoftwareExtended(std::int64_t v) {
  if (v == 0) return;
  const std::uint64_t magnitude =
      v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const int shift = std::countl_zero(magnitude);
  *this = exact(v < 0, magnitude << shift, -shift);
}

constexpr SoftwareExtended SoftwareExtended::fromBinary(std::uint64_t bits, BinaryFormat format) {
  const int signPosition = format.fractionBits + format.exponentBits;
  const bool negative = ((bits >> signPosition) & 1U) != 0;
  const auto biased =
      static_cast<int>((bits >> format.fractionBits) & ((1U << format.exponentBits) - 1));
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << format.fractionBits) - 1);
  const int toTop = 63 - format.fractionBits;  // moves the fraction under the integer bit
  const std::uint16_t sign = negative ? signBit : 0;
  if (biased == (1 << format.exponentBits) - 1) {
    // An infinity, or a NaN made quiet with its payload kept.
    const std::uint64_t quiet = fraction == 0 ? 0 : integerBit >> 1;
    return fromBits(sign | infiniteExponent, integerBit | quiet | (fraction << toTop));
  }
  if (biased == 0) {
    if (fraction == 0) return fromBits(sign, 0);
    const int shift = std::countl_zero(fraction);  // a subnormal becomes normal here
    return exact(negative, fraction << shift, 1 - format.bias - format.fractionBits - shift);
  }
  return exact(negative, integerBit | (fraction << toTop), biased - format.bias - 63);
}

}  // namespace quorvel
