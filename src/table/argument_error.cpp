/*
 * Builds the message with the argument in quotes and throws it, so a caller's check needs no
 * return path.
 */
#include "table/argument_error.h"

namespace quorvel::table {

void refuse(std::string_view argument, std::string_view problem) {
  std::string message = "\"";
  message += argument;
  message += "\": ";
  message += problem;
  throw ArgumentError(message);
}

}  // namespace quorvel::table
