#include "platform/ansi/key_decoder.h"

#include <algorithm>

#include "console/character_codes.h"
#include "console/code_page_437.h"
#include "console/pc_keys.h"
#include "platform/ansi/answer_sequences.h"
#include "platform/ansi/key_sequences.h"
#include "platform/ansi/sequence_bytes.h"

namespace quorvel {

namespace {

using sequenceByte::deleteByte;
using sequenceByte::escapeByte;
using sequenceByte::within;

constexpr unsigned char lineFeed = 10;

unsigned char byteAt(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

Text codeKey(unsigned char code) {
  return Text(1, static_cast<char>(code));
}

Text characterKey(char32_t character) {
  const auto code = codeOfUnicode(character);
  return code ? codeKey(*code) : unknownKey();
}

bool isControlSequenceStart(char byte) {
  return byte == '[' || byte == 'O';
}

// The length of the CSI or SS3 sequence at the start of `bytes` (ESC and its
// introducer, parameters 0x30-0x3F, intermediates 0x20-0x2F, one final
// 0x40-0x7E), 0 while it is incomplete. A stray byte ends it early.
std::size_t controlSequenceLength(std::string_view bytes) {
  constexpr std::size_t linuxFunctionKeyLength = 4;  // ESC [ [ letter
  if (bytes[1] == '[' && bytes.size() > 2 && bytes[2] == '[')
    return bytes.size() >= linuxFunctionKeyLength ? linuxFunctionKeyLength : 0;
  const std::size_t i = sequenceByte::pastParameters(bytes, 2);
  if (i == bytes.size()) return 0;
  return sequenceByte::isFinal(byteAt(bytes, i)) ? i + 1 : i;
}

std::size_t longestSequence() {
  std::size_t longest = 0;
  for (const auto& [sequence, key] : keySequences()) longest = std::max(longest, sequence.size());
  return longest;
}

std::optional<Text> knownSequence(std::string_view bytes, std::size_t length) {
  const auto& table = keySequences();
  const auto found = table.find(std::string(bytes.substr(0, length)));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

bool startsKnownSequence(std::string_view bytes) {
  const auto& table = keySequences();
  const auto next = table.lower_bound(std::string(bytes));
  return next != table.end() && next->first.starts_with(bytes);
}

// The starts of an answer that are keys too: Escape, Alt+Shift+P, Alt+[.
bool startsAnswerOrKey(std::string_view bytes) {
  return bytes == "\x1b" || bytes == "\x1bP" || bytes == "\x1b[";
}

// The length of the UTF-8 character that the lead byte starts; 0 if it starts none.
std::size_t utf8Length(unsigned char lead) {
  if (within(lead, 0xC2, 0xDF)) return 2;
  if (within(lead, 0xE0, 0xEF)) return 3;
  if (within(lead, 0xF0, 0xF4)) return 4;
  return 0;
}

}  // namespace

KeyDecoder::KeyDecoder() : KeyDecoder(Options{}) {}

KeyDecoder::KeyDecoder(Options options) : options_(options) {}

// Taken in slices that fill what is held up to the cap, so that no decode
// looks at more than the cap.
void KeyDecoder::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    dropSequenceRest(bytes);
    dropAnswerRest(bytes);
    const std::string_view slice = bytes.substr(0, heldBytesCap - held_.size());
    held_ += slice;
    bytes.remove_prefix(slice.size());
    decode();
    if (held_.size() < heldBytesCap) continue;
    // An answer may be long (a terminal's own description); its start is
    // kept as the answer, and its rest goes as a string's or a sequence's.
    if (holdsAnswer()) {
      keepAnswer(held_);
      dropping_ = held_[1] == 'P' ? Dropping::answerRest : Dropping::sequenceRest;
    } else {
      keys_.push_back(unknownKey());
      dropping_ = Dropping::sequenceRest;
    }
    held_.clear();
  }
}

// The sequence's parameters and intermediates (0x20-0x3F) go, and its final
// byte (0x40-0x7E) with them; any other byte ends it early, as a stray byte
// does, and is a key of its own.
void KeyDecoder::dropSequenceRest(std::string_view& bytes) {
  while (dropping_ == Dropping::sequenceRest && !bytes.empty()) {
    const unsigned char next = byteAt(bytes, 0);
    if (!within(next, 0x20, 0x7E)) {
      dropping_ = Dropping::nothing;
      return;
    }
    bytes.remove_prefix(1);
    if (next >= 0x40) dropping_ = Dropping::nothing;
  }
}

// Up to ST, CAN or SUB, which go with it; an ESC that starts no ST is the
// start of what follows.
void KeyDecoder::dropAnswerRest(std::string_view& bytes) {
  while (dropping_ == Dropping::answerRest && !bytes.empty()) {
    const char next = bytes.front();
    if (answerRestAfterEscape_) {
      answerRestAfterEscape_ = false;
      dropping_ = Dropping::nothing;
      if (next == stringTerminatorFinal)
        bytes.remove_prefix(1);
      else
        held_ = std::string(1, stringTerminatorLead);
      return;
    }
    bytes.remove_prefix(1);
    if (next == stringTerminatorLead) answerRestAfterEscape_ = true;
    if (sequenceByte::cancels(next)) dropping_ = Dropping::nothing;
  }
}

bool KeyDecoder::holdsBegunAnswer() const {
  return dropping_ == Dropping::answerRest ||
         (!held_.empty() && held_[0] == escapeByte &&
          matchAnswer(held_).form == AnswerMatch::Form::incomplete);
}

bool KeyDecoder::holdsAnswer() const {
  return holdsBegunAnswer() || (answersExpected_ && startsAnswerOrKey(held_));
}

void KeyDecoder::timePassed() {
  const bool answer = holdsBegunAnswer();
  dropping_ = Dropping::nothing;
  answerRestAfterEscape_ = false;
  if (held_.empty()) return;
  if (!answer) keys_.push_back(expire(held_));
  held_.clear();
}

void KeyDecoder::keepAnswer(std::string answer) {
  if (answers_.size() == answersKept) answers_.pop_front();
  answers_.push_back(std::move(answer));
}

std::optional<std::string> KeyDecoder::takeAnswer() {
  if (answers_.empty()) return std::nullopt;
  std::string answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<Text> KeyDecoder::takeKey() {
  if (keys_.empty()) return std::nullopt;
  Text key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::decode() {
  while (!held_.empty()) {
    const Match next = match(held_);
    if (next.length == 0) return;
    if (next.key)
      keys_.push_back(*next.key);
    else
      keepAnswer(held_.substr(0, next.length));
    held_.erase(0, next.length);
  }
}

KeyDecoder::Match KeyDecoder::match(std::string_view bytes) const {
  return bytes[0] == escapeByte ? matchEscape(bytes) : matchCharacter(bytes);
}

KeyDecoder::Match KeyDecoder::matchCharacter(std::string_view bytes) const {
  const unsigned char lead = byteAt(bytes, 0);
  if (lead == 0) return {1, scanKey(pcKey::ctrlAt)};
  if (lead == deleteByte) return {1, codeKey(keyCode::backspace)};
  if (lead == lineFeed && options_.lineFeedIsEnter) return {1, codeKey(keyCode::enter)};
  if (lead < 0x80) return {1, codeKey(lead)};
  if (!options_.utf8) return {1, characterKey(lead)};
  const std::size_t length = utf8Length(lead);
  if (length == 0) return {1, unknownKey()};
  char32_t character = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return {};
    const unsigned char next = byteAt(bytes, i);
    if ((next & 0xC0) != 0x80) return {1, unknownKey()};
    character = (character << 6) | (next & 0x3F);
  }
  return {length, characterKey(character)};
}

KeyDecoder::Match KeyDecoder::matchEscape(std::string_view bytes) const {
  static const std::size_t longest = longestSequence();
  for (std::size_t length = 2; length <= std::min(bytes.size(), longest); ++length)
    if (auto key = knownSequence(bytes, length)) return {length, *key};
  // Escape typed just before an answer's ESC: the answer is no Alt key.
  if (answersExpected_ && bytes.size() > 1 && bytes[1] == escapeByte)
    return {1, codeKey(escapeByte)};
  if (bytes.size() == 1 || startsKnownSequence(bytes)) return {};
  const AnswerMatch answer = matchAnswer(bytes);
  if (answer.form == AnswerMatch::Form::complete) return {answer.length, std::nullopt};
  // ESC P waits too: it may begin an answer (DCS), or be Alt+Shift+P alone.
  if (answer.form == AnswerMatch::Form::incomplete || bytes == "\x1bP") return {};
  if (isControlSequenceStart(bytes[1])) return {controlSequenceLength(bytes), unknownKey()};
  // Alt with a cursor or function key, as rxvt sends it and every terminal
  // whose Meta sends escape (xterm's metaSendsEscape, macOS Terminal's Option
  // as Meta key): ESC, then the key's own sequence. One not in the table is
  // taken whole as one unknown key, not as Escape and a stray sequence.
  if (bytes[1] == escapeByte && bytes.size() > 2 && isControlSequenceStart(bytes[2])) {
    const std::size_t length = controlSequenceLength(bytes.substr(1));
    return {length == 0 ? 0 : length + 1, unknownKey()};
  }
  // Alt with a key: ESC and the key's character.
  const Match character = matchCharacter(bytes.substr(1));
  if (character.length == 0) return {};
  return {character.length + 1, altKey(byteAt(bytes, 1)).value_or(unknownKey())};
}

Text KeyDecoder::expire(std::string_view bytes) const {
  if (bytes.size() == 1 && bytes[0] == escapeByte) return codeKey(escapeByte);
  if (bytes.size() == 2 && bytes[0] == escapeByte)
    return altKey(byteAt(bytes, 1)).value_or(unknownKey());
  return unknownKey();
}

}  // namespace quorvel
