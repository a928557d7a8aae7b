#pragma once

namespace quorvel {

// Whether the terminal description (the compiled terminfo entry) of `term`
// says that an erase fills the cells with the background colour last set
// (back-colour-erase, "bce"). False when TERM is unset or names no entry that
// can be found and read: then nothing may rely on it.
bool erasesInBackgroundColour(const char* term);

}  // namespace quorvel
