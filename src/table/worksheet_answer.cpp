/*
 * Answers one worksheet request by reading the worksheet, working out its key and writing the
 * output the request names. Faults in the worksheet end the run by an exception, while a notebook
 * that cannot be read or understood only adds a message and is left out of the check. The messages
 * are returned beside the output, so the two can go to different places.
 */
#include "table/worksheet_answer.h"

#include "sheet/notebook_reading.h"
#include "table/answer.h"
#include "table/argument_error.h"
#include "table/check_report.h"
#include "table/html_sheet.h"
#include "table/markdown_sheet.h"
#include "table/worksheet_key.h"
#include "table/worksheet_texts.h"

namespace quorvel::table {
namespace {

std::vector<CheckedFile> checkFiles(const Worksheet& sheet, const std::vector<TaskKey>& keys,
                                    const std::vector<NamedFile>& notebooks,
                                    WorksheetMessages& messages) {
  std::vector<CheckedFile> checked;
  for (const NamedFile& notebook : notebooks) {
    // A file that could not be read becomes a reading with a fault, so that both kinds of failure
    // share the branch below.
    const NotebookReading reading = notebook.file.fault.empty()
                                        ? readNotebook(notebook.file.text)
                                        : NotebookReading{{}, notebook.file.fault};
    if (reading.fault) {
      messages.lines.push_back(Text(notebook.name) + Text(worksheetText::notNotebook) +
                               *reading.fault + Text(worksheetText::skipped));
      messages.skipped = true;
      continue;
    }
    checked.push_back({Text(notebook.name), checkNotebook(sheet, keys, reading.contents)});
  }
  return checked;
}

}  // namespace

WorksheetMessages answerWorksheet(const Request& request, const NamedFile& worksheet,
                                  const std::vector<NamedFile>& notebooks, TextOut& out) {
  if (!worksheet.file.fault.empty())
    throw ArgumentError(worksheet.name + ": cannot be read (" + worksheet.file.fault + ")");
  const Worksheet sheet = readWorksheet(worksheet.file.text, worksheet.name);
  // Needed for the printable sheet too, because the look-alike warnings are drawn from the key.
  const std::vector<TaskKey> keys = worksheetKey(sheet, worksheet.name);
  WorksheetMessages messages{lookAlikeWarnings(sheet, keys, worksheet.name), false};
  switch (request.worksheetOutput) {
    case WorksheetOutput::sheet:
      if (request.format == Format::markdown)
        writeMarkdownSheet(out, sheet);
      else
        writeHtmlSheet(out, sheet);
      break;
    case WorksheetOutput::key:
      writeGrid(out, keyGrid(sheet, keys), request);
      break;
    case WorksheetOutput::check: {
      // Adds to the messages that already hold the warnings, so the warnings come first.
      const std::vector<CheckedFile> files = checkFiles(sheet, keys, notebooks, messages);
      // The aligned format gets a written report; the other formats get the check as a grid.
      if (request.format == Format::aligned)
        writeCheckReport(out, sheet, files);
      else
        writeGrid(out, checkGrid(sheet, files), request);
      break;
    }
    case WorksheetOutput::none:
      break;
  }
  return messages;
}

}  // namespace quorvel::table
