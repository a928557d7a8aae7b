// Random console work, flushed at random points through the real frame
// writer into an emulated terminal: after every flush the terminal shows the
// console's cells exactly. This is what finds a remembered colour, cursor or
// character set that went stale, and an erase that came out in the wrong
// colours or reached past the picture.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "console/character_codes.h"
#include "console/text_console.h"
#include "emulated_terminal.h"
#include "platform/ansi/escape_sequences.h"
#include "platform/ansi/frame_writer.h"
#include "platform/ansi/sequence_scanner.h"
#include "screen_match.h"
#include "support/fake_ports.h"

namespace quorvel::ptytest {
namespace {

constexpr WindowSize pictureSize{screenRows, screenColumns};
constexpr WindowSize otherSizes[] = {{30, 100}, {25, 81}, {26, 80}};
constexpr int flushesPerRun = 300;
constexpr unsigned seeds[] = {1, 2, 3};

// The frame writer's bytes into the emulated terminal, as the terminal
// display sends them; a resize and other output are handled as it handles them.
class EmulatedDisplay : public Display {
 public:
  EmulatedDisplay(ColourMode colours, GlyphSet glyphs, bool backColourErase)
      : writer_(colours, glyphs, backColourErase) {
    writer_.setWindowIsPicture(true);
  }

  void present(const CellGrid& cells, const CellMask& changed, NextWrite next) override {
    const std::string frame = writer_.update(cells, changed, next);
    whole_ = !cutAt_ || *cutAt_ >= frame.size();
    const std::string_view sent = whole_ ? frame : std::string_view(frame).substr(0, *cutAt_);
    terminal_.write(sent);
    if (!whole_) {
      SequenceScanner scanner;
      scanner.feed(sent);
      writer_.writeCutShort(scanner.inside());
    }
    cutAt_.reset();
  }
  void restore(CursorPosition, LastPicture) override {}

  void resize(WindowSize size) {
    terminal_.resize(size);
    writer_.setWindowIsPicture(size == pictureSize);
    terminal_.write(std::string(escape::hideCursor) + writer_.repaint());
  }
  // Other output that changed no cell but left the cursor, colours and set
  // elsewhere (a shell between a stop and the resume).
  void otherOutput() {
    terminal_.write("\x1b[0;35;43;5m\x1b[3;7H\x1b(0");
    writer_.forgetTerminalState();
  }
  void cutNextWriteAt(std::size_t byte) { cutAt_ = byte; }
  // False from a write cut short until the next present mends it.
  bool whole() const { return whole_; }

  const EmulatedTerminal& terminal() const { return terminal_; }

 private:
  FrameWriter writer_;
  EmulatedTerminal terminal_{pictureSize};
  std::optional<std::size_t> cutAt_;
  bool whole_ = true;
};

// Letters most, blanks in runs, the rule glyph, any glyph, and the control
// codes that move the cursor, start a line, tab or clear (no bell: no tones).
Text randomText(std::mt19937& random) {
  static const int controls[] = {controlCode::cursorRight, controlCode::cursorLeft,
                                 controlCode::cursorUp,    controlCode::cursorDown,
                                 controlCode::tab,         controlCode::carriageReturn,
                                 controlCode::home,        controlCode::formFeed};
  Text text;
  const int length = std::uniform_int_distribution(1, 30)(random);
  for (int i = 0; i < length; ++i) {
    const int kind = std::uniform_int_distribution(0, 99)(random);
    int code;
    if (kind < 50)
      code = std::uniform_int_distribution('a', 'z')(random);
    else if (kind < 70)
      code = ' ';
    else if (kind < 82)
      code = horizontalLineGlyph;
    else if (kind < 95)
      code = std::uniform_int_distribution(32, 255)(random);
    else if (kind < 99)
      code = controls[std::uniform_int_distribution<std::size_t>(0, 6)(random)];
    else
      code = controlCode::formFeed;
    text += static_cast<char>(code);
  }
  return text;
}

void randomOperation(std::mt19937& random, TextConsole& console) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  switch (pick(0, 9)) {
    case 0:
    case 1:
      console.setColor(pick(0, 31), pick(0, 7));
      break;
    case 2:
      console.locate(pick(1, screenRows), pick(1, screenColumns));
      break;
    case 3:
      console.printText(Text(static_cast<std::size_t>(pick(5, 80)), ' '));
      break;
    case 4:
      console.newLine();  // on the last rows, a scroll of the text window
      break;
    case 5:
      console.tabTo(pick(1, screenColumns));
      break;
    case 6:
      if (pick(0, 9) == 0) console.clearScreen();
      break;
    default:
      console.printText(randomText(random));
      break;
  }
}

// Outside the picture the window keeps the terminal's own colours.
std::string colouredBesideThePicture(const EmulatedTerminal& terminal) {
  const WindowSize size = terminal.size();
  for (int row = 1; row <= size.rows; ++row)
    for (int column = row <= screenRows ? screenColumns + 1 : 1; column <= size.columns; ++column)
      if (terminal.cell(row, column).background != CellColour{})
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " coloured";
  return "";
}

struct Setting {
  const char* name;
  ColourMode colours;
  GlyphSet glyphs;
  bool backColourErase;
};

void PrintTo(const Setting& setting, std::ostream* out) {
  *out << setting.name;
}

class FrameWriterOnATerminal : public ::testing::TestWithParam<Setting> {};

TEST_P(FrameWriterOnATerminal, ShowsTheConsolesCellsAfterEveryFlush) {
  const Setting setting = GetParam();
  for (const unsigned seed : seeds) {
    std::mt19937 random(seed);
    EmulatedDisplay display(setting.colours, setting.glyphs, setting.backColourErase);
    testing::ScriptedKeyboard keyboard;
    testing::CountingSpeaker speaker;
    TextConsole console({display, keyboard, speaker}, std::chrono::microseconds(200));
    console.clearScreen();  // every cell presented from the first flush on
    for (int flush = 0; flush < flushesPerRun; ++flush) {
      for (int n = std::uniform_int_distribution(0, 8)(random); n > 0; --n)
        randomOperation(random, console);
      const int event = std::uniform_int_distribution(0, 39)(random);
      if (event == 0) display.otherOutput();
      if (event == 1) display.cutNextWriteAt(std::uniform_int_distribution(0, 200)(random));
      console.inkey();
      if (event == 2) {
        const WindowSize sizes[] = {pictureSize, otherSizes[flush % 3]};
        display.resize(sizes[std::uniform_int_distribution(0, 1)(random)]);
      }
      if (!display.whole()) continue;
      const std::string wrong =
          mismatches(display.terminal(), console.cells(), setting.colours, setting.glyphs) +
          colouredBesideThePicture(display.terminal());
      ASSERT_EQ(wrong, "") << "seed " << seed << ", flush " << flush;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, FrameWriterOnATerminal,
    ::testing::Values(Setting{"TrueColourUtf8", ColourMode::trueColour, GlyphSet::utf8, true},
                      Setting{"Colours256Utf8", ColourMode::fixed256, GlyphSet::utf8, true},
                      Setting{"Colours16Utf8", ColourMode::sixteen, GlyphSet::utf8, true},
                      Setting{"TrueColourAscii", ColourMode::trueColour, GlyphSet::ascii, true},
                      Setting{"Colours256Ascii", ColourMode::fixed256, GlyphSet::ascii, true},
                      Setting{"Colours16Ascii", ColourMode::sixteen, GlyphSet::ascii, true},
                      Setting{"NoEraseColours256Utf8", ColourMode::fixed256, GlyphSet::utf8, false},
                      Setting{"NoEraseColours16Ascii", ColourMode::sixteen, GlyphSet::ascii,
                              false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quorvel::ptytest
