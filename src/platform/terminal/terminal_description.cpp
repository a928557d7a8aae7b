#include "platform/terminal/terminal_description.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
// Compiled entries take a few KB; anything larger is no entry.
constexpr std::size_t largestEntry = 64 * 1024;

// Where the entries are looked for, in the order the terminfo library looks.
std::vector<std::string> searchedFolders() {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("TERMINFO")) folders.emplace_back(own);
  if (const char* home = std::getenv("HOME")) folders.push_back(std::string(home) + "/.terminfo");
  const std::vector<std::string> system = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};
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

// A regular file only: a folder, a FIFO or a device (TERM=. or a link to
// /dev/zero) must neither fail the start nor hang it nor fill the memory.
// Opening never blocks, and nothing read here throws.
std::optional<std::string> readAll(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::size_t>(status.st_size) > largestEntry)
    return std::nullopt;
  // As much as the file holds: a buffer of the largest size would stay in
  // every session's memory.
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t length = 0;
  while (length < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + length, bytes.size() - length);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    length += static_cast<std::size_t>(got);
  }
  bytes.resize(length);
  return bytes;
}

std::optional<std::string> contentsOf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes = readAll(fd);
  ::close(fd);
  return bytes;
}

// Entries are filed under their first letter, or under its code in hex.
std::optional<std::string> entryFor(std::string_view term) {
  static constexpr char hex[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term.front());
  const std::string byLetter = std::string(1, term.front()) + "/" + std::string(term);
  const std::string byCode =
      std::string{hex[first >> 4], hex[first & 15]} + "/" + std::string(term);
  for (const std::string& folder : searchedFolders())
    for (const std::string& name : {byLetter, byCode})
      if (auto entry = contentsOf(folder + "/" + name)) return entry;
  return std::nullopt;
}

int numberAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

bool entryErasesInBackgroundColour(std::string_view entry) {
  if (entry.size() < headerSize) return false;
  const int magic = numberAt(entry, 0);
  if (magic != legacyMagic && magic != wideNumbersMagic) return false;
  const auto namesSize = static_cast<std::size_t>(numberAt(entry, 2));
  const auto booleans = static_cast<std::size_t>(numberAt(entry, 4));
  const std::size_t at = headerSize + namesSize + bceIndex;
  return booleans > bceIndex && at < entry.size() && entry[at] == 1;
}

bool erasesInBackgroundColour(const char* term) {
  if (!term || !*term || std::string_view(term).find('/') != std::string_view::npos) return false;
  const std::optional<std::string> entry = entryFor(term);
  return entry && entryErasesInBackgroundColour(*entry);
}

}  // namespace quorvel
