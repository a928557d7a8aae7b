#pragma once

#include <stdexcept>

#include "errors/place_numbers.h"

namespace quorvel {

enum class ErrorNumber : int {
  argumentOutOfRange = 5,
  overflow = 6,
  divisionByZero = 11,
  outOfTextStorage = 14,
  textTooLong = 15,
};

// Ends the run: thrown where the condition is met, caught only at program
// entry, which reports it. Carrying it as an exception keeps every part
// testable without ending the test process.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(ErrorNumber number, Place place)
      : std::runtime_error("run-time error"), number_(number), place_(place) {}
  ErrorNumber number() const { return number_; }
  Place place() const { return place_; }

 private:
  ErrorNumber number_;
  Place place_;
};

}  // namespace quorvel
