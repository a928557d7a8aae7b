#pragma once

#include <string_view>

namespace quorvel {

// What the terminal's answers to escape::colourQuestions tell, taken in the
// order they came: whether it keeps direct (24-bit) colour, and when the
// answers are over.
class ColourAnswers {
 public:
  void take(std::string_view answer);

  // Some answer came: the terminal is there, however slow.
  bool begun() const { return begun_; }
  // The device attributes came, which terminals answer last.
  bool over() const { return over_; }
  bool directColour() const { return directColour_; }

 private:
  bool begun_ = false;
  bool over_ = false;
  bool directColour_ = false;
};

}  // namespace quorvel
