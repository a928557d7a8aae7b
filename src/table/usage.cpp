/*
 * Builds the help text by writing one line per row of the parameter table and putting these lines
 * in place of the marker in the fixed text.
 */
#include "table/usage.h"

#include "model/parameter_set.h"
#include "sheet/labels.h"
#include "table/table_texts.h"

namespace quorvel::table {

Text usageText() {
  Text symbols;
  for (const ParameterRow& row : parameterTable) {
    Text line = "  " + Text(row.symbol);
    // Pads to the label's column, but would also cut a symbol of more than five characters.
    line.resize(7, ' ');
    line += row.label;
    const std::string_view circulation = circulationName(row.circulation);
    if (!circulation.empty()) line += ", " + Text(circulation);
    symbols += line + "\n";
  }
  Text usage(tableText::usage);
  // The marker includes its line end, because each symbol line brings its own.
  const std::string_view placeholder = "@SYMBOLS@\n";
  return usage.replace(usage.find(placeholder), placeholder.size(), symbols);
}

}  // namespace quorvel::table
