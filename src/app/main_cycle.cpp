#include "app/main_cycle.h"

#include "app/editing_pass.h"
#include "model/circulation.h"
#include "model/parameter_set.h"
#include "pictures/main_frame.h"
#include "pictures/title_screen.h"
#include "pictures/values_display.h"

namespace quorvel {

void runMainCycle(TextConsole& console, EntryText& entry) {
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
    computeEquilibrium(parameters, state);
    showParameters(console, parameters);
    showVariables(console, state);
    editParameters(console, entry, parameters);
  }
}

}  // namespace quorvel
