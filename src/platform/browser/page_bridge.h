#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What crosses between the program and its page: bytes for the terminal view,
// the bytes of typed keys, the break request, a tone and the end of the run.
// The page (web/page.js) keeps the key input and the break request; nothing
// here holds state of its own.
namespace quorvel::page {

// Bytes for the terminal view, as a terminal would get them.
void write(std::string_view bytes);

// Bytes of typed input, taken from the page's queue, and whether the key
// press (or paste) they belong to ends with them.
struct Input {
  std::string bytes;
  bool pressEnds = false;
};
// Up to `capacity` bytes of the oldest key press (or paste) waiting, taken;
// nothing when none waits. What is not taken waits on the page, bounded.
std::optional<Input> takeInput(std::size_t capacity);
// Waits, without running, until input (or a break request) comes or, when
// given, `seconds` have passed; returns at once when input is already there.
void awaitInput(std::optional<double> seconds);
void discardInput();

bool breakRequested();
void clearBreak();

// A tone of `frequency` Hz for `seconds`, starting now.
void tone(double frequency, double seconds);
// Waits, without running, for `seconds`.
void sleep(double seconds);

// The run is over: the page says so and offers a new one.
void ended();

}  // namespace quorvel::page
