#pragma once

#include "console/text.h"
#include "table/settings.h"
#include "table/worksheet.h"

namespace quorvel::table {

// The pieces of the printed sheet that every form of it words alike.

// The row a setting is typed on, as the screen labels it with its section:
// "RESISTANCE (RS), SYSTEMIC".
Text settingRow(const Setting& setting);

// "Before you type them: will CARDIAC OUTPUT go up, go down or stay the same
// against the normal value?"
Text predictionQuestion(const Prediction& prediction);

// "☐ up   ☐ down   ☐ the same"
Text predictionBoxes();

}  // namespace quorvel::table
