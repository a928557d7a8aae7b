/*
 * Checks the software format against stored hardware results, which needs no x87 processor, and
 * tests the vector reader itself on small files written in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "vector_file.h"

namespace quorvel::extendedcases {
namespace {

TEST(Vectors, SoftwareGivesTheStoredHardwareResults) {
  std::ifstream in(QUORVEL_EXTENDED_VECTORS);
  ASSERT_TRUE(in) << QUORVEL_EXTENDED_VECTORS;
  const VectorCheck check = checkVectors(in, softwareResult);
  for (const std::string& text : check.disagreements) ADD_FAILURE() << text;
  EXPECT_EQ(check.disagreementCount, 0U) << "of " << check.cases;
  // The generator's 11 x 10,000 cases clear this floor; a much shorter file could agree and prove
  // little.
  EXPECT_GE(check.cases, 100'000U);
}

// The file format read back, and a changed result found.
TEST(Vectors, WrittenVectorsReadBackAndACorruptedResultIsFound) {
  std::ostringstream written;
  writeVectors(written, 7, 3, softwareResult);
  std::istringstream same(written.str());
  const VectorCheck check = checkVectors(same, softwareResult);
  EXPECT_EQ(check.disagreementCount, 0U);
  EXPECT_EQ(check.cases, handPickedCases().size() + 3 * allOperations.size());

  // Adding one to the low word changes a result whatever its value, so the count is known
  // beforehand: the 3 drawn divisions plus the divisions among the edges.
  const auto plusOne = [](const Case& c) {
    Result r = softwareResult(c);
    if (c.operation == Operation::divide) ++r.low;
    return r;
  };
  std::istringstream again(written.str());
  EXPECT_EQ(checkVectors(again, plusOne).disagreementCount,
            3 + static_cast<std::uint64_t>(std::count_if(
                    handPickedCases().begin(), handPickedCases().end(),
                    [](const HandPicked& e) { return e.c.operation == Operation::divide; })));
}

TEST(Vectors, AFileThatIsNotVectorsIsRefused) {
  std::ostringstream written;
  writeVectors(written, 7, 3, softwareResult);
  const std::string text = written.str();
  // The search starts before the final newline, so it finds the one that ends the line above the
  // last.
  const std::size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
  // In turn: a seed that is no number, a file cut in half, a misspelt section name, and a last
  // result with a g, which is no hex digit.
  const std::string bad[] = {
      "seed x\n",
      text.substr(0, text.size() / 2),
      std::string(text).replace(text.find("\nedges ") + 1, 5, "edgez"),
      std::string(text).replace(lastLine, std::string::npos, "12g4\n"),
  };
  for (const std::string& file : bad) {
    std::istringstream in(file);
    EXPECT_THROW((void)checkVectors(in, softwareResult), std::runtime_error) << file.substr(0, 300);
  }
}

}  // namespace
}  // namespace quorvel::extendedcases
