// The bytes of a terminal description file, read as the program reads them:
// whatever they are, reading them throws nothing and reads nothing past
// them (the sanitizer sees to that), and the answer read from a file equals
// the answer read from its bytes. The same bytes also make a valid entry
// (byte 0: the magic, byte 1: the count of booleans, byte 2: the bce flag,
// the rest: the names), whose bce answer is its flag.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/terminal/terminal_description.h"

namespace quorvel {
namespace {

using fuzz::check;

constexpr std::size_t bceIndex = 28;

std::string littleEndian(int number) {
  return {static_cast<char>(number & 0xFF), static_cast<char>(number >> 8)};
}

std::string validEntry(bool wideNumbers, std::size_t booleans, bool bce, std::string_view typed) {
  std::string names(typed);
  std::erase(names, '\0');
  std::string entry;
  for (const int number : {wideNumbers ? 01036 : 0432, static_cast<int>(names.size() + 1),
                           static_cast<int>(booleans), 0, 0, 0})
    entry += littleEndian(number);
  entry += names + '\0';
  for (std::size_t i = 0; i < booleans; ++i) entry += static_cast<char>(i == bceIndex && bce);
  return entry;
}

// The folder that TERMINFO names for the whole run; the entry is filed under q.
const std::filesystem::path& entryFile() {
  static const std::filesystem::path file = [] {
    const auto root = std::filesystem::temp_directory_path() /
                      ("quorvel-fuzz-terminfo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "q");
    ::setenv("TERMINFO", root.c_str(), 1);
    return root / "q" / "qv-fuzz";
  }();
  return file;
}

TerminalDescription answerFromFile(std::string_view bytes) {
  std::ofstream(entryFile(), std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return describedTerminal("qv-fuzz");
}

}  // namespace
}  // namespace quorvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TerminalDescription answer = entryDescription(bytes);
  check(answerFromFile(bytes) == answer, "a file's answer is its bytes' answer");
  if (size < 3) return 0;
  const auto booleans = static_cast<std::size_t>(data[1]);
  const bool bce = (data[2] & 1) != 0;
  const std::string entry = validEntry((data[0] & 1) != 0, booleans, bce, bytes.substr(3));
  check(entryDescription(entry).erasesInBackgroundColour == (bce && booleans > bceIndex),
        "a valid entry's answer is its bce flag");
  return 0;
}
