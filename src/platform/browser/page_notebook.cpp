#include "platform/browser/page_notebook.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, quorvel_notebook_append, (const char* bytes, int length), {
  Module.page.notebookAppend(HEAPU8.slice(bytes, bytes + length));
});
// clang-format on

namespace quorvel {

// The page keeps records alone, in pieces that several pages may add to at
// once, and heads them itself wherever it makes a file of them.
FileEnd PageNotebookFile::end() const {
  return FileEnd::lineEnded;
}

void PageNotebookFile::append(std::string_view bytes) {
  quorvel_notebook_append(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace quorvel
