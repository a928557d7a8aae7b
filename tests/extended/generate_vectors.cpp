// Writes the test vectors: the hardware's results for the stored cases.
// Usage: quorvel_generate_vectors FILE
#include <cstdio>
#include <fstream>

#include "native_extended.h"
#include "vector_file.h"

int main(int argc, char** argv) {
  using namespace quorvel::extendedcases;
  if (argc != 2) {
    std::fputs("usage: quorvel_generate_vectors FILE\n", stderr);
    return 2;
  }
  constexpr std::uint64_t seed = 2026;
  constexpr std::uint64_t casesPerOperation = 10'000;  // 11 operations: 110,000 cases
  std::ofstream out(argv[1]);
  writeVectors(out, seed, casesPerOperation, nativeResult);
  out.close();
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
