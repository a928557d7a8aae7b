#include "platform/terminal/terminal_session.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/ansi/escape_sequences.h"
#include "platform/terminal/colour_enquiry.h"
#include "platform/terminal/terminal_description.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/terminal_environment.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_speaker.h"
#include "platform/terminal/terminal_state.h"
#include "platform/terminal/terminal_window.h"

namespace quorvel {

namespace {

constexpr int inputFd = STDIN_FILENO;
constexpr int outputFd = STDOUT_FILENO;

// The output's window decides the fit; output that is no terminal fits.
std::optional<WindowSize> outputWindow() {
  return windowSizeOf(outputFd);
}

// The environment's word where it has one; else the terminal's answers,
// with TERM's colours where they say nothing. An entry that has direct
// colour leaves nothing to ask.
ColourMode chosenColourMode(TerminalOutput& output, TerminalKeyboard& keyboard,
                            const TerminalDescription& description) {
  const char* term = std::getenv("TERM");
  const ColourMode ofTerm = colourModeOfTerm(term, description);
  if (const auto settled = settledColourModeFromEnvironment(ofTerm)) return *settled;
  if (ofTerm == ColourMode::trueColour ||
      !colourQuestionsWorthAsking(terminalState::inputIsTerminal(), ::isatty(outputFd) == 1, term))
    return ofTerm;
  return askedColourMode(output, keyboard, ofTerm);
}

}  // namespace

// The keyboard comes before the display, which needs the colours that the
// terminal's answers tell; it reaches the display and the speaker only once
// keys are taken.
struct TerminalSession::Parts {
  Parts(GlyphSet glyphs, const TerminalDescription& description)
      : keyboard({inputFd, terminalState::wakeFd(), [this] { display.serviceSignals(); },
                  terminalState::breakRequested, terminalState::clearBreak,
                  [this] { return display.noticeShown(); }, [this] { speaker.ring(); },
                  terminalState::typedInLineMode()},
                 {glyphs == GlyphSet::utf8, !terminalState::inputIsTerminal()}),
        display(output,
                FrameWriter(chosenColourMode(output, keyboard, description), glyphs,
                            description.erasesInBackgroundColour),
                outputWindow) {}

  TerminalOutput output{outputFd};
  TerminalKeyboard keyboard;
  TerminalDisplay display;
  TerminalSpeaker speaker{output};
};

TerminalSession::TerminalSession() {
  const GlyphSet glyphs = glyphSetFromLocale();
  const TerminalDescription description = describedTerminal(std::getenv("TERM"));
  terminalState::takeOver(inputFd, outputFd);
  parts_ = std::make_unique<Parts>(glyphs, description);
  terminalState::watchOutput(parts_->output);
  if (const auto found = growWindowForPicture(parts_->output, outputFd, terminalState::wakeFd()))
    terminalState::giveBackWindowAtEnd(*found);
}

// A setting that was ignored is said once the terminal is given back, where
// the picture no longer covers it.
TerminalSession::~TerminalSession() {
  if (!parts_->display.restored()) terminalState::restoreAtOnce();
  if (const auto ignored = ignoredColourSetting(std::getenv("QUORVEL_COLORS")))
    writeWithinBound(STDERR_FILENO, ignored->data(), ignored->size());
}

ConsolePorts TerminalSession::ports() {
  return {parts_->display, parts_->keyboard, parts_->speaker};
}

}  // namespace quorvel
