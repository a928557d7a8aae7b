#include "entry/entry_editor.h"

#include "entry/entry_rule.h"
#include "entry/quit_requested.h"
#include "screen/key_wait.h"

namespace quorvel {
namespace {

constexpr int enterKey = 13;
constexpr int quitKey = 42;
constexpr int backspaceKey = 8;

}  // namespace

int readKey(TextConsole& console) {
  return codeOf(nextKeyText(console).front());
}

Text readEntry(TextConsole& console, EntryText& entry) {
  entry.clear();
  for (;;) {
    const int key = readKey(console);
    const Text echo(1, static_cast<char>(key));
    if (key == enterKey) return entry.text();
    if (key == quitKey) throw QuitRequested{};
    if (key == backspaceKey) {
      if (entry.empty()) continue;
      entry.dropLast();
      console.printText(echo);
    } else if (isEntryCharacter(echo.front())) {
      entry.append(echo.front());
      console.printText(echo);
    } else {
      console.beep();
    }
  }
}

}  // namespace quorvel
