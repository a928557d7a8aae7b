#pragma once

#include <string_view>
#include <vector>

#include "console/text.h"
#include "sheet/csv_record.h"

namespace quorvel {

// The records of CSV text as csvRecord writes them: fields parted by the
// dialect's separator, records ended by CRLF, a quoted field taking the
// separator, line ends and doubled quotes as they are. Nothing when the text
// breaks those rules (a bare LF, a stray quote, an unclosed quote, a last
// record without its CRLF).
std::vector<std::vector<Text>> csvRecords(std::string_view text, CsvDialect dialect);

}  // namespace quorvel
