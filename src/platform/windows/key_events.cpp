#include "platform/windows/key_events.h"

#include <array>

namespace quorvel::windows {

namespace {

// A key without a character and the xterm sequence it sends: CSI (or SS3
// when unmodified) and a final letter, or CSI number ~.
struct SequenceKey {
  std::uint16_t virtualKey;
  char finalLetter;  // 0: a numbered key
  int number;
  bool ss3WhenPlain;
};

constexpr std::array<SequenceKey, 22> sequenceKeys = {{
    {0x26, 'A', 0, false},  // VK_UP
    {0x28, 'B', 0, false},  // VK_DOWN
    {0x27, 'C', 0, false},  // VK_RIGHT
    {0x25, 'D', 0, false},  // VK_LEFT
    {0x24, 'H', 0, false},  // VK_HOME
    {0x23, 'F', 0, false},  // VK_END
    {0x70, 'P', 0, true},   // VK_F1
    {0x71, 'Q', 0, true},   // VK_F2
    {0x72, 'R', 0, true},   // VK_F3
    {0x73, 'S', 0, true},   // VK_F4
    {0x2D, 0, 2, false},    // VK_INSERT
    {0x2E, 0, 3, false},    // VK_DELETE
    {0x21, 0, 5, false},    // VK_PRIOR
    {0x22, 0, 6, false},    // VK_NEXT
    {0x74, 0, 15, false},   // VK_F5
    {0x75, 0, 17, false},   // VK_F6
    {0x76, 0, 18, false},   // VK_F7
    {0x77, 0, 19, false},   // VK_F8
    {0x78, 0, 20, false},   // VK_F9
    {0x79, 0, 21, false},   // VK_F10
    {0x7A, 0, 23, false},   // VK_F11
    {0x7B, 0, 24, false},   // VK_F12
}};

bool held(const KeyEvent& event, std::uint32_t keys) {
  return (event.modifiers & keys) != 0;
}
bool ctrlHeld(const KeyEvent& event) {
  return held(event, keyState::leftCtrl | keyState::rightCtrl);
}
bool altHeld(const KeyEvent& event) {
  return held(event, keyState::leftAlt | keyState::rightAlt);
}

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4.
int modifierParameter(const KeyEvent& event) {
  return 1 + (held(event, keyState::shift) ? 1 : 0) + (altHeld(event) ? 2 : 0) +
         (ctrlHeld(event) ? 4 : 0);
}

std::string sequenceOf(const SequenceKey& key, int modifier) {
  std::string sequence(key.ss3WhenPlain && modifier == 1 ? "\x1bO" : "\x1b[");
  if (key.finalLetter == 0) {
    sequence += std::to_string(key.number);
  } else if (modifier != 1) {
    sequence += '1';
  }
  if (modifier != 1) {
    sequence += ';';
    sequence += std::to_string(modifier);
  }
  sequence += key.finalLetter == 0 ? '~' : key.finalLetter;
  return sequence;
}

std::string utf8Of(char16_t unit) {
  // A surrogate half is no character of its own: the decoder names it unknown.
  const char32_t c = unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit;
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

// One press of the key, or nothing. Texts here are appended piece by piece:
// GCC 12 takes a literal + std::string&& at -O3 for an overlapping copy (-Wrestrict).
std::string bytesOfOnePress(const KeyEvent& event) {
  if (event.virtualKey == virtualKey::cancel) return {};
  if (event.character != 0) {
    if (event.character == u'\t' && held(event, keyState::shift)) return "\x1b[Z";
    // AltGr is reported as right Alt with left Ctrl, and gives the character itself.
    std::string bytes(altHeld(event) && !ctrlHeld(event) ? "\x1b" : "");
    bytes += utf8Of(event.character);
    return bytes;
  }
  for (const SequenceKey& key : sequenceKeys)
    if (key.virtualKey == event.virtualKey) return sequenceOf(key, modifierParameter(event));
  return {};
}

}  // namespace

std::string terminalBytesOf(const KeyEvent& event) {
  if (!event.down) {
    const bool altCode = event.virtualKey == virtualKey::alt && event.character != 0;
    return altCode ? utf8Of(event.character) : std::string();
  }
  const std::string once = bytesOfOnePress(event);
  std::string bytes;
  // A count of 0 is taken as one press, which the event stands for anyway.
  for (int i = 0; i < (event.repeat == 0 ? 1 : event.repeat); ++i) bytes += once;
  return bytes;
}

}  // namespace quorvel::windows
