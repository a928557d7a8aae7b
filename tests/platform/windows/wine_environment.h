#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace quorvel::ptytest {

// What a program started through wine gets: a terminal's TERM and locale, and
// of the caller's environment PATH, HOME, WINEPREFIX and WINEDEBUG.
inline std::vector<std::string> wineEnvironment() {
  std::vector<std::string> environment = {"TERM=xterm", "LANG=C.UTF-8"};
  for (const char* name : {"PATH", "HOME", "WINEPREFIX", "WINEDEBUG"})
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  return environment;
}

}  // namespace quorvel::ptytest
