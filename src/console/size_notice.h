#pragma once

#include <string>
#include <vector>

namespace quorvel {

// What a window too small for the screen shows instead, line by line: what is
// needed, what there is, and what the keys do meanwhile. Short lines, since
// the window may be narrow too; every platform shows the same words.
std::vector<std::string> sizeNoticeLines(int rows, int columns);

}  // namespace quorvel
