#pragma once

#include <string_view>
#include <vector>

#include "console/text.h"
#include "model/parameter_set.h"

namespace quorvel::table {

// One parameter entry, as a student would type it on the parameter's row.
struct Setting {
  const ParameterRow* row;
  Text entry;
};

// The row of a symbol (any case); an unknown one is an error naming `argument`.
const ParameterRow& rowOfSymbol(std::string_view symbol, std::string_view argument);

// "SYMBOL=TEXT,SYMBOL=TEXT...": each symbol at most once, each text one the
// entry editor would take. Any fault is an ArgumentError naming `argument`.
std::vector<Setting> parseSettings(std::string_view list, std::string_view argument);

// The set that the settings give when typed in one pass, the others kept at
// their defaults. A RunTimeError of the entry rule passes through.
ParameterSet parametersOf(const std::vector<Setting>& settings);

}  // namespace quorvel::table
