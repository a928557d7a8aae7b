#pragma once

#include <exception>

namespace quorvel {

// Thrown when the run is to end without a report: a break request acted on,
// or the end of the key input (the screen is kept), or the quit key, typed at
// an entry or where a platform takes keys away from the program (the screen is
// cleared). Caught only at program entry, which runs the end steps; what()
// says which end it was wherever one escapes (a test that calls less than the
// whole program).
struct EndRequested : std::exception {
  enum class Cause { breakRequest, endOfInput, quit };
  explicit EndRequested(Cause endCause) : cause(endCause) {}
  const char* what() const noexcept override {
    switch (cause) {
      case Cause::breakRequest:
        return "the run was ended by a break request";
      case Cause::endOfInput:
        return "the run was ended by the end of the key input";
      case Cause::quit:
        return "the run was ended by the quit key";
    }
    return "the run was ended";
  }

  Cause cause;
};

}  // namespace quorvel
