// Types the shared key scripts into the program on a terminal and writes out
// the screen it shows after every key, as JSON, for the browser tests to
// compare with the browser edition's:
//
//   quorvel_script_screens SCRIPT_FILE OUTPUT_FILE [NOTEBOOK_FOLDER]
//
// {"script": [{"ended": false, "rows": [["c RRGGBB RRGGBB", ... 80], ... 25]}, ...]}:
// one entry for the start and one per key; once the program has ended, the
// entry says so and the script stops (what a platform shows after the end is
// its own matter). Given a folder, each script runs with the notebook
// NOTEBOOK_FOLDER/SCRIPT.csv, for the browser's notebook to be compared with.
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/program.h"
#include "entry/entry_text.h"
#include "key_script_file.h"
#include "launches.h"
#include "script_expectations.h"

namespace quorvel::ptytest {
namespace {

std::string colourText(const CellColour& colour) {
  switch (colour.kind) {
    case CellColour::Kind::rgb: {
      char hex[7];
      std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour.red, colour.green, colour.blue);
      return hex;
    }
    case CellColour::Kind::indexed:
      return "index " + std::to_string(colour.index);
    case CellColour::Kind::standard:
      break;
  }
  return "default";
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string screenJson(const PtyTerminal& terminal) {
  std::string out = "[";
  for (int row = 1; row <= screenRows; ++row) {
    out += row > 1 ? ",[" : "[";
    for (int column = 1; column <= screenColumns; ++column) {
      const TerminalCell cell = terminal.cell(row, column);
      if (column > 1) out += ',';
      out += jsonString(utf8Of(cell.character) + " " + colourText(cell.foreground) + " " +
                        colourText(cell.background));
    }
    out += "]";
  }
  return out + "]";
}

Launch scriptLaunch(const KeyScript& script, const char* notebookFolder) {
  Launch launch = programLaunch();
  if (notebookFolder != nullptr)
    launch.arguments.insert(launch.arguments.end(), {"--notebook", std::string(notebookFolder) +
                                                                       "/" + script.name + ".csv"});
  return launch;
}

// The script's screens, as a JSON array.
std::string runScript(const KeyScript& script, const char* notebookFolder) {
  PtyTerminal terminal(scriptLaunch(script, notebookFolder));
  std::string out = "[";
  for (std::size_t count = 0; count <= script.keys.size(); ++count) {
    if (count > 0) {
      out += ",";
      terminal.send(terminalBytes(script.keys[count - 1]));
    }
    const Expected expected = expectedAfter(script.keys, count);
    if (!expected.running) {
      // The program's own end, not a kill: its last notebook row is written by then.
      terminal.waitForExit();
      return out + "{\"ended\":true}]";
    }
    if (!terminal.waitUntil(
            [&] { return mismatches(terminal, expected.cells, ColourMode::trueColour).empty(); }))
      std::cerr << script.name << ", after key " << count << ": "
                << mismatches(terminal, expected.cells, ColourMode::trueColour) << "\n";
    out += "{\"ended\":false,\"rows\":" + screenJson(terminal) + "}";
  }
  return out + "]";
}

}  // namespace
}  // namespace quorvel::ptytest

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: quorvel_script_screens SCRIPT_FILE OUTPUT_FILE [NOTEBOOK_FOLDER]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 2;
  }
  std::ostringstream json;
  json << "{";
  bool first = true;
  for (const auto& script : quorvel::ptytest::readKeyScripts(in)) {
    // A script that no longer ends where it says compares screens of another run.
    if (const std::string mismatch = quorvel::ptytest::endingMismatch(script); !mismatch.empty()) {
      std::cerr << mismatch << "\n";
      return 1;
    }
    json << (first ? "\n" : ",\n") << quorvel::ptytest::jsonString(script.name) << ":"
         << quorvel::ptytest::runScript(script, argc == 4 ? argv[3] : nullptr);
    first = false;
  }
  json << "\n}\n";
  std::ofstream(argv[2]) << json.str();
  return 0;
}
