// The browser edition's wiring: the same program on the page's terminal view.
#include <string_view>

#include "app/program.h"
#include "platform/browser/browser_session.h"
#include "platform/browser/page_bridge.h"

namespace {

// No session is open to show it: the line goes to the view as it is, and the
// page hears that the run is over.
void sayOnThePage(std::string_view line) {
  quorvel::page::write(line);
  quorvel::page::ended();
}

}  // namespace

int main() {
  return quorvel::runProgramOn<quorvel::BrowserSession>(sayOnThePage);
}
