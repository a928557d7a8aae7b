#pragma once

#include "table/text_out.h"
#include "table/worksheet.h"

namespace quorvel::table {

// The printable sheet: one self-contained HTML file (well-formed as XML too)
// that fits an A4 or a Letter page across, each task kept on one page.
void writeHtmlSheet(TextOut& out, const Worksheet& sheet);

}  // namespace quorvel::table
