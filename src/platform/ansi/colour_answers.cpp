#include "platform/ansi/colour_answers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/ansi/answer_sequences.h"

namespace quorvel {

namespace {

// SGR parameters, split at ';' and at the ':' of subparameters alike.
std::vector<std::string_view> sgrParameters(std::string_view text) {
  std::vector<std::string_view> parameters;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ';' && text[i] != ':') continue;
    parameters.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parameters;
}

// Whether 48 2, then the three asked (after a colour space, or none), stand
// somewhere in the parameters.
bool holdsAskedColour(const std::vector<std::string_view>& parameters) {
  static constexpr std::array<std::string_view, 3> asked = {"1", "2", "3"};
  for (std::size_t i = 0; i + 1 < parameters.size(); ++i) {
    if (parameters[i] != "48" || parameters[i + 1] != "2") continue;
    for (std::size_t first = i + 2; first <= i + 3; ++first)
      if (first + asked.size() <= parameters.size() &&
          std::equal(asked.begin(), asked.end(), parameters.begin() + static_cast<long>(first)))
        return true;
  }
  return false;
}

// DECRQSS for SGR: ESC P, a status, "$ r", the rendition, "m", ST. The
// question set the background to 1, 2, 3, which no palette holds: a terminal
// that keeps direct colour reads it back as 48:2 with those three, with or
// without a colour space (48:2::1:2:3 in xterm, 48:2:1:2:3 in kitty). One
// that keeps the nearest palette colour reads back 48;5;16, or no colour at
// all (mlterm).
bool readsBackDirectColour(std::string_view answer) {
  constexpr std::string_view lead = "\x1bP", end = "m\x1b\\";
  if (!answer.starts_with(lead) || !answer.ends_with(end)) return false;
  const std::string_view text =
      answer.substr(lead.size(), answer.size() - lead.size() - end.size());
  if (text.size() < 3 || text.substr(1, 2) != "$r") return false;
  return holdsAskedColour(sgrParameters(text.substr(3)));
}

}  // namespace

void ColourAnswers::take(std::string_view answer) {
  begun_ = true;
  if (isDeviceAttributes(answer)) over_ = true;
  if (readsBackDirectColour(answer)) directColour_ = true;
}

}  // namespace quorvel
