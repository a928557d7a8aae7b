#pragma once

#include <cstddef>
#include <string_view>

// The byte classes of ECMA-48's escape and control sequences, as the key
// decoder, the answers and the output scanner read them.
namespace quorvel::sequenceByte {

inline constexpr char escapeByte = '\x1b';
// DEL, which Backspace sends as often as BS.
inline constexpr unsigned char deleteByte = 0x7f;

constexpr bool within(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}
constexpr bool isParameter(unsigned char byte) {
  return within(byte, 0x30, 0x3F);
}
constexpr bool isIntermediate(unsigned char byte) {
  return within(byte, 0x20, 0x2F);
}
// The final byte of a control sequence.
constexpr bool isFinal(unsigned char byte) {
  return within(byte, 0x40, 0x7E);
}

// CAN and SUB, which end any sequence or string wherever they come.
constexpr bool cancels(unsigned char byte) {
  return byte == 0x18 || byte == 0x1a;
}

// Past the parameters, then the intermediates, from `from` on.
constexpr std::size_t pastParameters(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  while (i < bytes.size() && isParameter(static_cast<unsigned char>(bytes[i]))) ++i;
  while (i < bytes.size() && isIntermediate(static_cast<unsigned char>(bytes[i]))) ++i;
  return i;
}

}  // namespace quorvel::sequenceByte
