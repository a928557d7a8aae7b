#pragma once

#include <cstdint>
#include <string>

namespace quorvel::windows {

// The fields of a console key event (KEY_EVENT_RECORD) that say which key it
// was; plain values, so that the mapping builds and is tested anywhere.
struct KeyEvent {
  bool down = true;
  std::uint16_t repeat = 1;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;       // UTF-16; 0 for a key without a character
  std::uint32_t modifiers = 0;  // the event's control key state
};

// The control key state's bits (as in wincon.h).
namespace keyState {
inline constexpr std::uint32_t rightAlt = 0x0001;
inline constexpr std::uint32_t leftAlt = 0x0002;
inline constexpr std::uint32_t rightCtrl = 0x0004;
inline constexpr std::uint32_t leftCtrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
}  // namespace keyState

// The virtual-key codes the mapping looks at by name (as in winuser.h).
namespace virtualKey {
inline constexpr std::uint16_t cancel = 0x03;  // Ctrl+Break
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t alt = 0x12;  // VK_MENU
}  // namespace virtualKey

// The bytes a terminal of the xterm family sends for the key press, in its
// default modes, so that the shared key decoder names it as it names a
// terminal's keys: a character as UTF-8 (after ESC with Alt), cursor and
// function keys as CSI or SS3 sequences with xterm's modifier parameter.
// Nothing for a key release (but the Alt release that ends an Alt+keypad
// code, which carries its character), for keys alone that only modify
// others, and for Ctrl+Break, which the console reports as a control event.
// Bytes rather than keys: the decoder already holds what a key press is
// named (the PC's scan codes by modifier, in its precedence; Alt with a
// character; a character outside code page 437 as unknown) and queues the
// keys the keyboard waits on; one path for every platform's keys is one rule
// to keep, for the cost of sequences that are made only to be read again.
std::string terminalBytesOf(const KeyEvent& event);

}  // namespace quorvel::windows
