#pragma once

#include "screen/text.h"

namespace quorvel::table {

// What --help prints.
Text usageText();

}  // namespace quorvel::table
