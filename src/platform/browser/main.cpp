// The browser edition's wiring: the same program on the page's terminal view,
// with the page's notebook beside it.
#include <string_view>

#include "app/program.h"
#include "platform/browser/browser_session.h"
#include "platform/browser/page_bridge.h"
#include "platform/browser/page_notebook.h"

namespace {

// No session is open to show it: the line goes to the view as it is, and the
// page hears that the run is over.
void sayOnThePage(std::string_view line) {
  quorvel::page::write(line);
  quorvel::page::ended();
}

}  // namespace

int main() {
  // Kept in the point form; the page offers the comma form when it hands the file out.
  quorvel::PageNotebookFile file;
  quorvel::Notebook notebook(file, quorvel::pointCsv);
  return quorvel::runProgramOn<quorvel::BrowserSession>(sayOnThePage, &notebook);
}
