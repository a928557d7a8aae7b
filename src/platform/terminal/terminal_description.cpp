#include "platform/terminal/terminal_description.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

namespace {

// The compiled format (term(5)): a header of six little-endian 16-bit
// numbers (magic, names size, boolean, number and string counts, string
// table size), the names, one byte per boolean in the standard order, in
// which "bce" is number 28, an even offset, the numbers (16-bit, or 32-bit
// after the wide magic), in which "colors" is number 13, the strings'
// offsets, the string table. Then, at an even offset, the extended part: a
// header of five numbers (boolean, number and string counts, item count,
// table size), the booleans, an even offset, the numbers, the strings' and
// then the names' offsets, and a table whose last strings are the names,
// the booleans' first.
constexpr int legacyMagic = 0432;
constexpr int wideNumbersMagic = 01036;
constexpr std::size_t headerSize = 12;
constexpr std::size_t extendedHeaderSize = 10;
constexpr std::size_t bceIndex = 28;
constexpr std::size_t coloursIndex = 13;
constexpr std::string_view directColourName = "RGB";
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

std::size_t sizeAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::size_t>(numberAt(bytes, at));
}

std::size_t even(std::size_t offset) {
  return offset + (offset & 1);
}

// A number of `width` bytes, negative when absent or cancelled.
long signedNumberAt(std::string_view bytes, std::size_t at, std::size_t width) {
  if (width == 2) return static_cast<std::int16_t>(numberAt(bytes, at));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(numberAt(bytes, at)) |
                                   static_cast<std::uint32_t>(numberAt(bytes, at + 2)) << 16);
}

// Whether the extended part, at `at`, has the boolean `name` set.
bool hasExtendedFlag(std::string_view entry, std::size_t at, std::size_t width,
                     std::string_view name) {
  if (at + extendedHeaderSize > entry.size()) return false;
  const std::size_t booleans = sizeAt(entry, at), numbers = sizeAt(entry, at + 2),
                    strings = sizeAt(entry, at + 4), tableSize = sizeAt(entry, at + 8);
  const std::size_t names = booleans + numbers + strings;
  const std::size_t flags = at + extendedHeaderSize;
  const std::size_t table = even(flags + booleans) + numbers * width + (strings + names) * 2;
  if (table + tableSize > entry.size()) return false;
  // The table's strings, split at their ends; the last ones are the names.
  std::vector<std::string_view> texts;
  std::string_view rest = entry.substr(table, tableSize);
  for (std::size_t end; (end = rest.find('\0')) != std::string_view::npos;
       rest.remove_prefix(end + 1))
    texts.push_back(rest.substr(0, end));
  if (texts.size() < names) return false;
  for (std::size_t i = 0; i < booleans; ++i)
    if (texts[texts.size() - names + i] == name) return entry[flags + i] == 1;
  return false;
}

}  // namespace

TerminalDescription entryDescription(std::string_view entry) {
  TerminalDescription description;
  if (entry.size() < headerSize) return description;
  const int magic = numberAt(entry, 0);
  if (magic != legacyMagic && magic != wideNumbersMagic) return description;
  const std::size_t width = magic == wideNumbersMagic ? 4 : 2;
  const std::size_t namesSize = sizeAt(entry, 2), booleans = sizeAt(entry, 4),
                    numbers = sizeAt(entry, 6), strings = sizeAt(entry, 8),
                    tableSize = sizeAt(entry, 10);
  const std::size_t flags = headerSize + namesSize;
  description.erasesInBackgroundColour =
      booleans > bceIndex && flags + bceIndex < entry.size() && entry[flags + bceIndex] == 1;
  const std::size_t numbersAt = even(flags + booleans);
  const std::size_t coloursAt = numbersAt + coloursIndex * width;
  if (numbers > coloursIndex && coloursAt + width <= entry.size()) {
    const long colours = signedNumberAt(entry, coloursAt, width);
    if (colours > 0) description.colours = colours;
  }
  const std::size_t extended = even(numbersAt + numbers * width + strings * 2 + tableSize);
  description.directColour = hasExtendedFlag(entry, extended, width, directColourName);
  return description;
}

TerminalDescription describedTerminal(const char* term) {
  if (!term || !*term || std::string_view(term).find('/') != std::string_view::npos) return {};
  const std::optional<std::string> entry = entryFor(term);
  return entry ? entryDescription(*entry) : TerminalDescription{};
}

}  // namespace quorvel
