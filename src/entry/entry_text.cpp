/*
 * Holds the entry being typed and turns both ways an append can fail into run-time errors.
 */
#include "entry/entry_text.h"

#include <new>

#include "errors/run_time_error.h"

namespace quorvel {

EntryText::EntryText() {
  text_.reserve(entryTextLimit);
}

void EntryText::clear() {
  text_.clear();
}

void EntryText::append(char c) {
  if (text_.size() >= entryTextLimit)
    throw RunTimeError(ErrorNumber::textTooLong, Place::appendEntry);
  try {
    text_.push_back(c);
  } catch (const std::bad_alloc&) {
    throw RunTimeError(ErrorNumber::outOfTextStorage, Place::appendEntry);
  }
}

void EntryText::dropLast() {
  // The text must not be empty here; readEntry checks empty() before it calls this.
  text_.pop_back();
}

bool EntryText::empty() const {
  return text_.empty();
}

const Text& EntryText::text() const {
  return text_;
}

}  // namespace quorvel
