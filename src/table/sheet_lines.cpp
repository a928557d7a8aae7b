/*
 * Words settings and predictions for the sheet by joining the screen's labels with fixed worksheet
 * texts.
 */
#include "table/sheet_lines.h"

#include "sheet/labels.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {

Text settingRow(const Setting& setting) {
  // A row without a circulation name gets its label alone, with no trailing comma.
  const std::string_view circulation = circulationName(setting.row->circulation);
  Text row = parameterLabel(*setting.row);
  return circulation.empty() ? row : row + ", " + Text(circulation);
}

Text predictionQuestion(const Prediction& prediction) {
  // No blanks are added here, so the texts around the result's name must bring their own.
  return Text(worksheetText::predictFirst) + resultName(prediction.result) +
         Text(prediction.againstPrevious ? worksheetText::predictAgainstPrevious
                                         : worksheetText::predictAgainstNormal);
}

Text predictionBoxes() {
  const Text box(worksheetText::box);
  return box + " " + Text(worksheetText::up) + "   " + box + " " + Text(worksheetText::down) +
         "   " + box + " " + Text(worksheetText::same);
}

}  // namespace quorvel::table
