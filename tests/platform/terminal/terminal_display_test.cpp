#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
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

// A kept picture leaves the cursor below it, a cleared one the window erased.
TEST_F(PipedDisplay, RestoreLeavesTheTerminalAsThePictureWantsOnce) {
  open({25, 80});
  display_->restore({7, 12}, LastPicture::kept);
  EXPECT_EQ(written(), "\x18\x1b(B\x1b[0m\x1b[25;1H\x1b[?25h");
  EXPECT_TRUE(display_->restored());
  display_->restore({1, 1}, LastPicture::cleared);
  EXPECT_EQ(written(), "");
  open({25, 80});
  display_->restore({1, 1}, LastPicture::cleared);
  EXPECT_EQ(written(), "\x18\x1b(B\x1b[0m\x1b[2J\x1b[1;1H\x1b[?25h");
}

}  // namespace
}  // namespace quorvel
