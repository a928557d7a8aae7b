#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/console_ports.h"
#include "console/screen_buffer.h"
#include "console/text.h"
#include "console/tone_queue.h"

namespace quorvel {

// The keys that wait while the program is busy, at most: the PC's keyboard
// buffer held 15 typed ahead and dropped the rest. A `*` past them is kept.
inline constexpr std::size_t typeAheadCapacity = 15;
// Keys dropped at one time, at most, so that an endless writer (a pipe) cannot hold the run.
inline constexpr std::size_t typeAheadDroppedAtMost = 64 * 1024;

// The 80x25 colour text screen with its keyboard and tone. The cells are the
// truth; the display is brought up to date whenever the program waits (inkey,
// awaitKey, a tone) or ends (close), with every cell written since the last time.
class TextConsole {
 public:
  explicit TextConsole(ConsolePorts ports,
                       std::chrono::nanoseconds toneLength = standardToneLength);

  void clearScreen();
  void setColor(int foreground, int background);
  void locate(int row, int column);
  // A pending break ends the run (EndRequested) before anything is written.
  void printText(const Text& text);
  void tabTo(int n);
  void newLine();
  void beep();
  // A pending break ends the run when a key is waiting; that key and all the
  // others are dropped.
  Text inkey();
  // Waits for the queued tones to end and gives the display back; a second call does nothing.
  void close(LastPicture picture);

  // Writes as printText does, without looking at a pending break (the failure report).
  void printTextPastBreak(const Text& text);
  // Blocks until a key may be waiting or a queued tone is due; key-wait loops
  // call it between inkey calls.
  void awaitKey();
  // The text of the next key press, consumed: inkey until it gives a key,
  // blocking in between so that the wait uses no processor time.
  Text nextKey();

  const CellGrid& cells() const;
  CursorPosition cursor() const;
  std::uint8_t attribute() const;

 private:
  [[noreturn]] void endOnBreak();
  void writeText(const Text& text);
  void writeCode(int code);
  // Sends the cells written since the last time, in one piece, if there are any.
  void bringDisplayUpToDate();
  void requestTone();
  void holdKeysTypedAhead();
  bool keepsTypedAhead(const Text& key) const;
  bool readKeysWaiting();
  std::optional<Text> takeWaitingKey();

  Display& display_;
  Keyboard& keyboard_;
  ScreenBuffer screen_;
  ToneQueue tones_;
  // Keys taken from the keyboard at the end of a wait for a tone, in order;
  // they come before the keyboard's.
  std::deque<Text> typedAhead_;
  bool closed_ = false;
};

}  // namespace quorvel
