#include "app/program_end.h"

#include "console/colours.h"
#include "pictures/failure_report.h"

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
  for (const Text& part : failureReportParts(error)) console.printTextPastBreak(part);
  return endProgram(console, LastPicture::kept);
}

}  // namespace quorvel
