/*
 * Turns the command line into a Request or refuses it, naming the argument at fault. parseRequest
 * first looks for the options that are answered alone, then walks the arguments once to fill in
 * the fields, and last checks which fields may stand together. Rules between different fields wait
 * for that last step, so options can come in any order. A second value for a field that takes one
 * is refused during the walk.
 */
#include "table/request.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "sheet/labels.h"
#include "sheet/notebook.h"
#include "table/argument_error.h"

namespace quorvel::table {
namespace {

// parseOption looks the three names up here; they share one field, so at most one of them can be
// given.
constexpr std::pair<std::string_view, WorksheetOutput> worksheetOutputs[] = {
    {"--sheet", WorksheetOutput::sheet},
    {"--key", WorksheetOutput::key},
    {"--check", WorksheetOutput::check}};

// A lone "-" is not an option and is taken as a scenario or, with --check, as a notebook's name.
bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

// The value of "--name VALUE" or "--name=VALUE"; `at` moves past what was used.
std::optional<std::string_view> optionValue(const std::vector<std::string_view>& arguments,
                                            std::size_t& at, std::string_view name) {
  // `at` moves only when the value is an argument of its own. After "--svg" it ends on the value,
  // and the caller's loop steps past it; for "--svg=a" it stays. A different option leaves it
  // alone, so callers can try one name after another.
  const std::string_view argument = arguments[at];
  if (argument == name) {
    if (at + 1 == arguments.size()) refuse(argument, "needs a value after it");
    return arguments[++at];
  }
  // The "=" must follow the name directly, so "--svgx" does not match "--svg". The length test
  // comes first and keeps the index in range. "--svg=" gives an empty value, which is not the same
  // as no match.
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
      argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

void setFormat(Request& request, Format format, std::string_view argument) {
  // Aligned stands for "not chosen yet", so the same format given twice is refused as well.
  if (request.format != Format::aligned) refuse(argument, "only one of --csv and --markdown");
  request.format = format;
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, which a plain char can hold. Names of different lengths compare unequal.
bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// The notebook's column across: the Pass, or a parameter by its symbol.
std::size_t acrossColumn(std::string_view name, std::string_view argument) {
  // Column 0 is the Pass, so a parameter's column is its place in parameterTable plus 1: the first
  // row gives 1. The subtraction holds only because rowOfSymbol returns a reference into that
  // table, not to a copy.
  if (sameName(name, passHeading)) return 0;
  return static_cast<std::size_t>(&rowOfSymbol(name, argument) - parameterTable.data()) + 1;
}

// A result by its number in screen order or its column's heading (any case).
std::size_t resultIndex(std::string_view name, std::string_view argument) {
  // Numbers count from 1 and indexes from 0: "1" gives index 0. The number has to match as text,
  // so "01" names no result.
  for (std::size_t i = 0; i < resultTable.size(); ++i)
    if (name == std::to_string(i + 1) || sameName(name, resultLabel(resultTable[i]))) return i;
  refuse(argument, "names no result; give 1 to 7 or a result's heading in the notebook");
}

// `argument` is the option as typed, so the message points at the repeat and not at the first use.
template <typename Value>
void setOnce(std::optional<Value>& field, Value value, std::string_view argument) {
  if (field) refuse(argument, "given twice");
  field = std::move(value);
}

// The options that chart a notebook's file; false for any other.
bool parseNotebookOption(Request& request, const std::vector<std::string_view>& arguments,
                         std::size_t& at) {
  // Kept before optionValue can move `at`, so that messages name the option and not its value.
  const std::string_view argument = arguments[at];
  if (const auto file = optionValue(arguments, at, "--notebook")) {
    setOnce(request.notebookFile, std::string(*file), argument);
  } else if (const auto across = optionValue(arguments, at, "--across")) {
    setOnce(request.across, acrossColumn(*across, argument), argument);
  } else if (const auto result = optionValue(arguments, at, "--show")) {
    setOnce(request.result, resultIndex(*result, argument), argument);
  } else {
    return false;
  }
  return true;
}

// What goes with charting a notebook: --svg, and nothing of the tables.
void checkNotebookRequest(const Request& request) {
  // Without a notebook, --across and --show would have no effect, so they are refused and not
  // ignored; when both are given the message names --across.
  if (!request.notebookFile) {
    if (request.across || request.result)
      refuse(request.across ? "--across" : "--show",
             "chooses a notebook's chart; it needs --notebook");
    return;
  }
  // The default format cannot be told from one that was asked for, but --csv and --markdown both
  // change it, so comparing with aligned finds either.
  if (request.sweep || !request.scenarios.empty() || request.format != Format::aligned)
    refuse("--notebook", "draws a notebook's chart alone: no table options, scenarios or --sweep");
  if (!request.svgFile) refuse("--notebook", "draws a chart; it needs --svg");
}

// Called with `at` on an option and returns with it on the last argument used. An argument that no
// branch takes ends in refuse, so a misspelt option is not passed over.
void parseOption(Request& request, const std::vector<std::string_view>& arguments,
                 std::size_t& at) {
  const std::string_view argument = arguments[at];
  if (argument == "--csv") return setFormat(request, Format::csv, argument);
  if (argument == "--markdown") return setFormat(request, Format::markdown, argument);
  if (argument == "--decimal-comma") {
    request.decimalComma = true;
    return;
  }
  if (const auto file = optionValue(arguments, at, "--svg")) {
    if (request.svgFile) refuse(argument, "only one --svg");
    request.svgFile = std::string(*file);
    return;
  }
  if (const auto sweep = optionValue(arguments, at, "--sweep")) {
    if (request.sweep) refuse(argument, "only one --sweep");
    request.sweep = parseSweep(*sweep);
    return;
  }
  if (const auto file = optionValue(arguments, at, "--worksheet")) {
    if (request.worksheetFile) refuse(argument, "only one --worksheet");
    request.worksheetFile = std::string(*file);
    return;
  }
  for (const auto& [name, output] : worksheetOutputs)
    if (argument == name) {
      if (request.worksheetOutput != WorksheetOutput::none)
        refuse(argument, "only one of --sheet, --key and --check");
      request.worksheetOutput = output;
      return;
    }
  // Tried last, as it reports by its result whether the option was one of its own.
  if (parseNotebookOption(request, arguments, at)) return;
  refuse(argument, "unknown option; --help lists them");
}

// A worksheet's outputs go with --worksheet and with nothing of the tables'.
void checkWorksheetRequest(const Request& request) {
  // --worksheet and its outputs need each other: either one alone is refused, and without both the
  // remaining rules do not apply.
  const bool output = request.worksheetOutput != WorksheetOutput::none;
  if (output && !request.worksheetFile) refuse("--sheet, --key, --check", "need --worksheet FILE");
  if (!request.worksheetFile) return;
  if (!output) refuse("--worksheet", "needs one of --sheet, --key and --check");
  // As a notebook's chart needs --svg, this also keeps --worksheet and --notebook apart.
  if (request.sweep || request.svgFile) refuse("--worksheet", "cannot go with --sweep or --svg");
  if (request.worksheetOutput == WorksheetOutput::check && request.checkedNotebooks.empty())
    refuse("--check", "needs one or more notebook files after the options");
  if (request.worksheetOutput == WorksheetOutput::sheet && request.format == Format::csv)
    refuse("--sheet", "is HTML or, with --markdown, Markdown; not CSV");
}

}  // namespace

Request parseRequest(const std::vector<std::string_view>& arguments) {
  Request request;
  // These three are looked for in the whole list before anything is parsed, so a wrong argument
  // beside --help does not hide the usage. They are also found where they stand as another
  // option's value.
  request.help = std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
  request.version = std::find(arguments.begin(), arguments.end(), "--version") != arguments.end();
  request.facts = std::find(arguments.begin(), arguments.end(), "--facts") != arguments.end();
  if (request.help || request.version || request.facts) return request;
  // With --check, the other arguments are the notebooks checked, not scenarios.
  const bool checking = std::find(arguments.begin(), arguments.end(), "--check") != arguments.end();
  // parseOption may move `at` onto an option's value, so that a value is not read again as a
  // scenario.
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    if (isOption(arguments[at])) {
      parseOption(request, arguments, at);
    } else if (checking) {
      // `checking` was settled before the loop, so notebooks named ahead of --check are taken as
      // notebooks too.
      request.checkedNotebooks.emplace_back(arguments[at]);
    } else {
      request.scenarios.push_back(
          {Text(arguments[at]), parseSettings(arguments[at], arguments[at])});
    }
  }
  // With --check this list stays empty, so the refusal concerns --sheet, --key and a --worksheet
  // without an output.
  if (request.worksheetFile && !request.scenarios.empty())
    refuse(request.scenarios.front().name, "scenarios cannot go with --worksheet");
  checkWorksheetRequest(request);
  if (request.sweep && !request.scenarios.empty())
    refuse(request.scenarios.front().name, "scenarios cannot go with --sweep");
  checkNotebookRequest(request);
  // Comes after the worksheet and notebook checks, whose messages are more exact; what is left is
  // --svg with nothing to draw.
  if (request.svgFile && !request.sweep && !request.notebookFile)
    refuse("--svg", "draws a sweep or a notebook; it needs --sweep or --notebook");
  // Tested at the end because --csv may come after --decimal-comma.
  if (request.decimalComma && request.format != Format::csv)
    refuse("--decimal-comma", "is a form of CSV; it needs --csv");
  return request;
}

}  // namespace quorvel::table
