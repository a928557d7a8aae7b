#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/character_codes.h"
#include "console/console_ports.h"
#include "console/end_requested.h"
#include "console/text_console.h"

namespace quorvel::testing {

// The end of a key script's keys while the program still waits for one: the
// end of input, saying how many keys were taken and the last of them.
class KeysRanOut : public EndRequested {
 public:
  KeysRanOut(std::size_t taken, const std::optional<Text>& last)
      : EndRequested(Cause::endOfInput),
        message_("the scripted keys ran out: the program waited for key " +
                 std::to_string(taken + 1) + " after all " + std::to_string(taken) + " were taken" +
                 (last ? " (the last: " + keyName(*last) + ")" : "")) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  static std::string keyName(const Text& key) {
    if (key.size() == 2 && key[0] == '\0')
      return "scan code " + std::to_string(static_cast<unsigned char>(key[1]));
    if (key == Text(1, static_cast<char>(keyCode::enter))) return "Enter";
    if (key == Text(1, static_cast<char>(keyCode::backspace))) return "Backspace";
    return "\"" + key + "\"";
  }

  std::string message_;
};

// Keys handed over in order; a wait with no key left ends the run as the end
// of input does (KeysRanOut), so a scripted test can never hang.
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(std::vector<Text> keys = {}) : keys_(keys.begin(), keys.end()) {}
  void press(const Text& key) { keys_.push_back(key); }
  void requestBreak() { breakPending_ = true; }
  std::size_t keysLeft() const { return keys_.size(); }
  int waits() const { return waits_; }
  std::optional<ConsoleClock::time_point> lastDeadline() const { return lastDeadline_; }

  std::optional<Text> takeKey() override {
    if (keys_.empty()) return std::nullopt;
    Text key = keys_.front();
    keys_.pop_front();
    ++taken_;
    last_ = key;
    return key;
  }
  void awaitKey(std::optional<ConsoleClock::time_point> deadline) override {
    ++waits_;
    lastDeadline_ = deadline;
    if (keys_.empty()) throw KeysRanOut(taken_, last_);
  }
  bool breakPending() const override { return breakPending_; }
  void clearBreak() override { breakPending_ = false; }
  void discardKeys() override { keys_.clear(); }

 private:
  std::deque<Text> keys_;
  std::size_t taken_ = 0;
  std::optional<Text> last_;
  bool breakPending_ = false;
  int waits_ = 0;
  std::optional<ConsoleClock::time_point> lastDeadline_;
};

// Keeps what a display would show.
class RecordingDisplay : public Display {
 public:
  void present(const CellGrid& cells, const CellMask& changed, NextWrite) override {
    ++presents;
    lastChanged = changed;
    for (int i = 0; i < screenCells; ++i)
      if (changed[static_cast<std::size_t>(i)])
        shown[static_cast<std::size_t>(i)] = cells[static_cast<std::size_t>(i)];
  }
  void restore(CursorPosition cursor, LastPicture picture) override {
    ++restores;
    restoredAt = cursor;
    lastPicture = picture;
  }

  int presents = 0;
  CellMask lastChanged;
  CellGrid shown{};
  int restores = 0;
  std::optional<CursorPosition> restoredAt;
  std::optional<LastPicture> lastPicture;
};

// A speaker on a clock of its own, which moves only when the speaker sleeps
// or a test moves it: tone times are exact and no test waits for them.
class CountingSpeaker : public Speaker {
 public:
  void ring() override {
    ++rings;
    ringTimes.push_back(time);
  }
  ConsoleClock::time_point now() const override { return time; }
  void sleepUntil(ConsoleClock::time_point until) override { time = std::max(time, until); }

  int rings = 0;
  std::vector<ConsoleClock::time_point> ringTimes;
  ConsoleClock::time_point time{};
};

// A console over the three fakes, with tones short enough for tests.
struct ConsoleFixture {
  explicit ConsoleFixture(std::vector<Text> keys = {}) : keyboard(std::move(keys)) {}

  // The codes of a row's cells from `column` on, `length` of them.
  std::string rowText(int row, int column = 1, int length = screenColumns) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
      text += static_cast<char>(console.cells()[cellIndex(row, c)].code);
    return text;
  }
  std::uint8_t attributeAt(int row, int column) const {
    return console.cells()[cellIndex(row, column)].attribute;
  }

  ScriptedKeyboard keyboard;
  RecordingDisplay display;
  CountingSpeaker speaker;
  TextConsole console{{display, keyboard, speaker}, std::chrono::microseconds(200)};
};

}  // namespace quorvel::testing
