#include "pictures/failure_report.h"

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

}  // namespace quorvel
