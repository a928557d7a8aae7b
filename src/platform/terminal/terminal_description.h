#pragma once

#include <optional>
#include <string_view>

namespace quorvel {

// What the terminal description (the compiled terminfo entry) of a TERM says.
// All unsaid when TERM is unset or names no entry that can be found and
// read: then nothing may rely on it.
struct TerminalDescription {
  // An erase fills the cells with the background colour last set
  // (back-colour-erase, "bce").
  bool erasesInBackgroundColour = false;
  // The colours it has ("colors"), where it says.
  std::optional<long> colours;
  // It takes direct (24-bit) colours: the extended flag "RGB".
  bool directColour = false;
  friend bool operator==(const TerminalDescription&, const TerminalDescription&) = default;
};

// Only a regular file of at most 64 KB is read as an entry; anything else
// there is no description.
TerminalDescription describedTerminal(const char* term);

// The same from the bytes of an entry file; all unsaid for bytes that are no entry.
TerminalDescription entryDescription(std::string_view entry);

}  // namespace quorvel
