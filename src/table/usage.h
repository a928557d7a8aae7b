#pragma once

#include "console/text.h"

namespace quorvel::table {

// What --help prints.
Text usageText();

}  // namespace quorvel::table
