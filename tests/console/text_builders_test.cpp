#include "console/text_builders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <functional>

#include "errors/run_time_error.h"
#include "support/expect_run_time_error.h"

namespace quorvel {
namespace {

template <typename Action>
void expectArgumentError(Action action, Place place) {
  testing::expectRunTimeError(action, ErrorNumber::argumentOutOfRange, place);
}

TEST(TextBuilders, BuildCopiesOfOneCharacter) {
  EXPECT_EQ(spaces(3), "   ");
  EXPECT_EQ(spaces(0), "");
  EXPECT_EQ(repeatChar(4, 196), "\xC4\xC4\xC4\xC4");
  EXPECT_EQ(repeatChar(2, 0), Text(2, '\0'));
  EXPECT_EQ(repeatChar(0, 255), "");
  EXPECT_EQ(repeatFirst(3, "xyz"), "xxx");
  EXPECT_EQ(repeatFirst(0, "x"), "");
}

TEST(TextBuilders, ArgumentsOutOfRangeAreErrorFiveAtTheirPlace) {
  expectArgumentError([] { spaces(-1); }, Place::spaces);
  expectArgumentError([] { repeatChar(-1, 65); }, Place::repeatChar);
  expectArgumentError([] { repeatChar(1, 256); }, Place::repeatChar);
  expectArgumentError([] { repeatChar(1, -1); }, Place::repeatChar);
  expectArgumentError([] { repeatFirst(-1, "x"); }, Place::repeatFirst);
  expectArgumentError([] { repeatFirst(1, ""); }, Place::repeatFirst);
  expectArgumentError([] { repeatFirst(0, ""); }, Place::repeatFirst);
}

// Run in a child process whose address space is capped far below the text
// asked for: error 14 exits with its place number, anything else with 0 or 1.
void buildWithoutRoom(const std::function<void()>& build) {
  const rlimit cap{256u << 20, 256u << 20};
  setrlimit(RLIMIT_AS, &cap);
  try {
    build();
  } catch (const RunTimeError& error) {
    std::_Exit(error.number() == ErrorNumber::outOfTextStorage ? static_cast<int>(error.place())
                                                               : 1);
  }
  std::_Exit(0);
}

// AddressSanitizer keeps terabytes of shadow memory mapped, so a child whose
// address space is capped cannot map anything at all: it dies in the
// sanitizer before the builder runs. The build with the undefined-behaviour
// sanitizer alone runs this test.
constexpr bool addressSanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer);
#else
  return false;
#endif
}

TEST(TextBuildersDeathTest, NoRoomForTheTextIsErrorFourteenAtItsPlace) {
  if (addressSanitized()) {
    GTEST_SKIP() << "a capped address space leaves AddressSanitizer no room to start";
  }
  EXPECT_EXIT(buildWithoutRoom([] { spaces(INT_MAX); }), ::testing::ExitedWithCode(42), "");
  EXPECT_EXIT(buildWithoutRoom([] { repeatChar(INT_MAX, 65); }), ::testing::ExitedWithCode(43), "");
  EXPECT_EXIT(buildWithoutRoom([] { repeatFirst(INT_MAX, "x"); }), ::testing::ExitedWithCode(44),
              "");
}

}  // namespace
}  // namespace quorvel
