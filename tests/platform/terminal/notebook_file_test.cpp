// The notebook's file on a POSIX system, as the notebook writes to it: how
// it ends is looked at when the first record goes in, so that only an empty
// file is headed and a last line without its end is ended first.
#include "platform/terminal/notebook_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/circulation.h"
#include "model/parameter_set.h"
#include "sheet/notebook.h"
#include "support/file_contents.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

class PosixNotebook : public ::testing::Test {
 protected:
  PosixNotebook() { fs::create_directories(folder_); }
  ~PosixNotebook() override { fs::remove_all(folder_); }

  std::string contents() const { return testing::fileContents(file_); }
  // The first pass's record, as a run notes it into `file`.
  static void recordFirstPass(PosixNotebookFile& file) {
    Notebook notebook(file, pointCsv);
    ParameterSet parameters;
    setDefaults(parameters);
    CirculationState state;
    computeEquilibrium(parameters, state);
    notebook.recordShown(parameters, state);
  }
  static std::string header() { return csvRecord(notebookHeader(), pointCsv); }

  fs::path folder_ =
      fs::temp_directory_path() / ("quorvel-posix-notebook-" + std::to_string(::getpid()));
  fs::path file_ = folder_ / "notes.csv";
};

// Two runs started on one new file: the one that writes second finds the
// other's record there and adds its own without a header.
TEST_F(PosixNotebook, OnlyAFileEmptyAtTheWriteGetsTheHeader) {
  PosixNotebookFile first(file_.string()), second(file_.string());
  ASSERT_TRUE(first.isOpen() && second.isOpen());
  EXPECT_EQ(second.end(), FileEnd::empty);
  recordFirstPass(first);
  EXPECT_EQ(second.end(), FileEnd::lineEnded);
  recordFirstPass(second);
  const std::string text = contents();
  ASSERT_TRUE(text.starts_with(header())) << text;
  const std::string rows = text.substr(header().size());
  const std::string row = rows.substr(0, rows.size() / 2);
  EXPECT_TRUE(row.starts_with("0,1,1,")) << text;
  EXPECT_EQ(rows, row + row);
}

// A last line without its end gets one before the record, and no header.
TEST_F(PosixNotebook, ARecordStartsOnALineOfItsOwn) {
  std::ofstream(file_, std::ios::binary) << "0,kept";
  PosixNotebookFile file(file_.string());
  EXPECT_EQ(file.end(), FileEnd::midLine);
  recordFirstPass(file);
  EXPECT_TRUE(contents().starts_with("0,kept\r\n0,1,1,")) << contents();
}

}  // namespace
}  // namespace quorvel
