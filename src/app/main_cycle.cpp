#include "app/main_cycle.h"

#include "app/editing_pass.h"
#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/main_frame.h"
#include "pictures/title_screen.h"
#include "pictures/values_display.h"

namespace quorvel {
namespace {

// A failed computation is noted before its report reaches the screen; the
// run then ends as without a notebook.
void computeNoted(const ParameterSet& parameters, CirculationState& state, Notebook* notebook) {
  try {
    computeEquilibrium(parameters, state);
  } catch (const RunTimeError& error) {
    if (notebook) notebook->recordFailed(parameters, error);
    throw;
  }
}

}  // namespace

void runMainCycle(TextConsole& console, EntryText& entry, Notebook* notebook) {
  ParameterSet parameters;
  CirculationState state;
  // The fixed texts are constants: there is nothing to set up between the
  // console and the title screen.
  showTitle(console);
  waitForKey(console);
  drawFrame(console);
  setDefaults(parameters);
  showParameters(console, parameters);
  for (;;) {
    computeNoted(parameters, state, notebook);
    showParameters(console, parameters);
    showVariables(console, state);
    // Written before the pass waits for its first key, when the screen shows it.
    if (notebook) notebook->recordShown(parameters, state);
    editParameters(console, entry, parameters);
  }
}

}  // namespace quorvel
