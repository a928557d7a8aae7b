/*
 * Paints two coloured boxes with centred texts, then holds a prompt below them until a key
 * arrives. The boxes are constant data that drawBox paints in turn, so the colours and cursor that
 * remain are those of the credit box. showTitle clears the screen and so has to run before
 * waitForKey, whose prompt it would wipe.
 */
#include "pictures/title_screen.h"

#include <array>

#include "console/colours.h"
#include "console/text_builders.h"
#include "model/rounding.h"
#include "pictures/screen_texts.h"

namespace quorvel {
namespace {

constexpr int boxColumn = 14;
constexpr int boxWidth = 54;
constexpr int promptRow = 21;
constexpr int promptColumn = 28;

struct BoxLine {
  int row;
  std::string_view text;
};

struct Box {
  int firstRow;
  int lastRow;
  int foreground;
  int background;
  std::array<BoxLine, 2> lines;
};

constexpr Box titleBox{
    1, 4, colour::white, colour::red, {{{2, screenText::productLine}, {3, screenText::subtitle}}}};
constexpr Box creditBox{5,
                        10,
                        colour::lightCyan,
                        colour::blue,
                        {{{7, screenText::firstCreditLine}, {8, screenText::secondCreditLine}}}};

void drawBox(TextConsole& console, const Box& box) {
  console.setColor(box.foreground, box.background);
  // The fill covers the text rows too, so it has to come first or it would blank the texts.
  for (int row = box.firstRow; row <= box.lastRow; ++row) {
    console.locate(row, boxColumn);
    console.printText(spaces(boxWidth));
    console.newLine();
  }
  for (const BoxLine& line : box.lines) {
    console.locate(line.row, boxColumn);
    // The first credit line has 53 characters: 40 - 26.5 = 13.5 goes to the even 14, the box's
    // left edge. A longer text would start outside the box.
    console.tabTo(centringColumn(static_cast<int>(line.text.size())));
    console.printText(Text(line.text));
    console.newLine();
  }
}

}  // namespace

int centringColumn(int length) {
  const Extended half = Extended::whole(length).dividedBy(Extended::whole(2), Place::titleCentring);
  return roundHalfEven(Extended::whole(40) - half, Place::titleCentring);
}

void showTitle(TextConsole& console) {
  console.clearScreen();
  drawBox(console, titleBox);
  drawBox(console, creditBox);
}

void waitForKey(TextConsole& console) {
  console.setColor(colour::yellow, colour::black);
  console.locate(promptRow, promptColumn);
  console.printText(Text(screenText::startPrompt));
  console.newLine();
  console.nextKey();
}

}  // namespace quorvel
