#include "pictures/failure_report.h"

#include "console/colours.h"
#include "pictures/number_format.h"
#include "pictures/screen_texts.h"

namespace quorvel {

std::array<Text, 4> failureReportParts(const RunTimeError& error) {
  return {
      Text(screenText::errorWord),
      formatNumber(Extended::whole(static_cast<int>(error.number()))),
      Text(screenText::placeWord),
      formatNumber(Extended::whole(static_cast<int>(error.place()))),
  };
}

Text failureReport(const RunTimeError& error) {
  Text report;
  for (const Text& part : failureReportParts(error)) report += part;
  return report;
}

void showFailureReport(TextConsole& console, const RunTimeError& error) {
  console.setColor(colour::lightGrey, colour::black);
  console.newLine();
  // Four writes, each fitted as printText fits it; a pending break must not
  // keep the report from the screen.
  for (const Text& part : failureReportParts(error)) console.printTextPastBreak(part);
}

}  // namespace quorvel
