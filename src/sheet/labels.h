#pragma once

#include <string_view>
#include <vector>

#include "console/text.h"
#include "model/parameter_set.h"
#include "pictures/result_rows.h"

namespace quorvel {

// The main screen's labels made unique: a parameter's with its symbol
// ("ARTERIAL CAPAC. (CAS)"), a result's with its circulation where the screen
// has one ("VOLUME (SYSTEMIC)").
// The circulation's name as its section bar gives it, or nothing for none.
std::string_view circulationName(Circulation circulation);

Text parameterLabel(const ParameterRow& row);
Text resultLabel(const ResultRow& row);

// The sixteen labels in screen order: the nine parameters, then the seven results.
std::vector<Text> passLabels();

}  // namespace quorvel
