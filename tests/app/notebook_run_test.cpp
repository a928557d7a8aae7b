// The program with a notebook on a platform of fakes: the file refused before
// the session starts, the rows of a run going out through it, and a row that
// could not be written said once the run has ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel {
namespace {

// What the fakes saw, kept where the test can read it: runProgramOn makes
// the session and the file itself.
struct Seen {
  int sessions = 0;
  int files = 0;
  bool sessionEnded = false;
  std::vector<std::string> appends;
  bool endedBeforeLoss = false;
};
Seen seen;

// The title key, one pass that halves CL, and the end of input in the next.
std::vector<Text> runKeys() {
  return testing::keyScript({{testing::scanKey(59)}, testing::passOf({{"CL", ".5"}})});
}

struct FakeSession {
  FakeSession() { ++seen.sessions; }
  ~FakeSession() { seen.sessionEnded = true; }
  ConsolePorts ports() { return {display, keyboard, speaker}; }

  testing::ScriptedKeyboard keyboard{runKeys()};
  testing::RecordingDisplay display;
  testing::CountingSpeaker speaker;
};

// "refused": cannot be opened; "full": the second write fails.
class FakeFile final : public NotebookFile {
 public:
  explicit FakeFile(const std::string& path) : path_(path) {
    ++seen.files;
    if (path_ == "refused") failure_ = "Permission denied";
  }
  bool isOpen() const { return path_ != "refused"; }
  const std::optional<std::string>& failure() const {
    if (failure_ && path_ == "full") seen.endedBeforeLoss = seen.sessionEnded;
    return failure_;
  }
  FileEnd end() const override { return FileEnd::empty; }
  void append(std::string_view bytes) override {
    if (path_ == "full" && !seen.appends.empty()) failure_ = "No space left on device";
    if (!failure_) seen.appends.emplace_back(bytes);
  }

 private:
  std::string path_;
  std::optional<std::string> failure_;
};

void sayNothing(std::string_view) {}

struct Ended {
  int status;
  std::string err;
};

Ended runWith(const RunOptions& options) {
  seen = {};
  ::testing::internal::CaptureStderr();
  const int status = runProgramOn<FakeSession, FakeFile>(sayNothing, options);
  return {status, ::testing::internal::GetCapturedStderr()};
}

TEST(NotebookRun, EachShownEquilibriumGoesOutAsOneWrite) {
  const Ended run = runWith({"notes.csv", true});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(seen.appends.size(), 2u);
  EXPECT_EQ(seen.appends[0].rfind("Pass;LEFT VENTR. (CL);", 0), 0u) << seen.appends[0];
  // The first pass's record: the parameters as shown, then the results with a decimal comma.
  EXPECT_NE(seen.appends[0].find("\r\n0;1;1;"), std::string::npos) << seen.appends[0];
  EXPECT_NE(seen.appends[0].find(";5500;"), std::string::npos) << seen.appends[0];
  EXPECT_NE(seen.appends[0].find(";4828;4086;92;\"5,3\";"), std::string::npos) << seen.appends[0];
  EXPECT_EQ(seen.appends[1].rfind("1;\",5\";1;", 0), 0u) << seen.appends[1];
}

TEST(NotebookRun, ARefusedFileEndsTheRunBeforeTheSessionStarts) {
  const Ended run = runWith({"refused", false});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvel: the notebook 'refused' cannot be kept: Permission denied\n");
  EXPECT_EQ(seen.sessions, 0);
}

TEST(NotebookRun, ALostRowIsSaidAfterTheRunWithStatus1) {
  const Ended run = runWith({"full", false});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvel: the notebook 'full' lost a row: No space left on device\n");
  EXPECT_EQ(seen.appends.size(), 1u);
  EXPECT_TRUE(seen.endedBeforeLoss);
}

TEST(NotebookRun, WithoutTheOptionNoFileIsMade) {
  const Ended run = runWith({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(seen.sessions, 1);
  EXPECT_EQ(seen.files, 0);
}

}  // namespace
}  // namespace quorvel
