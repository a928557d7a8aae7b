#include "screen/terminal/terminal_description.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

namespace {

// The compiled format (term(5)): a header of six little-endian 16-bit
// numbers (magic, names size, boolean count, ...), the names, then one byte
// per boolean in the standard order, in which "bce" is number 28.
constexpr int legacyMagic = 0432;
constexpr int wideNumbersMagic = 01036;
constexpr std::size_t headerSize = 12;
constexpr std::size_t bceIndex = 28;

// Where the entries are looked for, in the order the terminfo library looks.
std::vector<std::string> searchedFolders() {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("TERMINFO")) folders.emplace_back(own);
  if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo",
                                           "/usr/share/terminfo"};
  if (const char* dirs = std::getenv("TERMINFO_DIRS")) {
    std::string_view rest = dirs;
    while (true) {
      const std::size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      if (folder.empty())
        folders.insert(folders.end(), system.begin(), system.end());
      else
        folders.emplace_back(folder);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  folders.insert(folders.end(), system.begin(), system.end());
  return folders;
}

std::optional<std::string> contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Entries are filed under their first letter, or under its code in hex.
std::optional<std::string> entryFor(std::string_view term) {
  static constexpr char hex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term.front());
  const std::string byLetter = std::string(1, term.front()) + "/" + std::string(term);
  const std::string byCode = std::string{hex[first >> 4], hex[first & 15]} + "/" + std::string(term);
  for (const std::string& folder : searchedFolders())
    for (const std::string& name : {byLetter, byCode})
      if (auto entry = contentsOf(folder + "/" + name)) return entry;
  return std::nullopt;
}

int numberAt(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

bool erasesInBackgroundColour(const char* term) {
  if (!term || !*term || std::string_view(term).find('/') != std::string_view::npos) return false;
  const std::optional<std::string> entry = entryFor(term);
  if (!entry || entry->size() < headerSize) return false;
  const int magic = numberAt(*entry, 0);
  if (magic != legacyMagic && magic != wideNumbersMagic) return false;
  const auto namesSize = static_cast<std::size_t>(numberAt(*entry, 2));
  const auto booleans = static_cast<std::size_t>(numberAt(*entry, 4));
  const std::size_t at = headerSize + namesSize + bceIndex;
  return booleans > bceIndex && at < entry->size() && (*entry)[at] == 1;
}

}  // namespace quorvel
