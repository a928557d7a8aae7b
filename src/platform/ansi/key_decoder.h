#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/text.h"

namespace quorvel {

// Turns the bytes a terminal sends into key texts, exactly one per key press.
// Pure: bytes in, keys out. A byte run that may still grow into a longer
// sequence (a lone ESC, a partial sequence or character) is held back until
// more bytes come or the caller reports that the wait for them is over.
// No key sequence is longer than a few dozen bytes: a run that reaches
// heldBytesCap unfinished is one unknown key at once, and what follows of it,
// up to its final byte, is dropped, as terminals drop an over-long sequence.
// Memory stays bounded and the work linear in the input.
class KeyDecoder {
 public:
  static constexpr std::size_t heldBytesCap = 64;

  struct Options {
    bool utf8 = true;              // the input character set; otherwise Latin-1
    bool lineFeedIsEnter = false;  // piped key scripts end their lines with 10
  };

  KeyDecoder();
  explicit KeyDecoder(Options options);

  void feed(std::string_view bytes);
  // No more bytes came in time: what is held back becomes one key, and an
  // over-long sequence being dropped is over.
  void timePassed();
  // Bytes are held back (or an over-long sequence is being dropped), waiting
  // for more or for timePassed.
  bool waitingForMore() const { return !held_.empty() || dropping_; }
  std::size_t heldBytes() const { return held_.size(); }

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
  // Drops the rest of an over-long sequence from the front of `bytes`.
  void dropSequenceRest(std::string_view& bytes);
  Match match(std::string_view bytes) const;
  Match matchCharacter(std::string_view bytes) const;
  Match matchEscape(std::string_view bytes) const;
  // The one key that all the held bytes make once no more are coming.
  Text expire(std::string_view bytes) const;

  Options options_;
  std::string held_;
  bool dropping_ = false;
  std::deque<Text> keys_;
};

}  // namespace quorvel
