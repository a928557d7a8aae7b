#pragma once

#include <string_view>

namespace quorvel {

// Whether the terminal description (the compiled terminfo entry) of `term`
// says that an erase fills the cells with the background colour last set
// (back-colour-erase, "bce"). False when TERM is unset or names no entry that
// can be found and read: then nothing may rely on it.
// Only a regular file of at most 64 KB is read as an entry; anything else
// there is no description.
bool erasesInBackgroundColour(const char* term);

// The same answer from the bytes of an entry file; false for bytes that are no entry.
bool entryErasesInBackgroundColour(std::string_view entry);

}  // namespace quorvel
