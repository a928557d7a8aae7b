/*
 * Sends the colour questions, then collects replies through the keyboard, which is set to expect
 * answers just while the loop runs.
 */
#include "platform/terminal/colour_enquiry.h"

#include <string_view>

#include "platform/ansi/colour_answers.h"
#include "platform/ansi/escape_sequences.h"

namespace quorvel {

// The Linux console draws direct colours in its 16 and answers no read-back.
bool colourQuestionsWorthAsking(bool inputIsTerminal, bool outputIsTerminal, const char* term) {
  return inputIsTerminal && outputIsTerminal &&
         !(term && std::string_view(term).starts_with("linux"));
}

ColourMode askedColourMode(TerminalOutput& output, TerminalKeyboard& keyboard,
                           ColourMode otherwise) {
  if (!output.send(escape::colourQuestions)) return otherwise;
  const ConsoleClock::time_point asked = ConsoleClock::now();
  ColourAnswers answers;
  keyboard.expectAnswers(true);
  // Held answers are taken before either exit is checked, so those that came with the last wait,
  // or just before the input closed, still count.
  for (bool inputOpen = true;;) {
    while (const auto answer = keyboard.takeAnswer()) answers.take(*answer);
    if (answers.over() || !inputOpen) break;
    const bool answering = answers.begun() || keyboard.holdsAnswer();
    // Both waits count from the question, not from the latest answer: one begun at 150 ms has
    // until 1000 ms, not 1150.
    const ConsoleClock::time_point deadline =
        asked + (answering ? answeringTerminalWait : silentTerminalWait);
    if (ConsoleClock::now() >= deadline) break;
    inputOpen = keyboard.awaitAnswers(deadline);
  }
  keyboard.expectAnswers(false);
  return answers.directColour() ? ColourMode::trueColour : otherwise;
}

}  // namespace quorvel
