#pragma once

#include <cstddef>
#include <string>

namespace quorvel::table {

// A file read for the table program: at most `limit` + 1 bytes of it, so
// that a file over the limit is told from one at it without reading it all.
struct ReadFile {
  std::string text;
  std::string fault;  // why it could not be read (the system's reason); empty when read
};
ReadFile readFileUpTo(const std::string& path, std::size_t limit);

}  // namespace quorvel::table
