#pragma once

#include <stdexcept>
#include <string>

namespace quorvel::table {

// A bad command line: the message names the argument and says what is wrong.
// Thrown before anything is printed.
class ArgumentError : public std::runtime_error {
 public:
  explicit ArgumentError(const std::string& message)
      : std::runtime_error(message), message_(message) {}
  // The whole message: what() ends at a NUL, which the page's arguments may hold.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// "`argument`: `problem`", the argument quoted as typed.
[[noreturn]] void refuse(std::string_view argument, std::string_view problem);

}  // namespace quorvel::table
