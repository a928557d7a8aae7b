#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/piped_run.h"

namespace quorvel::table {

inline testing::PipedRun runTool(std::vector<std::string> arguments) {
  return testing::runPiped(std::move(arguments), {"LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"});
}

// What xmllint's XPath gives for the file, without its last line end.
inline std::string xpath(const std::string& path, const std::string& expression) {
  const testing::PipedRun query = runTool({QUORVEL_XMLLINT, "--xpath", expression, path});
  EXPECT_EQ(query.status, 0) << "xmllint (libxml2-utils) needed: " << query.err;
  return query.out.substr(0, query.out.find_last_not_of('\n') + 1);
}

// Whether xmllint finds the file well-formed, saying nothing.
inline void expectWellFormed(const std::string& path) {
  const testing::PipedRun check = runTool({QUORVEL_XMLLINT, "--noout", path});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.err, "");
}

}  // namespace quorvel::table
