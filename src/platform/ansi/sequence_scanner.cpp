#include "platform/ansi/sequence_scanner.h"

#include "platform/ansi/sequence_bytes.h"

namespace quorvel {

namespace {

using sequenceByte::escapeByte;
using sequenceByte::isIntermediate;

constexpr unsigned char bellByte = 0x07;

bool endsEscape(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x7e;
}
// ESC P (DCS), ESC X (SOS), ESC ] (OSC), ESC ^ (PM), ESC _ (APC).
bool startsString(unsigned char byte) {
  return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}

}  // namespace

void SequenceScanner::feed(std::string_view bytes) {
  for (const char byte : bytes) step(static_cast<unsigned char>(byte));
}

// Other C0 controls inside a sequence are carried out without ending it.
void SequenceScanner::step(unsigned char byte) {
  if (sequenceByte::cancels(byte)) {
    state_ = State::ground;
    return;
  }
  switch (state_) {
    case State::ground:
      if (byte == escapeByte) state_ = State::escape;
      return;
    case State::escape:
      if (byte == escapeByte) return;
      if (byte == '[')
        state_ = State::controlSequence;
      else if (startsString(byte))
        state_ = State::string;
      else if (isIntermediate(byte))
        state_ = State::escapeIntermediate;
      else if (endsEscape(byte))
        state_ = State::ground;
      return;
    case State::escapeIntermediate:
    case State::controlSequence:
      if (byte == escapeByte)
        state_ = State::escape;
      else if (state_ == State::controlSequence ? sequenceByte::isFinal(byte) : endsEscape(byte))
        state_ = State::ground;
      return;
    case State::string:
      // ESC \ (ST) ends a string as the escape it is; xterm ends an OSC with BEL too.
      if (byte == escapeByte) state_ = State::escape;
      if (byte == bellByte) state_ = State::ground;
      return;
  }
}

}  // namespace quorvel
