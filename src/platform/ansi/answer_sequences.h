#pragma once

#include <cstddef>
#include <string_view>

#include "platform/ansi/sequence_bytes.h"

namespace quorvel {

// What a terminal sends back when asked, rather than for a key:
//   CSI ? … c, CSI > … c   device attributes (any CSI with a private marker
//                          < = > ? first, which no key sends);
//   CSI … R, CSI … n, CSI … t
//                          cursor position, status and window reports (a key
//                          that ends so, such as Ctrl+F3's CSI 1 ; 5 R, is
//                          looked up as a key first);
//   DCS … ST               ESC P, parameters or intermediates, a final byte,
//                          a string, then ESC \ (DECRQSS, XTGETTCAP).
struct AnswerMatch {
  enum class Form {
    none,        // no answer: a key, or the start of one
    incomplete,  // an answer has begun and waits for its rest
    complete,    // an answer of `length` bytes
  } form = Form::none;
  std::size_t length = 0;
};

// The answer at the start of `bytes`, which start with ESC. A string cut by
// CAN or SUB ends there; one cut by an ESC that starts no ST ends before it.
AnswerMatch matchAnswer(std::string_view bytes);

// Whether a complete answer is the primary device attributes (CSI ? … c):
// every terminal answers that question, and answers in turn, so that it is
// the last answer to the questions asked before it.
bool isDeviceAttributes(std::string_view answer);

// An answer-string's end: ST (ESC \), or CAN or SUB (sequenceByte::cancels).
inline constexpr char stringTerminatorLead = sequenceByte::escapeByte;
inline constexpr char stringTerminatorFinal = '\\';

}  // namespace quorvel
