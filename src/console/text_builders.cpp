/*
 * Builds texts of one repeated character, all through filled; each builder passes its own Place,
 * so the error carries the builder that failed.
 */
#include "console/text_builders.h"

#include <cstddef>
#include <new>

#include "errors/run_time_error.h"

namespace quorvel {
namespace {

[[noreturn]] void outOfRange(Place place) {
  throw RunTimeError(ErrorNumber::argumentOutOfRange, place);
}

Text filled(int n, char c, Place place) {
  // Checked before the cast, which would turn -1 into a huge length.
  if (n < 0) outOfRange(place);
  try {
    return Text(static_cast<std::size_t>(n), c);
  } catch (const std::bad_alloc&) {
    throw RunTimeError(ErrorNumber::outOfTextStorage, place);
  }
}

}  // namespace

Text spaces(int n) {
  return filled(n, ' ', Place::spaces);
}

Text repeatChar(int n, int code) {
  if (code < 0 || code > 255) outOfRange(Place::repeatChar);
  return filled(n, static_cast<char>(code), Place::repeatChar);
}

Text repeatFirst(int n, const Text& text) {
  // An empty text has no first character to read, even when n is 0.
  if (text.empty()) outOfRange(Place::repeatFirst);
  return filled(n, text.front(), Place::repeatFirst);
}

}  // namespace quorvel
