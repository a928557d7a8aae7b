#pragma once

namespace quorvel {

// Thrown when the run is to end without a report: a break request acted on,
// or the end of the key input (the screen is kept), or the quit key, typed at
// an entry or where a platform takes keys away from the program (the screen is
// cleared). Caught only at program entry, which runs the end steps.
struct EndRequested {
  enum class Cause { breakRequest, endOfInput, quit } cause;
};

}  // namespace quorvel
