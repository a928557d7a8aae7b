#include "platform/ansi/colour_answers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/ansi/answer_sequences.h"

namespace quorvel {

namespace {

constexpr std::string_view stringEnd = "\x1b\\";

// The text of a DCS answer that starts with `lead` and ends with ST.
std::optional<std::string_view> stringAnswer(std::string_view answer, std::string_view lead) {
  if (!answer.starts_with(lead) || !answer.ends_with(stringEnd)) return std::nullopt;
  return answer.substr(lead.size(), answer.size() - lead.size() - stringEnd.size());
}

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

// DECRQSS for SGR (status, '$ r', the rendition, 'm'). The question set the
// background to 1, 2, 3, which no palette holds: a terminal that keeps direct
// colour reads it back as 48:2 with those three, written with or without a
// colour space (48:2::1:2:3 in xterm, 48:2:1:2:3 in kitty). One that keeps
// the nearest palette colour reads back 48;5;16 or no colour at all (mlterm).
bool readsBackDirectColour(std::string_view answer) {
  const auto text = stringAnswer(answer, "\x1bP");
  if (!text || text->size() < 4 || text->substr(1, 2) != "$r" || !text->ends_with('m')) return false;
  const std::vector<std::string_view> parameters = sgrParameters(text->substr(3, text->size() - 4));
  static constexpr std::array<std::string_view, 3> asked = {"1", "2", "3"};
  for (std::size_t i = 0; i + 1 < parameters.size(); ++i) {
    if (parameters[i] != "48" || parameters[i + 1] != "2") continue;
    for (std::size_t skipped = 0; skipped <= 1; ++skipped) {
      const std::size_t first = i + 2 + skipped;
      if (first + asked.size() <= parameters.size() &&
          std::equal(asked.begin(), asked.end(), parameters.begin() + static_cast<long>(first)))
        return true;
    }
  }
  return false;
}

// XTGETTCAP: "1 + r", the name asked in hex, then '=' and a value if it has one.
bool hasDirectColourCapability(std::string_view answer) {
  const auto text = stringAnswer(answer, "\x1bP1+r");
  if (!text) return false;
  const std::string_view name = text->substr(0, text->find('='));
  // "RGB" (terminfo's own) and "Tc" (the older name that tmux made common).
  return name == "524742" || name == "5463";
}

}  // namespace

void ColourAnswers::take(std::string_view answer) {
  begun_ = true;
  if (isDeviceAttributes(answer)) over_ = true;
  if (readsBackDirectColour(answer) || hasDirectColourCapability(answer)) directColour_ = true;
}

}  // namespace quorvel
