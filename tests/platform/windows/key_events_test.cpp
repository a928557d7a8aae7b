// Console key events named as the same keys on a terminal are named.
#include "platform/windows/key_events.h"

#include <gtest/gtest.h>

#include "platform/ansi/key_decoder.h"
#include "platform/ansi/key_sequences.h"

namespace quorvel::windows {
namespace {

// The key texts the shared decoder makes of the event's bytes.
std::vector<Text> keysOf(const KeyEvent& event) {
  // A fresh decoder for each event, so a sequence left unfinished by one cannot run into the next.
  KeyDecoder decoder;
  decoder.feed(terminalBytesOf(event));
  // A lone ESC could still be the start of a sequence; letting the time pass turns it into the
  // Escape key, which the Escape row needs.
  decoder.timePassed();
  std::vector<Text> keys;
  while (const auto key = decoder.takeKey()) keys.push_back(*key);
  return keys;
}

constexpr std::uint32_t ctrl = keyState::leftCtrl, alt = keyState::leftAlt, shift = keyState::shift;

TEST(WindowsKeyEvents, KeysAreThePcKeyTexts) {
  // An event is written as pressed, repeat count, virtual key, UTF-16 character, modifier state.
  // F1 to F10 have the PC codes 59 to 68, with further blocks from 84 for Shift, 94 for Ctrl and
  // 104 for Alt: Ctrl+F5 is 94 + 4 = 98, Alt+F2 is 104 + 1 = 105. AltGr arrives as right Alt with
  // left Ctrl, and both must give way to the character it makes.
  const struct {
    const char* what;
    KeyEvent event;
    Text key;
  } cases[] = {
      {"a digit", {true, 1, '5', u'5', 0}, "5"},
      {"Enter", {true, 1, 0x0D, u'\r', 0}, "\r"},
      {"Backspace", {true, 1, 0x08, u'\b', 0}, "\b"},
      {"Ctrl+C is a key", {true, 1, 'C', u'\x03', ctrl}, "\x03"},
      {"the keypad's *", {true, 1, 0x6A, u'*', 0}, "*"},
      {"F1", {true, 1, 0x70, 0, 0}, scanKey(59)},
      {"F10", {true, 1, 0x79, 0, 0}, scanKey(68)},
      {"F11", {true, 1, 0x7A, 0, 0}, scanKey(133)},
      {"Shift+F1", {true, 1, 0x70, 0, shift}, scanKey(84)},
      {"Ctrl+F5", {true, 1, 0x74, 0, ctrl}, scanKey(98)},
      {"Alt+F2", {true, 1, 0x71, 0, alt}, scanKey(105)},
      {"up", {true, 1, 0x26, 0, 0}, scanKey(72)},
      {"Ctrl+right", {true, 1, 0x27, 0, keyState::rightCtrl}, scanKey(116)},
      {"Delete", {true, 1, 0x2E, 0, 0}, scanKey(83)},
      {"Page Down", {true, 1, 0x22, 0, 0}, scanKey(81)},
      {"Shift+Tab", {true, 1, 0x09, u'\t', shift}, scanKey(15)},
      {"Alt+X", {true, 1, 'X', u'x', alt}, scanKey(45)},
      {"AltGr's character", {true, 1, 'Q', u'@', keyState::rightAlt | ctrl}, "@"},
      {"a glyph of code page 437", {true, 1, 0xBA, u'\u00e9', 0}, "\x82"},
      {"Escape", {true, 1, 0x1B, u'\x1b', 0}, "\x1b"},
  };
  for (const auto& [what, event, key] : cases)
    EXPECT_EQ(keysOf(event), std::vector<Text>{key}) << what;
}

TEST(WindowsKeyEvents, ReleasesModifiersAndCtrlBreakGiveNoKey) {
  // The last row carries the same character as Ctrl+C, which is a key; only the virtual key tells
  // the two apart.
  const KeyEvent silent[] = {
      {false, 1, '5', u'5', 0},                      // a release
      {true, 1, 0x10, 0, shift},                     // Shift alone
      {true, 1, 0x11, 0, ctrl},                      // Ctrl alone
      {true, 1, 0x14, 0, 0},                         // Caps Lock
      {true, 1, virtualKey::cancel, u'\x03', ctrl},  // Ctrl+Break: a control event instead
  };
  for (const KeyEvent& event : silent) EXPECT_EQ(terminalBytesOf(event), "") << event.virtualKey;
}

TEST(WindowsKeyEvents, AltKeypadCodeComesWithTheAltReleaseAndRepeatsAreKeys) {
  // A release gives a key here because it is Alt's and carries a character: U+00FC is 0x81 in code
  // page 437.
  EXPECT_EQ(keysOf({false, 1, virtualKey::alt, u'\u00fc', 0}), std::vector<Text>{"\x81"});
  EXPECT_EQ(keysOf({true, 3, '7', u'7', 0}), (std::vector<Text>{"7", "7", "7"}));
  EXPECT_EQ(keysOf({true, 2, 0x28, 0, 0}), (std::vector<Text>{scanKey(80), scanKey(80)}));
}

TEST(WindowsKeyEvents, ASurrogateHalfIsAnUnknownKey) {
  // 0xD83D is the first half of a UTF-16 pair and no character alone; it still gives one key
  // rather than none.
  EXPECT_EQ(keysOf({true, 1, 0, u'\xd83d', 0}), std::vector<Text>{unknownKey()});
}

}  // namespace
}  // namespace quorvel::windows
