#pragma once

#include <string_view>

#include "sheet/notebook_file.h"

namespace quorvel {

// The notebook's file on the page: the point-decimal CSV records that the
// page keeps in the browser's storage (web/notebook.js), added to record by
// record and never read back into the program.
class PageNotebookFile final : public NotebookFile {
 public:
  FileEnd end() const override;
  void append(std::string_view bytes) override;
};

}  // namespace quorvel
