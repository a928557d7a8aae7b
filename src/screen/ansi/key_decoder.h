#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screen/text.h"

namespace quorvel {

// Turns the bytes a terminal sends into key texts, exactly one per key press.
// Pure: bytes in, keys out. A byte run that may still grow into a longer
// sequence (a lone ESC, a partial sequence or character) is held back until
// more bytes come or the caller reports that the wait for them is over.
class KeyDecoder {
 public:
  struct Options {
    bool utf8 = true;              // the input character set; otherwise Latin-1
    bool lineFeedIsEnter = false;  // piped key scripts end their lines with 10
  };

  KeyDecoder();
  explicit KeyDecoder(Options options);

  void feed(std::string_view bytes);
  // No more bytes came in time: what is held back becomes one key.
  void timePassed();
  // Bytes are held back, waiting for more or for timePassed.
  bool waitingForMore() const { return !held_.empty(); }

  bool hasKey() const { return !keys_.empty(); }
  std::optional<Text> takeKey();
  void discardKeys() { keys_.clear(); }

 private:
  // One decoded key and the bytes it took; no bytes when more are needed.
  struct Match {
    std::size_t length = 0;
    Text key;
  };

  void decode();
  Match match(std::string_view bytes) const;
  Match matchCharacter(std::string_view bytes) const;
  Match matchEscape(std::string_view bytes) const;
  // The one key that all the held bytes make once no more are coming.
  Text expire(std::string_view bytes) const;

  Options options_;
  std::string held_;
  std::deque<Text> keys_;
};

}  // namespace quorvel
