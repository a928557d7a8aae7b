/*
 * Decides which characters an entry keeps and turns the finished text into a parameter's field
 * value.
 */
#include "entry/entry_rule.h"

#include "entry/entry_texts.h"
#include "entry/numeric_value.h"

namespace quorvel {

bool isEntryCharacter(char c) {
  return entryText::allowedCharacters.find(c) != std::string_view::npos;
}

void enterValue(const ParameterRow& row, const Text& entry, ParameterSet& parameters) {
  const Extended value = numericValue(entry);
  if (value == Extended{}) return;
  // For a ratio row with default 4, entry 1.5 stores 6.
  const Extended stored = row.scale == Scale::ratio ? row.normal * value : value;
  parameters.*row.field = stored.toBinary32(Place::storeEntry);
}

}  // namespace quorvel
