#pragma once

namespace quorvel {

// Thrown by the console when the run is to end without a report: a break
// request acted on, or the end of the key input (the screen is kept), or the
// quit key where a platform takes keys away from the program (as the quit path).
// Caught only at program entry, which runs the end steps.
struct EndRequested {
  enum class Cause { breakRequest, endOfInput, quit } cause;
};

}  // namespace quorvel
