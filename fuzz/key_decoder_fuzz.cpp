// Arbitrary terminal input, the first byte choosing the decoder's options
// (bit 0: Latin-1 input, bit 1: a line feed is Enter), cut into reads in three
// ways: all at once, byte by byte, and in runs whose lengths the bytes choose.
// However it is cut, the keys are the same; each is a key text the program
// knows and takes at least one byte; when the wait for more is over, nothing
// is held back. With a time-out after every read the keys may differ, but the
// other rules still hold.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "console/pc_keys.h"
#include "fuzz_check.h"
#include "platform/ansi/key_decoder.h"
#include "platform/ansi/key_sequences.h"

namespace quorvel {
namespace {

using fuzz::check;

// Every key text with a scan code that the decoder can give.
std::set<Text> scanKeyTexts() {
  std::set<Text> texts{unknownKey(), scanKey(pcKey::ctrlAt)};
  for (const auto& [sequence, key] : keySequences()) texts.insert(key);
  for (int byte = 0; byte < 256; ++byte) {
    if (auto key = altKey(static_cast<unsigned char>(byte))) texts.insert(*key);
  }
  return texts;
}

bool knownKeyText(const Text& key) {
  static const std::set<Text> scanKeys = scanKeyTexts();
  return (key.size() == 1 && key[0] != '\0') || scanKeys.contains(key);
}

std::size_t runLength(std::string_view bytes, std::size_t at) {
  constexpr unsigned longestRun = 8;
  return 1 + static_cast<unsigned char>(bytes[at]) % longestRun;
}

enum class Cut { whole, byteByByte, runs };

std::vector<Text> decode(KeyDecoder::Options options, std::string_view bytes, Cut cut,
                         bool timeOutAfterEachRead) {
  KeyDecoder decoder(options);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = cut == Cut::whole        ? bytes.size()
                               : cut == Cut::byteByByte ? 1
                                                        : runLength(bytes, at);
    decoder.feed(bytes.substr(at, length));
    if (timeOutAfterEachRead) decoder.timePassed();
    at += length;
  }
  decoder.timePassed();
  check(!decoder.waitingForMore(), "nothing is held back once the wait is over");
  std::vector<Text> keys;
  while (auto key = decoder.takeKey()) {
    check(knownKeyText(*key), "every key is a key text the program knows");
    keys.push_back(*key);
  }
  check(keys.size() <= bytes.size(), "every key takes at least one byte");
  return keys;
}

}  // namespace
}  // namespace quorvel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvel;
  if (size == 0) return 0;
  const KeyDecoder::Options options{.utf8 = (data[0] & 1) == 0,
                                    .lineFeedIsEnter = (data[0] & 2) != 0};
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<Text> whole = decode(options, bytes, Cut::whole, false);
  fuzz::check(decode(options, bytes, Cut::byteByByte, false) == whole,
              "the keys do not depend on how the bytes are cut into reads (byte by byte)");
  fuzz::check(decode(options, bytes, Cut::runs, false) == whole,
              "the keys do not depend on how the bytes are cut into reads (runs)");
  decode(options, bytes, Cut::runs, true);
  return 0;
}
