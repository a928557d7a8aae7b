/*
 * Works out the output path and the console modes from plain values, without calling the console
 * itself.
 */
#include "platform/windows/console_choice.h"

#include "console/console_ports.h"

namespace quorvel::windows {

OutputPath chooseOutputPath(const ConsoleFacts& facts) {
  if (!facts.outputIsConsole) return OutputPath::file;
  if (facts.takesEscapes && !facts.underWine) return OutputPath::virtualTerminal;
  return OutputPath::classic;
}

std::uint32_t runInputMode(std::uint32_t found) {
  using namespace consoleMode;
  const std::uint32_t dropped =
      processedInput | lineInput | echoInput | mouseInput | quickEdit | virtualTerminalInput;
  // The console heeds the cleared QuickEdit bit only when extendedFlags is set with it. Found
  // 0x01F7 becomes 0x01A8.
  return (found & ~dropped) | windowInput | extendedFlags;
}

std::uint32_t escapeOutputMode(std::uint32_t found) {
  return found | consoleMode::virtualTerminalProcessing | consoleMode::disableNewlineAutoReturn;
}

}  // namespace quorvel::windows
