#pragma once

#include "console/text.h"

namespace quorvel {

// The main screen's layout and the notebook's columns as JSON, for whatever
// outside the C++ code must find them (scripts, tests, the page's own
// descriptions) rather than count them again:
//
//   {"screen": {"rows": 25, "columns": 80},
//    "markerColumn": 25,
//    "sections": [{"name": "SYSTEMIC", "barRow": 7}, ...],
//    "parameters": [{"row": 5, "label": "LEFT VENTR.", "section": "", "symbol": "CL",
//                    "labelColumn": 1, "valueColumn": 18, "notebookColumn": 2}, ...],
//    "results": [{"row": 4, "label": "CARDIAC OUTPUT", "section": "",
//                 "labelColumn": 37, "valueColumn": 55, "notebookColumn": 11}, ...],
//    "notebookColumns": ["Pass", "LEFT VENTR. (CL)", ...]}
//
// Rows and columns count from 1; a section is the circulation's name, empty
// for none; a notebook column is the 1-based CSV field, as cut -f counts.
Text screenFacts();

}  // namespace quorvel
