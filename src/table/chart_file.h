#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::table {

// A chart's file that could not be opened or written to the end: the message
// names it and says why, in the system's words ("Is a directory", "No space
// left on device"). The run fails with status 1, as for a full standard
// output. Each platform writes the file its own way (PosixChartFile,
// WindowsChartFile), with the same rule: a file on a disk is written whole
// beside its place and renamed into it only once complete.
class WriteError : public std::runtime_error {
 public:
  explicit WriteError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quorvel::table
