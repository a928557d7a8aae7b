#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "extended_cases.h"

// The stored test vectors: the hand-picked edges, then a run of cases of each
// operation drawn from a seed; only the results are stored (one hex line per
// case), since the cases are drawn alike on every processor.
namespace quorvel::extendedcases {

using ResultOf = std::function<Result(const Case&)>;

void writeVectors(std::ostream& out, std::uint64_t seed, std::uint64_t casesPerOperation,
                  const ResultOf& resultOf);

struct VectorCheck {
  std::uint64_t cases = 0;
  std::vector<std::string> disagreements;  // at most a few, described
  std::uint64_t disagreementCount = 0;
};

// Checks `resultOf` against the stored results; a file that cannot be read as
// vectors throws std::runtime_error.
VectorCheck checkVectors(std::istream& in, const ResultOf& resultOf);

}  // namespace quorvel::extendedcases
