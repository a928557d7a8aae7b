#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::windows {

// How the picture reaches the screen:
// - virtualTerminal: escape sequences with 24-bit colours, the shared
//   encoding, where the console takes them (Windows 10 1809 and later, the
//   classic console and Windows Terminal); the only exact colours in
//   Windows Terminal, which ignores a palette set through the console API;
// - classic: the cells themselves (WriteConsoleOutputW) in the PC palette
//   set as the console's colour table, where it takes no escape sequences
//   and under wine, whose console passes them through as text;
// - file: output that is no console gets the escape sequences, as a
//   terminal's file would.
enum class OutputPath { virtualTerminal, classic, file };

struct ConsoleFacts {
  bool outputIsConsole = false;
  bool underWine = false;
  bool takesEscapes = false;  // the console accepted ENABLE_VIRTUAL_TERMINAL_PROCESSING
};
OutputPath chooseOutputPath(const ConsoleFacts& facts);

// The console modes of the run, from those found.
// Input: no line editing, no echo, Ctrl+C a key (no processed input), resize
// events; QuickEdit off, so that a click cannot hold up the output.
// Output: escape sequences on the escape path (no automatic return at the
// line end, since the frames place the cursor themselves); as found otherwise.
namespace consoleMode {
inline constexpr std::uint32_t processedInput = 0x0001;
inline constexpr std::uint32_t lineInput = 0x0002;
inline constexpr std::uint32_t echoInput = 0x0004;
inline constexpr std::uint32_t windowInput = 0x0008;
inline constexpr std::uint32_t mouseInput = 0x0010;
inline constexpr std::uint32_t quickEdit = 0x0040;
inline constexpr std::uint32_t extendedFlags = 0x0080;
inline constexpr std::uint32_t virtualTerminalInput = 0x0200;
inline constexpr std::uint32_t virtualTerminalProcessing = 0x0004;
inline constexpr std::uint32_t disableNewlineAutoReturn = 0x0008;
}  // namespace consoleMode
std::uint32_t runInputMode(std::uint32_t found);
std::uint32_t escapeOutputMode(std::uint32_t found);

}  // namespace quorvel::windows
