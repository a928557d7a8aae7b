/*
 * Turns key presses into one entry text, looping until ENTER returns it or the quit key throws out
 * through the caller.
 */
#include "entry/entry_editor.h"

#include "console/character_codes.h"
#include "console/end_requested.h"
#include "entry/entry_rule.h"

namespace quorvel {

int readKey(TextConsole& console) {
  return codeOf(console.nextKey().front());
}

Text readEntry(TextConsole& console, EntryText& entry) {
  entry.clear();
  for (;;) {
    const int key = readKey(console);
    const Text echo(1, static_cast<char>(key));
    if (key == keyCode::enter) return entry.text();
    if (key == keyCode::quit) throw EndRequested{EndRequested::Cause::quit};
    if (key == keyCode::backspace) {
      // On an empty entry Backspace does nothing: dropLast would pop from an empty text, and no
      // glyph is echoed.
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
