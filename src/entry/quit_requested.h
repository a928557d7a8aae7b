#pragma once

namespace quorvel {

// Thrown when `*` is typed during an entry: the quit path. Caught only at
// program entry, which clears the screen and runs the end steps.
struct QuitRequested {};

}  // namespace quorvel
