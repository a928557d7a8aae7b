/*
 * Decides whether input that starts with ESC is a terminal's answer, and how many bytes it takes.
 * matchAnswer picks the matcher by the second byte, and each matcher skips the parameters from
 * index 2 and judges the byte it stops at. No state is kept, so an incomplete answer is matched
 * afresh from its ESC when more bytes are there.
 */
#include "platform/ansi/answer_sequences.h"

#include "platform/ansi/sequence_bytes.h"

namespace quorvel {

namespace {

using Form = AnswerMatch::Form;

using sequenceByte::isFinal;
using sequenceByte::isIntermediate;
using sequenceByte::isParameter;
using sequenceByte::pastParameters;

bool isPrivateMarker(char byte) {
  return sequenceByte::within(static_cast<unsigned char>(byte), 0x3C, 0x3F);
}

AnswerMatch matchControlAnswer(std::string_view bytes) {
  constexpr std::string_view reportFinals = "Rnt";
  const bool privateMarker = bytes.size() > 2 && isPrivateMarker(bytes[2]);
  const std::size_t end = pastParameters(bytes, 2);
  // Without a private marker an unfinished CSI may still become a key, so it is not claimed as an
  // answer yet.
  if (end == bytes.size()) return {privateMarker ? Form::incomplete : Form::none, 0};
  const bool answer = isFinal(bytes[end]) &&
                      (privateMarker || reportFinals.find(bytes[end]) != std::string_view::npos);
  // ESC [ 5 ; 1 0 R stops at index 6, the R, so its length is 7.
  return answer ? AnswerMatch{Form::complete, end + 1} : AnswerMatch{};
}

// ESC P alone is also Alt+Shift+P: it is an answer only once a parameter or
// intermediate follows.
AnswerMatch matchStringAnswer(std::string_view bytes) {
  if (bytes.size() > 2 && !isParameter(bytes[2]) && !isIntermediate(bytes[2])) return {};
  const std::size_t end = pastParameters(bytes, 2);
  if (end == bytes.size()) return {bytes.size() > 2 ? Form::incomplete : Form::none, 0};
  if (!isFinal(bytes[end])) return {};
  for (std::size_t i = end + 1; i < bytes.size(); ++i) {
    if (sequenceByte::cancels(bytes[i])) return {Form::complete, i + 1};
    if (bytes[i] != stringTerminatorLead) continue;
    // An ESC at the very end may be the first half of ST: the answer stays incomplete until the
    // next byte tells.
    if (i + 1 == bytes.size()) break;
    return {Form::complete, bytes[i + 1] == stringTerminatorFinal ? i + 2 : i};
  }
  return {Form::incomplete, 0};
}

}  // namespace

AnswerMatch matchAnswer(std::string_view bytes) {
  if (bytes.size() < 2) return {};
  if (bytes[1] == '[') return matchControlAnswer(bytes);
  if (bytes[1] == 'P') return matchStringAnswer(bytes);
  return {};
}

// The '?' matters: CSI > … c also ends in 'c' but is a different answer.
bool isDeviceAttributes(std::string_view answer) {
  return answer.starts_with("\x1b[?") && answer.ends_with('c');
}

}  // namespace quorvel
