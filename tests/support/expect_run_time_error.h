#pragma once

#include <gtest/gtest.h>

#include "errors/run_time_error.h"

namespace quorvel::testing {

// Runs `action` and expects it to end the run with error `number` at `place`.
template <typename Action>
void expectRunTimeError(Action action, ErrorNumber number, Place place) {
  try {
    action();
    ADD_FAILURE() << "no run-time error";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), number);
    EXPECT_EQ(error.place(), place);
  }
}

}  // namespace quorvel::testing
