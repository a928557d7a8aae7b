#pragma once

#include "console/text.h"

namespace quorvel::table {

// A value as "%.2f" writes it (the exact value rounded to hundredths, half
// to even), without printf: the page's C library formats in software 128-bit
// arithmetic, and a chart writes tens of thousands of coordinates.
Text hundredthsText(double value);

}  // namespace quorvel::table
