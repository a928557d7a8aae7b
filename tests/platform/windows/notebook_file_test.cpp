// The notebook's file on Windows: appended to and never emptied, telling
// whether it is empty or ends inside a line, and refused, with the system's reason, where it is
// no disk file or cannot be opened.
#include "platform/windows/notebook_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_contents.h"

namespace quorvel::windows {
namespace {

namespace fs = std::filesystem;
using testing::fileContents;

TEST(WindowsNotebookFile, EachOpeningAppendsBelowWhatIsThere) {
  const fs::path folder = fs::temp_directory_path() / "quorvel-notebook-test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string path = (folder / "notes.csv").string();
  for (const char* row : {"0,1\r\n", "0,2\r\n"}) {
    WindowsNotebookFile file(path);
    ASSERT_TRUE(file.isOpen()) << file.failure().value_or("");
    EXPECT_EQ(file.end(), row[2] == '1' ? FileEnd::empty : FileEnd::lineEnded);
    file.append(row);
    file.append("1,3\r\n");
    EXPECT_FALSE(file.failure().has_value());
  }
  EXPECT_EQ(fileContents(path), "0,1\r\n1,3\r\n0,2\r\n1,3\r\n");
  std::ofstream(path, std::ios::binary | std::ios::app) << "0,cut";
  EXPECT_EQ(WindowsNotebookFile(path).end(), FileEnd::midLine);
  fs::remove_all(folder);
}

TEST(WindowsNotebookFile, WhatCannotBeAppendedToIsRefusedWithAReason) {
  const fs::path folder = fs::temp_directory_path();
  for (const std::string& path : {std::string("NUL"), folder.string(),
                                  (folder / "quorvel-missing-folder" / "notes.csv").string()}) {
    const WindowsNotebookFile file(path);
    EXPECT_FALSE(file.isOpen()) << path;
    ASSERT_TRUE(file.failure().has_value()) << path;
    EXPECT_FALSE(file.failure()->empty()) << path;
    EXPECT_EQ(file.failure()->find_first_of("\r\n"), std::string::npos) << *file.failure();
  }
  EXPECT_EQ(WindowsNotebookFile("NUL").failure(), std::string(notRegularFile));
}

}  // namespace
}  // namespace quorvel::windows
