#pragma once

#include <windows.h>

#include <string>

namespace quorvel::windows {

// The system's text for an error code, without its line end.
std::string systemMessage(DWORD error);

}  // namespace quorvel::windows
