#pragma once

namespace quorvel {

// Thrown by the console when the run is to end without a report and without
// clearing the screen: a break request acted on, or the end of the key input.
// Caught only at program entry, which runs the end steps.
struct EndRequested {
  enum class Cause { breakRequest, endOfInput } cause;
};

}  // namespace quorvel
