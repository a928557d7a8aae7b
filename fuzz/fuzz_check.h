#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorvel::fuzz {

// A broken invariant: say which, then abort, so that libFuzzer keeps the input.
inline void check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace quorvel::fuzz
