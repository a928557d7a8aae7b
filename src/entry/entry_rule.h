#pragma once

#include "console/text.h"
#include "model/parameter_set.h"

namespace quorvel {

// Whether the entry editor keeps a typed character; every other key rings the bell.
bool isEntryCharacter(char c);

// What an entry does to its row's field: a nonzero value v of the entry text
// sets the field to default x v (blood volume: v), formed in the extended
// format and rounded to binary32; zero, the empty entry included, keeps it.
void enterValue(const ParameterRow& row, const Text& entry, ParameterSet& parameters);

}  // namespace quorvel
