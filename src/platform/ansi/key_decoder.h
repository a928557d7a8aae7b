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
//
// What the terminal answers to a question (answer_sequences.h) is no key: it
// is taken whole, also when it comes in pieces or past the cap, and kept for
// takeAnswer (the latest few; older ones go once nobody takes them).
class KeyDecoder {
 public:
  static constexpr std::size_t heldBytesCap = 64;
  static constexpr std::size_t answersKept = 16;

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
  bool waitingForMore() const { return !held_.empty() || dropping_ != Dropping::nothing; }
  // Read by the tests alone, which hold the decoder to heldBytesCap: what
  // it holds is private, and only its size bounds the memory it takes.
  std::size_t heldBytes() const { return held_.size(); }
  // What waits is an answer begun: its rest may take longer than a key's,
  // and if it never comes, what came goes without a key. While answers are
  // expected, a start that they share with keys (ESC, ESC P, ESC [) waits
  // as long, but is the key it is if nothing follows.
  bool holdsAnswer() const;
  // Whether questions to the terminal are out, so that their answers may
  // come in pieces from the first byte on.
  void expectAnswers(bool expected) { answersExpected_ = expected; }

  bool hasKey() const { return !keys_.empty(); }
  std::optional<Text> takeKey();
  void discardKeys() { keys_.clear(); }

  // The oldest answer not taken yet, whole: from its ESC to its final byte.
  std::optional<std::string> takeAnswer();

 private:
  // One decoded key (none for an answer) and the bytes it took; no bytes
  // when more are needed.
  struct Match {
    std::size_t length = 0;
    std::optional<Text> key;
  };
  // The rest of what the cap cut short: a sequence (up to its final byte) or
  // an answer's string (up to its end).
  enum class Dropping { nothing, sequenceRest, answerRest };

  void decode();
  // Drops the rest of an over-long sequence from the front of `bytes`.
  void dropSequenceRest(std::string_view& bytes);
  void dropAnswerRest(std::string_view& bytes);
  void keepAnswer(std::string answer);
  bool holdsBegunAnswer() const;
  Match match(std::string_view bytes) const;
  Match matchCharacter(std::string_view bytes) const;
  Match matchEscape(std::string_view bytes) const;
  // The one key that all the held bytes make once no more are coming.
  Text expire(std::string_view bytes) const;

  Options options_;
  std::string held_;
  Dropping dropping_ = Dropping::nothing;
  bool answerRestAfterEscape_ = false;
  bool answersExpected_ = false;
  std::deque<Text> keys_;
  std::deque<std::string> answers_;
};

}  // namespace quorvel
