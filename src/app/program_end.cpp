#include "app/program_end.h"

#include <array>

#include "screen/colours.h"
#include "screen/number_format.h"
#include "screen/screen_texts.h"

namespace quorvel {

int endProgram(TextConsole& console, LastPicture picture) {
  console.close(picture);
  return 0;
}

int quitProgram(TextConsole& console) {
  console.clearScreen();
  return endProgram(console, LastPicture::cleared);
}

int reportFailure(TextConsole& console, const RunTimeError& error) {
  console.setColor(colour::lightGrey, colour::black);
  console.newLine();
  // Four writes, each fitted as printText fits it; a pending break must not
  // keep the report from the screen.
  const std::array<Text, 4> parts{
      Text(screenText::errorWord),
      formatNumber(Extended::whole(static_cast<int>(error.number()))),
      Text(screenText::placeWord),
      formatNumber(Extended::whole(static_cast<int>(error.place()))),
  };
  for (const Text& part : parts) console.printTextPastBreak(part);
  return endProgram(console, LastPicture::kept);
}

}  // namespace quorvel
