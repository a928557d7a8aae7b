#pragma once

#include "table/text_out.h"
#include "table/worksheet.h"

namespace quorvel::table {

// The sheet in Markdown, for a learning platform: the HTML sheet's words,
// each task a section, its blanks a table to fill in.
void writeMarkdownSheet(TextOut& out, const Worksheet& sheet);

}  // namespace quorvel::table
