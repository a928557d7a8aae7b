#pragma once

#include <ostream>
#include <vector>

#include "table/sweep.h"

namespace quorvel::table {

// An A4 page of small multiples in SVG 1.1: one panel per result of the main
// screen against the swept parameter's typed value, ticks at round numbers,
// black on white. A failed step leaves a gap; a typed zero, which keeps the
// normal value, is an open circle apart from the line.
void writeSvgChart(std::ostream& out, const Sweep& sweep, const std::vector<SweepStep>& steps);

}  // namespace quorvel::table
