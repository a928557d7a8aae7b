/*
 * Builds one JSON text by nesting strings: quoted and number make values, field names them, object
 * and array enclose them, and screenFacts joins the top-level fields. Labels, sections and columns
 * come from the same tables and functions that the notebook uses, so a change there shows up here
 * without an edit.
 */
#include "sheet/screen_facts.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_ports.h"
#include "model/parameter_set.h"
#include "pictures/main_screen_grid.h"
#include "pictures/result_rows.h"
#include "sheet/labels.h"
#include "sheet/notebook.h"

namespace quorvel {
namespace {

// Parameter labels start the row.
constexpr int parameterLabelColumn = 1;

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // Where char is signed, bytes from 0x80 up are negative; without the cast they would count
      // as below 0x20 and be escaped as control characters. As it is, they are copied unchanged.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Only the name is quoted here. The value must be JSON already, so a text has to go through quoted
// first.
std::string field(std::string_view name, std::string_view json) {
  return quoted(name) + ": " + std::string(json);
}

std::string number(int value) {
  return std::to_string(value);
}

// The separator goes before each item but the first, as JSON allows no comma after the last one;
// no items give an empty text.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += separator;
    out += items[i];
  }
  return out;
}

// Appended piece by piece: "{" + a temporary string (or an insert at its
// start) has GCC 12 at -O3 see a memcpy overlap that is not there (-Wrestrict).
std::string enclosed(std::string_view open, std::string_view inside, std::string_view close) {
  std::string out(open);
  out += inside;
  out += close;
  return out;
}

std::string object(const std::vector<std::string>& fields) {
  return enclosed("{", joined(fields, ", "), "}");
}

std::string array(const std::vector<std::string>& items) {
  // Items are indented by four blanks and the closing bracket by two, to fit the two that
  // screenFacts puts before its fields.
  return enclosed("[\n    ", joined(items, ",\n    "), "\n  ]");
}

std::string sections() {
  return array({object({field("name", quoted(circulationName(Circulation::systemic))),
                        field("barRow", number(mainGrid::systemicBarRow))}),
                object({field("name", quoted(circulationName(Circulation::pulmonary))),
                        field("barRow", number(mainGrid::pulmonaryBarRow))})});
}

// The notebook's first column is the pass; the parameters follow, then the results.
std::string parameters() {
  std::vector<std::string> rows;
  // Rises by one with each row, so it names the right column only while passLabels walks
  // parameterTable in the same order.
  int column = 2;
  for (const ParameterRow& row : parameterTable)
    rows.push_back(object({field("row", number(row.screenRow)), field("label", quoted(row.label)),
                           field("section", quoted(circulationName(row.circulation))),
                           field("symbol", quoted(row.symbol)),
                           field("labelColumn", number(parameterLabelColumn)),
                           field("valueColumn", number(mainGrid::parameterValueColumn)),
                           field("notebookColumn", number(column++))}));
  return array(rows);
}

std::string results() {
  std::vector<std::string> rows;
  // Carries on after the parameters: with nine of them the first result is in column 2 + 9 = 11,
  // and the last of seven in column 17.
  int column = 2 + static_cast<int>(parameterTable.size());
  for (const ResultRow& row : resultTable)
    rows.push_back(object({field("row", number(row.screenRow)), field("label", quoted(row.label)),
                           field("section", quoted(circulationName(row.circulation))),
                           field("labelColumn", number(mainGrid::resultLabelColumn)),
                           field("valueColumn", number(mainGrid::resultValueColumn)),
                           field("notebookColumn", number(column++))}));
  return array(rows);
}

std::string notebookColumns() {
  std::vector<std::string> labels;
  for (const Text& label : notebookHeader()) labels.push_back(quoted(label));
  return array(labels);
}

}  // namespace

Text screenFacts() {
  const std::vector<std::string> fields{
      field("screen",
            object({field("rows", number(screenRows)), field("columns", number(screenColumns))})),
      field("markerColumn", number(mainGrid::markerColumn)),
      field("sections", sections()),
      field("parameters", parameters()),
      field("results", results()),
      field("notebookColumns", notebookColumns())};
  return Text("{\n  " + joined(fields, ",\n  ") + "\n}\n");
}

}  // namespace quorvel
