// A chart's file on Windows: a chart on a disk replaced whole, and only once
// complete; NUL written directly; what cannot be written refused at once,
// with the system's reason, naming the chart.
#include "platform/windows/chart_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_contents.h"

namespace quorvel::windows {
namespace {

namespace fs = std::filesystem;
using testing::fileContents;

class ChartFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // What the folder holds but the chart.
  int othersInFolder() const {
    int others = 0;
    for (const auto& entry : fs::directory_iterator(folder_)) others += entry.path() != chart_;
    return others;
  }

  const fs::path folder_ = fs::temp_directory_path() / "quorvel-chart-test";
  const fs::path chart_ = folder_ / "chart.svg";
};

TEST_F(ChartFolder, AChartIsReplacedWholeOnlyOnceWritten) {
  std::ofstream(chart_, std::ios::binary) << "an old chart, longer than the new";
  {
    WindowsChartFile file(chart_.string());
    EXPECT_EQ(fileContents(chart_), "an old chart, longer than the new");
    file.writeAndClose("<svg>\n</svg>\n");
  }
  EXPECT_EQ(fileContents(chart_), "<svg>\n</svg>\n");  // byte for byte: no "\r\n"
  EXPECT_EQ(othersInFolder(), 0);
  // One never written (the run failed before) leaves the old one and nothing beside.
  { WindowsChartFile unwritten(chart_.string()); }
  EXPECT_EQ(fileContents(chart_), "<svg>\n</svg>\n");
  EXPECT_EQ(othersInFolder(), 0);
}

TEST_F(ChartFolder, NulIsWrittenDirectly) {
  WindowsChartFile file("NUL");
  EXPECT_NO_THROW(file.writeAndClose("<svg/>"));
}

TEST_F(ChartFolder, WhatCannotBeWrittenIsRefusedAtOnceNamingTheChart) {
  // (A read-only chart is refused too, but not under wine run as root.)
  for (const fs::path& path : {folder_, folder_ / "missing" / "chart.svg"}) {
    try {
      WindowsChartFile file(path.string());
      ADD_FAILURE() << path << " was opened";
    } catch (const table::WriteError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind("\"" + path.string() + "\": ", 0), 0U) << message;
      EXPECT_GT(message.size(), path.string().size() + 4) << "no reason: " << message;
      EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
    }
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace quorvel::windows
