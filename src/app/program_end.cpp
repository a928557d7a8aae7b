/*
 * Runs the last steps of a run, each path finishing in endProgram's close.
 */
#include "app/program_end.h"

#include "pictures/failure_report.h"

namespace quorvel {

int endProgram(TextConsole& console, LastPicture picture) {
  console.close(picture);
  return 0;
}

int quitProgram(TextConsole& console) {
  // This changes the console's cells; close then sends them to the display.
  console.clearScreen();
  return endProgram(console, LastPicture::cleared);
}

int reportFailure(TextConsole& console, const RunTimeError& error) {
  showFailureReport(console, error);
  return endProgram(console, LastPicture::kept);
}

}  // namespace quorvel
