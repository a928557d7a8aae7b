#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvel {
namespace {

// A display writing into a pipe, in a window whose fit the test decides.
class PipedDisplay : public ::testing::Test {
 protected:
  static std::array<int, 2> makePipe() {
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(::pipe(ends.data()), 0);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    return ends;
  }
  ~PipedDisplay() override {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }

  std::string written() {
    std::string bytes;
    std::array<char, 4096> chunk{};
    for (ssize_t n; (n = ::read(ends_[0], chunk.data(), chunk.size())) > 0;)
      bytes.append(chunk.data(), static_cast<std::size_t>(n));
    return bytes;
  }
  void presentText(int row, std::string_view text) {
    CellMask changed;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto index = cellIndex(row, 1) + i;
      cells_[index] = Cell{static_cast<std::uint8_t>(text[i]), 0x0E};
      changed.set(index);
    }
    display_->present(cells_, changed, {});
  }

  // The window's size is looked at when the display starts and on a resize.
  void open(WindowSize window) {
    window_ = window;
    display_.emplace(output_, FrameWriter(ColourMode::sixteen, GlyphSet::utf8),
                     [this] { return window_; });
  }

  std::array<int, 2> ends_ = makePipe();
  WindowSize window_;
  TerminalOutput output_{ends_[1]};
  std::optional<TerminalDisplay> display_;
  CellGrid cells_{};
};

// Whatever the window held before the run goes, in the terminal's own colours.
TEST_F(PipedDisplay, TheFirstPictureErasesTheWindowThenAPresentIsTheFrameAlone) {
  open({25, 80});
  presentText(2, "ab");
  EXPECT_EQ(written(), "\x1b[?25l\x1b(B\x1b[0m\x1b[2J\x1b[2H\x1b[0;93;40mab");
  presentText(3, "cd");
  EXPECT_EQ(written(), "\x1b[3Hcd");  // colours as the terminal has them
}

TEST_F(PipedDisplay, ATooSmallWindowShowsOnlyTheNoticeOnce) {
  open({24, 80});
  presentText(1, "ab");
  const std::string notice = written();
  EXPECT_NE(notice.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(notice.find("80x25 needed, this window is 80x24."), std::string::npos);
  EXPECT_EQ(notice.find("ab"), std::string::npos);
  EXPECT_TRUE(display_->noticeShown());
  presentText(1, "cd");
  EXPECT_EQ(written(), "");
}

// A kept picture leaves the cursor below it, a cleared one the window erased;
// no CAN, with nothing cut (some terminals draw it).
TEST_F(PipedDisplay, RestoreLeavesTheTerminalAsThePictureWantsOnce) {
  open({25, 80});
  display_->restore({7, 12}, LastPicture::kept);
  EXPECT_EQ(written(), "\x1b(B\x1b[0m\x1b[25;1H\x1b[?25h");
  EXPECT_TRUE(display_->restored());
  display_->restore({1, 1}, LastPicture::cleared);
  EXPECT_EQ(written(), "");
  open({25, 80});
  display_->restore({1, 1}, LastPicture::cleared);
  EXPECT_EQ(written(), "\x1b(B\x1b[0m\x1b[2J\x1b[1;1H\x1b[?25h");
}

// A display writing into a file whose size limit cuts a write where the test
// wants it (a write past the limit goes out in part, the next one fails).
class DisplayIntoFile {
 public:
  ~DisplayIntoFile() {
    ::close(fd_);
    std::filesystem::remove(path_);
  }

  // A present of `text` on `row`; only its first `cutAfter` bytes go out.
  void present(int row, std::string_view text, std::optional<std::size_t> cutAfter = {}) {
    CellMask changed;
    for (std::size_t i = 0; i < text.size(); ++i) {
      cells_[cellIndex(row, 1) + i] = Cell{static_cast<std::uint8_t>(text[i]), 0x0E};
      changed.set(cellIndex(row, 1) + i);
    }
    rlimit found{};
    ::getrlimit(RLIMIT_FSIZE, &found);
    if (cutAfter) {
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit = found;
      limit.rlim_cur = static_cast<rlim_t>(::lseek(fd_, 0, SEEK_END)) + *cutAfter;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    display_.present(cells_, changed, {});
    ::setrlimit(RLIMIT_FSIZE, &found);
    ::signal(SIGXFSZ, SIG_DFL);
  }
  TerminalDisplay& display() { return display_; }
  // What was written since the last look.
  std::string written() {
    std::string bytes;
    std::array<char, 4096> chunk{};
    for (ssize_t n; (n = ::pread(fd_, chunk.data(), chunk.size(), read_)) > 0; read_ += n)
      bytes.append(chunk.data(), static_cast<std::size_t>(n));
    return bytes;
  }

 private:
  const std::filesystem::path path_ = std::filesystem::temp_directory_path() /
                                      ("quorvel-cut-display-" + std::to_string(::getpid()));
  int fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  off_t read_ = 0;
  TerminalOutput output_{fd_};
  TerminalDisplay display_{output_, FrameWriter(ColourMode::sixteen, GlyphSet::utf8), [] {
                             return WindowSize{25, 80};
                           }};
  CellGrid cells_{};
};

struct Cut {
  std::size_t after;  // bytes of "\x1b[3Hcd" that go out
  bool insideSequence;
  bool frameFollows;  // else the restore follows at once
};

// CAN goes first where the cut stopped inside a sequence, before whatever is
// written next, and only there; after a frame that went out whole, the
// restore has none.
TEST(TerminalDisplayCut, OnlyAWriteCutInsideASequenceIsCancelled) {
  const Cut cuts[] = {{2, true, true}, {2, true, false}, {4, false, true}, {4, false, false}};
  for (const Cut& cut : cuts) {
    DisplayIntoFile file;
    file.present(2, "ab");
    file.written();
    file.present(3, "cd", cut.after);
    EXPECT_EQ(file.written(), std::string("\x1b[3Hcd", cut.after));
    if (cut.frameFollows) {
      file.present(4, "ef");
      const std::string frame = file.written();
      EXPECT_EQ(frame.front() == '\x18', cut.insideSequence) << cut.after;
      EXPECT_NE(frame.find("ab\x1b[3Hcd\x1b[4Hef"), std::string::npos) << frame;
    }
    file.display().restore({1, 1}, LastPicture::kept);
    const std::string restore = file.written();
    EXPECT_EQ(restore.front() == '\x18', cut.insideSequence && !cut.frameFollows) << cut.after;
    EXPECT_NE(restore.find("\x1b[?25h"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel
