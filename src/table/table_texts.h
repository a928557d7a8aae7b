/*
 * Holds the wording of the table program as views of string literals, which need no set-up and can
 * be included from several sources. Many constants are pieces to be joined to a symbol, a number
 * or a count, so their leading and trailing blanks and commas are part of the wording. The usage
 * text is a raw literal: its line breaks and indentation are printed as they stand, and its symbol
 * list is filled in by usageText. Its limits are written by hand, such as the 10000 values that
 * maxSweepSteps also gives, so a changed limit has to be changed in both places.
 */
#pragma once

#include <string_view>

// The texts of the table program that the simulator's screens do not have.
namespace quorvel::tableText {

// The usage text spells the name out for itself, so a change here does not reach it.
inline constexpr std::string_view programName = "quorvel-table";
inline constexpr std::string_view normalColumn = "normal";
// After the symbol in the heading of a sweep's first column.
inline constexpr std::string_view typedSuffix = " typed";
// After a typed value of zero, which the simulator reads as "keep the normal value".
inline constexpr std::string_view keepsNormalMark = " (keeps normal)";

// The sweep chart.
inline constexpr std::string_view chartTitle = ": the main screen's results against ";
// The blanks at both ends keep the numbers apart: "0.5", this piece and "3" join to "0.5 to 3".
inline constexpr std::string_view rangeTo = " to ";
inline constexpr std::string_view stepsWord = " steps";
// Starts with a comma because it follows a label. The two forms are needed because most parameters
// are typed as a ratio, but blood volume as the volume itself.
inline constexpr std::string_view typedRatioAxis = ", typed as ratio to normal";
inline constexpr std::string_view typedValueAxis = ", typed as value";
inline constexpr std::string_view computedKey = "a computed step";
inline constexpr std::string_view keepsNormalKey = "typed 0: the normal value is kept";
// Ends without a blank, so whatever joins the failed values to it has to bring one.
inline constexpr std::string_view failedKey = "a gap: the computation failed at";
inline constexpr std::string_view moreFailures = " more";
// The key tells lines apart by their form, not by colour, so this wording has to change along with
// the way the normal value is drawn.
inline constexpr std::string_view normalKey = "dashed: the normal value";

// The notebook's chart.
inline constexpr std::string_view notebookChartTitle = ": the notebook's results against ";
// Singular and plural are separate pieces; the choice falls to the code that knows the count.
inline constexpr std::string_view rowWord = " row";
inline constexpr std::string_view rowsWord = " rows";
// Unlike the sweep's axis text it does not say "typed".
inline constexpr std::string_view shownRatioAxis = ", as ratio to normal";
// The names of the lines that compare the notebook's runs or settings.
inline constexpr std::string_view runName = "Run ";
inline constexpr std::string_view normalValuesName = "the normal values";
// Follows the number of lines beyond styledLines: with 11 lines and 8 styles the key reads "3 more
// lines, drawn thin".
inline constexpr std::string_view moreLines = " more lines, drawn thin";

// @SYMBOLS@ stands for the list of symbols, written from the parameter table.
inline constexpr std::string_view usage =
    R"(Usage: quorvel-table [FORMAT] SCENARIO...
       quorvel-table [FORMAT] [--svg FILE] --sweep SYMBOL=FROM:TO:STEP[,SETTING...]
       quorvel-table [--markdown] --worksheet FILE --sheet
       quorvel-table [FORMAT] --worksheet FILE --key
       quorvel-table [FORMAT] --worksheet FILE --check NOTEBOOK...
       quorvel-table --notebook FILE --svg FILE [--across NAME] [--show RESULT]

Prints what the simulator's main screen shows, digit for digit, for each
scenario next to the normal values, or for each step of a sweep.

A SCENARIO is one or more settings SYMBOL=VALUE joined by commas. VALUE is
typed as on the parameter's row: a ratio to the normal value (blood volume:
the volume itself); 0 keeps the normal value. The symbols, in screen order:

@SYMBOLS@

A sweep types FROM, FROM+STEP, ... up to TO (at most 10000 values) for one
symbol, with any further settings fixed.

  --csv             comma-separated values (RFC 4180)
  --decimal-comma   with --csv: ";" between fields and a decimal comma in
                    every number, for spreadsheets in comma-decimal languages
  --markdown        a Markdown table
  --svg FILE        also draw the sweep's seven results as charts into FILE
  --worksheet FILE  a worksheet (its lines: man quorvel-table), for one of:
  --sheet           the printable sheet, HTML (A4 or Letter); Markdown
                    with --markdown
  --key             the answer key: each task's results and predictions
  --check           check each NOTEBOOK (a student's --notebook file or the
                    page's hand-in file) against the key: each task done,
                    not yet or differs, each prediction right or wrong
  --notebook FILE   with --svg: draw instead the chart of a notebook that
                    quorvel --notebook wrote, a line for each run or setting
  --across NAME     the notebook chart's axis: Pass (unless told) or a symbol
  --show RESULT     its one result, 1 to 7 in screen order or by its heading
                    in the notebook; unless told, all seven
  --help            this text
  --version         the version

Examples:
  quorvel-table CL=.5 VB=4500 RS=2
  quorvel-table --csv CL=.5,VB=6000 CAP=10000000000
  quorvel-table --csv --decimal-comma --sweep RS=.5:3:.5
  quorvel-table --sweep CL=.2:2:.1,RS=2 --svg contractility.svg
  quorvel-table --worksheet heart.txt --sheet > sheet.html
  quorvel-table --worksheet heart.txt --check class/*.csv
  quorvel-table --notebook lab1.csv --across CL --svg lab1.svg
)";

}  // namespace quorvel::tableText
