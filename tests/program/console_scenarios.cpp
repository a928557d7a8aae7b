#include "console_scenarios.h"

#include <algorithm>
#include <array>
#include <string>

namespace quorvel::ptytest {

namespace {

// Codes that printText acts on instead of showing their glyph.
constexpr std::array<int, 10> controlCodes = {7, 9, 10, 11, 12, 13, 28, 29, 30, 31};

bool isControlCode(int code) {
  return std::find(controlCodes.begin(), controlCodes.end(), code) != controlCodes.end();
}

// Every glyph, 32 to a row, one column apart.
void drawGlyphs(TextConsole& console) {
  console.clearScreen();
  for (int code = 0; code < 256; ++code) {
    if (isControlCode(code)) continue;
    console.locate(2 + code / 32, 1 + 2 * (code % 32));
    console.printText(Text(1, static_cast<char>(code)));
  }
}

// Every foreground on every background, then blinking ones.
void drawColours(TextConsole& console) {
  console.clearScreen();
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      console.setColor(foreground, background);
      console.locate(1 + foreground, 1 + 9 * background);
      console.printText("Ab\xC4\xDB");
    }
  }
  for (int foreground = 0; foreground < 16; ++foreground) {
    console.setColor(16 + foreground, foreground % 8);
    console.locate(18, 1 + 4 * foreground);
    console.printText("Bl");
  }
}

// Thirty lines through the scrolling region; row 25 stays.
void drawScroll(TextConsole& console) {
  console.setColor(14, 1);
  console.clearScreen();
  console.locate(25, 1);
  console.printText("row 25 never scrolls");
  console.locate(1, 1);
  for (int line = 1; line <= 30; ++line) {
    console.printText("line " + std::to_string(line));
    console.newLine();
  }
  console.setColor(15, 4);
  console.printText(std::string(100, '#') + "wrapped");
  console.tabTo(70);
  console.printText("end");
}

// The fit rule, a full row, tabs, the code 8 glyph, a bell and a wrap at the bottom.
void drawWrap(TextConsole& console) {
  console.clearScreen();
  console.setColor(11, 1);
  console.locate(5, 79);
  console.printText("abc");
  console.locate(7, 78);
  console.printText("xyz");
  console.locate(9, 1);
  console.printText(std::string(80, '='));
  console.newLine();
  console.printText("one row skipped");
  console.locate(12, 3);
  console.printText("tab\tstop\b8\a");
  console.tabTo(5);
  console.printText("tabTo behind the cursor");
  console.locate(24, 75);
  console.printText("scrolls at the bottom");
}

// Some output, then a colour out of range: run-time error 5.
void drawError(TextConsole& console) {
  console.clearScreen();
  console.setColor(14, 0);
  console.locate(10, 30);
  console.printText("about to fail");
  console.setColor(32, 0);
}

void drawKeys(TextConsole& console) {
  console.clearScreen();
}

}  // namespace

const std::vector<ConsoleScenario>& consoleScenarios() {
  static const std::vector<ConsoleScenario> scenarios = {
      {"glyphs", drawGlyphs}, {"colours", drawColours}, {"scroll", drawScroll},
      {"wrap", drawWrap},     {"error", drawError},     {"keys", drawKeys},
  };
  return scenarios;
}

const ConsoleScenario* findScenario(std::string_view name) {
  const auto& scenarios = consoleScenarios();
  const auto found = std::find_if(scenarios.begin(), scenarios.end(),
                                  [name](const ConsoleScenario& s) { return s.name == name; });
  return found == scenarios.end() ? nullptr : &*found;
}

void echoKeysUntilStar(TextConsole& console) {
  for (int count = 1;; ++count) {
    Text key = console.inkey();
    while (key.empty()) {
      console.awaitKey();
      key = console.inkey();
    }
    if (key == "*") return;
    // Appended, not "literal" + string: g++ 12 at -O3 warns falsely (-Wrestrict) on that.
    std::string label = "key ";
    label += std::to_string(count) + ":";
    console.printText(label);
    for (char c : key) {
      std::string code = " ";
      code += std::to_string(codeOf(c));
      console.printText(code);
    }
    console.newLine();
  }
}

}  // namespace quorvel::ptytest
