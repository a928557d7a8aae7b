/*
 * Turns a Windows error code into trimmed text, or "error 5" for code 5 when no text is found.
 */
#include "platform/windows/system_message.h"

namespace quorvel::windows {

std::string systemMessage(DWORD error) {
  char* text = nullptr;
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length =
      FormatMessageA(flags, nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  LocalFree(text);
  // If only these characters are present, npos + 1 wraps to 0 and everything is erased.
  message.erase(message.find_last_not_of(" .\r\n") + 1);
  return message;
}

}  // namespace quorvel::windows
