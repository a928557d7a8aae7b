#pragma once

#include <gtest/gtest.h>

#include "console/end_requested.h"

namespace quorvel::testing {

// Runs `action` and expects it to end the run without a report, for `cause`.
template <typename Action>
void expectEnd(Action action, EndRequested::Cause cause) {
  try {
    action();
    ADD_FAILURE() << "the run did not end";
  } catch (const EndRequested& end) {
    EXPECT_EQ(end.cause, cause);
  }
}

}  // namespace quorvel::testing
