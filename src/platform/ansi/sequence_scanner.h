#pragma once

#include <string_view>

namespace quorvel {

// Follows output as a terminal's parser does (ECMA-48's escape, control
// sequence and control string forms), far enough to tell whether the bytes so
// far stop inside a sequence: the one place where CAN is worth sending, since
// outside a sequence some terminals draw it as a glyph. UTF-8 is not followed:
// every byte of a character is text here.
class SequenceScanner {
 public:
  void feed(std::string_view bytes);
  bool inside() const { return state_ != State::ground; }

 private:
  enum class State { ground, escape, escapeIntermediate, controlSequence, string };
  void step(unsigned char byte);

  State state_ = State::ground;
};

}  // namespace quorvel
