// quorvel-table's command line: the bytes are its arguments, split at each
// NUL. Whatever they are, nothing but a refused argument is thrown; a sweep
// has at most the steps allowed, its CSV one record per step after the
// heading, and its chart is well-formed XML with no number that is not one
// (nan, inf) in it, as is a notebook's chart of any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "table/answer.h"
#include "table/argument_error.h"
#include "table/request.h"
#include "table/sweep.h"

namespace quorvel::table {
namespace {

using fuzz::check;

std::vector<std::string_view> argumentsOf(std::string_view bytes) {
  constexpr std::size_t mostArguments = 8;
  std::vector<std::string_view> arguments;
  while (arguments.size() < mostArguments) {
    const std::size_t end = bytes.find('\0');
    arguments.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return arguments;
}

std::size_t countOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The attribute values of a tag: no nan or inf, whatever the case.
void checkValues(std::string_view tag) {
  for (std::size_t open = tag.find('"'); open != std::string_view::npos;) {
    const std::size_t close = tag.find('"', open + 1);
    check(close != std::string_view::npos, "every attribute value is closed");
    std::string value(tag.substr(open + 1, close - open - 1));
    for (char& c : value) c = static_cast<char>(c | 0x20);
    check(value.find("nan") == std::string::npos && value.find("inf") == std::string::npos,
          "no attribute holds nan or inf");
    open = tag.find('"', close + 1);
  }
}

// Every tag closed in order, none left open, no stray '<' or '&' in the text.
void checkWellFormed(std::string_view svg) {
  std::vector<std::string_view> open;
  std::size_t at = 0;
  for (std::size_t start; (start = svg.find('<', at)) != std::string_view::npos;) {
    check(svg.substr(at, start - at).find('&') == std::string_view::npos ||
              svg.substr(at, start - at).find(';') != std::string_view::npos,
          "an ampersand in the text is an entity");
    const std::size_t end = svg.find('>', start);
    check(end != std::string_view::npos, "every tag is closed");
    const std::string_view tag = svg.substr(start + 1, end - start - 1);
    check(tag.find('<') == std::string_view::npos, "no '<' inside a tag");
    checkValues(tag);
    const std::string_view name = tag.substr(0, tag.find_first_of(" /"));
    if (tag.starts_with('/')) {
      check(!open.empty() && open.back() == tag.substr(1), "each end tag ends the open one");
      open.pop_back();
    } else if (!tag.starts_with('?') && !tag.ends_with('/')) {
      open.push_back(name);
    }
    at = end + 1;
  }
  check(open.empty(), "no element is left open");
  check(countOf(svg, "<svg") == 1, "one svg element");
}

}  // namespace
}  // namespace quorvel::table

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel::table;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Request request;
  try {
    request = parseRequest(argumentsOf(bytes));
  } catch (const ArgumentError&) {
    return 0;
  }
  TextOut out, chart;
  // A notebook's chart is drawn of its file's name taken as the file's text.
  if (request.notebookFile && drawsChart(request)) {
    answerNotebook(request, *request.notebookFile, chart);
    checkWellFormed(chart.text());
    return 0;
  }
  answerRequest(request, out, drawsChart(request) ? &chart : nullptr);
  if (!request.sweep || request.help || request.version) return 0;
  const std::size_t steps = request.sweep->values.size();
  check(steps <= static_cast<std::size_t>(maxSweepValues),
        "a sweep has at most the values allowed");
  if (request.format == Format::csv)
    check(countOf(out.text(), "\r\n") == steps + 1, "CSV: one record per step after the heading");
  if (drawsChart(request)) checkWellFormed(chart.text());
  return 0;
}
