// One CSV record in either dialect: which cells are numbers whose point
// becomes a comma, and which fields need quotes.
#include "sheet/csv_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "sheet/outcome.h"

namespace quorvel {
namespace {

TEST(CsvRecord, OnlyNumbersTakeTheDecimalComma) {
  const struct {
    Text cell;
    Text withComma;
  } cases[] = {
      {" .5", ",5"},
      {" 4828", "4828"},
      {"-1.25", "-1,25"},
      {" 5E-002", "5E-002"},
      {"-1.5E+017", "-1,5E+017"},
      {"+.5", "+,5"},
      {"12.", "12,"},
      {"0 (keeps normal)", "0 (keeps normal)"},
      {"0.0 (keeps normal)", "0,0 (keeps normal)"},
      // Labels, names and reports keep their points.
      {"LEFT VENTR. (CL)", "LEFT VENTR. (CL)"},
      {" Error 11  at pgm-ctr: 20", "Error 11  at pgm-ctr: 20"},
      {".", "."},
      {"-", "-"},
      {"1.2.3", "1.2.3"},
      {"1.5E", "1.5E"},
      {"1.5E+", "1.5E+"},
      {"1.5E+1x", "1.5E+1x"},
      {"v1.5", "v1.5"},
  };
  for (const auto& [cell, withComma] : cases) {
    const bool quoted = withComma.find(',') != Text::npos;
    EXPECT_EQ(csvRecord({cell}, commaCsv), quoted ? '"' + withComma + "\"\r\n" : withComma + "\r\n")
        << cell;
    EXPECT_EQ(csvRecord({cell}, pointCsv), trimmed(cell) + "\r\n") << cell;
  }
}

// A comma is quoted in the comma form too, so that an import parting fields
// at commas as well as semicolons keeps "1,5" whole.
TEST(CsvRecord, QuotesWhatHoldsTheSeparatorACommaAQuoteOrALineEnd) {
  const std::vector<Text> cells{"CL=.5,VB=6000", "a;b", "say \"1\"", "", " 1.5", "-2"};
  EXPECT_EQ(csvRecord(cells, pointCsv), "\"CL=.5,VB=6000\",a;b,\"say \"\"1\"\"\",,1.5,-2\r\n");
  EXPECT_EQ(csvRecord(cells, commaCsv),
            "\"CL=.5,VB=6000\";\"a;b\";\"say \"\"1\"\"\";;\"1,5\";-2\r\n");
}

}  // namespace
}  // namespace quorvel
