// The sweep chart as a file: well-formed SVG with a panel per result, a gap
// where a step failed, and a picture rsvg-convert can draw. The PNGs stay in
// the build folder's charts/ for a person to look at.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "svg_queries.h"
#include "table/svg_chart.h"

namespace quorvel::table {
namespace {

const std::string chartFolder = QUORVEL_CHART_FOLDER;

// The chart of a sweep, written into the chart folder; its path.
std::string chartOf(const std::string& sweep, const std::string& name) {
  ::mkdir(chartFolder.c_str(), 0755);
  const std::string path = chartFolder + "/" + name + ".svg";
  const testing::PipedRun table =
      runTool({QUORVEL_TABLE, "--csv", "--svg", path, "--sweep", sweep});
  EXPECT_EQ(table.status, 0) << table.err;
  return path;
}

// Draws the chart as PNG beside it and checks that a PNG came out.
void expectDrawn(const std::string& svg) {
  const std::string png = svg.substr(0, svg.size() - 4) + ".png";
  const testing::PipedRun draw = runTool({QUORVEL_RSVG_CONVERT, "--width", "1240", "-o", png, svg});
  EXPECT_EQ(draw.status, 0) << "rsvg-convert (librsvg2-bin) needed: " << draw.err;
  std::ifstream file(png, std::ios::binary);
  std::string signature(8, '\0');
  file.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << png;
}

TEST(SweepChart, IsWellFormedSvgWithOnePanelPerResult) {
  const std::string svg = chartOf("CL=-.5:2:.1", "contractility-sweep");
  expectWellFormed(svg);
  EXPECT_EQ(xpath(svg, "string(/*[local-name()='svg']/@version)"), "1.1");
  EXPECT_EQ(xpath(svg, "count(//*[local-name()='g'][@class='panel'])"), "7");
  EXPECT_EQ(xpath(svg, "string((//*[local-name()='g'][@class='panel'])[7]/*[local-name()='text'])"),
            "VENOUS PRESSURE (PULMONARY)");
  // The typed zero stands apart, so the line breaks there in every panel.
  EXPECT_EQ(xpath(svg, "count(//*[local-name()='polyline'])"), "14");
  expectDrawn(svg);
}

TEST(SweepChart, AFailedMiddleStepLeavesAGapInEveryPanel) {
  // The third of seven steps fails with run-time error 11.
  const std::string svg = chartOf("CAP=570000000:630000000:10000000", "failed-step-sweep");
  for (int panel = 1; panel <= 7; ++panel)
    EXPECT_EQ(xpath(svg, "count((//*[local-name()='g'][@class='panel'])[" + std::to_string(panel) +
                             "]/*[local-name()='polyline'])"),
              "2")
        << panel;
  expectDrawn(svg);
}

// FNV-1a, 64 bits: a digest that every platform computes alike.
std::uint64_t digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3;
  return hash;
}

// The sweep charts' bytes, held as they were before the notebook's charts
// learned to draw a line per group: a teacher's files do not change.
TEST(SweepChart, KeepsItsBytes) {
  const struct {
    std::string_view sweep;
    std::uint64_t digest;
  } cases[] = {
      {"CL=.2:2:.1,RS=2", 0xa24bc784af5061a7},
      {"CL=-.5:1.5:.25,RS=2.5", 0xec5eebfe430274bc},
      {"VB=0:6000:500", 0x213ca21aea63884a},
      {"CAP=570000000:630000000:10000000", 0x7a8a85c02a0d3848},
      {"RS=.01:3:.01", 0xc9f43f84732702cd},
      {"CAP=1:10000000000:1000000000,CL=.5", 0x339e9255bbec8a29},
      {"VB=5000:5000:1", 0x9079f16e80ec5389},
  };
  for (const auto& [argument, expected] : cases) {
    const Sweep sweep = parseSweep(argument);
    TextOut out;
    writeSvgChart(out, sweep, runSweep(sweep));
    EXPECT_EQ(digest(out.text()), expected) << argument;
  }
}

}  // namespace
}  // namespace quorvel::table
