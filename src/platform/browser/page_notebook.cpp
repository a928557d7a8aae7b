#include "platform/browser/page_notebook.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, quorvel_notebook_is_empty, (), {
  return Module.page.notebookEmpty() ? 1 : 0;
});
EM_JS(void, quorvel_notebook_append, (const char* bytes, int length), {
  Module.page.notebookAppend(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

namespace quorvel {

// The page's text only ever grows by whole records.
FileEnd PageNotebookFile::end() const {
  return quorvel_notebook_is_empty() != 0 ? FileEnd::empty : FileEnd::lineEnded;
}

void PageNotebookFile::append(std::string_view bytes) {
  quorvel_notebook_append(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace quorvel
