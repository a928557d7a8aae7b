// What the page asks of the program's sheets outside any run: the notebook's
// rows, files and chart. Each call reads its text from the page (Module.page.input)
// and hands its one answer back (Module.page.answer).
#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "sheet/notebook.h"
#include "table/notebook_chart.h"

// clang-format off
EM_JS(int, quorvel_sheet_input_length, (), {
  return Module.page.input().length;
});
EM_JS(void, quorvel_sheet_take_input, (char* buffer), {
  HEAPU8.set(Module.page.input(), buffer);
});
EM_JS(void, quorvel_sheet_answer, (const char* bytes, int length), {
  Module.page.answer(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

namespace {

std::string pageInput() {
  std::string bytes(static_cast<std::size_t>(quorvel_sheet_input_length()), '\0');
  quorvel_sheet_take_input(bytes.data());
  return bytes;
}

void answer(const std::string& bytes) {
  quorvel_sheet_answer(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

extern "C" {

// The notebook's header and rows for the page's table: cells parted by tabs,
// rows by line ends (no cell holds either).
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_rows() {
  std::string text;
  for (const std::vector<quorvel::Text>& row : quorvel::notebookRows(pageInput())) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i > 0 ? "\t" : "") + row[i];
    text += '\n';
  }
  answer(text);
}

// The notebook's file, in the comma form when `comma` is not 0.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_file(int comma) {
  answer(quorvel::notebookCsv(pageInput(), comma != 0 ? quorvel::commaCsv : quorvel::pointCsv));
}

// The notebook's chart across column `across` (0 the Pass, 1 to 9 a
// parameter), of result `result` (0 to 6) or, when it is negative, all seven.
// Anything else gets no chart.
EMSCRIPTEN_KEEPALIVE void quorvel_notebook_chart(int across, int result) {
  if (across < 0 || across > static_cast<int>(quorvel::parameterTable.size()) ||
      result >= static_cast<int>(quorvel::resultTable.size()))
    return answer("");
  const std::optional<std::size_t> shown =
      result < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(result));
  answer(quorvel::table::chartSvg(quorvel::table::notebookChart(
      quorvel::notebookRows(pageInput()), static_cast<std::size_t>(across), shown)));
}
}
