/*
 * Checks the exact bytes FrameWriter produces for marked cells: cursor placements, colour
 * sequences and glyphs. Tests put characters into a Picture, whose presentTo passes the cells and
 * mask to the writer and then clears the mask. The writer remembers what it has drawn, so
 * presenting twice through the same writer tests the difference between two frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/ansi/frame_writer.h"

namespace quorvel {
namespace {

constexpr std::uint8_t greyOnBlack = 0x07;
constexpr std::uint8_t yellowOnBlack = 0x0E;
// The leading 0 resets earlier attributes, so each sequence sets the full colour whatever came
// before.
const std::string grey = "\x1b[0;37;40m";
const std::string yellow = "\x1b[0;93;40m";

// A back buffer and the mask of the cells the console changed.
struct Picture {
  CellGrid cells{};
  CellMask changed;

  // Rows and columns count from 1. The column just increases, so text must fit within its row.
  void write(int row, int column, std::string_view text, std::uint8_t attribute = greyOnBlack) {
    for (char c : text) {
      const auto index = static_cast<std::size_t>(cellIndex(row, column++));
      cells[index] = Cell{static_cast<std::uint8_t>(c), attribute};
      changed.set(index);
    }
  }
  std::string presentTo(FrameWriter& writer) {
    std::string bytes = writer.update(cells, changed);
    // The cells stay as they are, so the next write builds on the frame just presented.
    changed.reset();
    return bytes;
  }
};

class FrameWriterTest : public ::testing::Test {
 protected:
  FrameWriter writer{ColourMode::sixteen, GlyphSet::utf8};
  Picture picture;
};

TEST_F(FrameWriterTest, NothingChangedWritesNothing) {
  EXPECT_EQ(picture.presentTo(writer), "");
}

TEST_F(FrameWriterTest, OneRunIsPlacedAndColouredOnce) {
  picture.write(3, 10, "abc");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[3;10H" + grey + "abc");
}

TEST_F(FrameWriterTest, ColourChangesOnlyWhereTheAttributeDiffers) {
  picture.write(1, 1, "ab");
  picture.write(1, 3, "cd", yellowOnBlack);
  picture.write(2, 1, "e", yellowOnBlack);
  EXPECT_EQ(picture.presentTo(writer), "\x1b[1;1H" + grey + "ab" + yellow + "cd\x1b[2;1He");
}

TEST_F(FrameWriterTest, OnlyCellsThatDifferFromTheFrontAreDrawn) {
  picture.write(5, 1, "hello");
  picture.presentTo(writer);
  picture.write(5, 1, "help!");  // all five marked, three unchanged
  EXPECT_EQ(picture.presentTo(writer), "\x1b[5;4H" + grey + "p!");
}

TEST_F(FrameWriterTest, AGapStartsANewRunAndEveryFrameSetsItsColour) {
  picture.write(2, 2, "x");
  picture.presentTo(writer);
  picture.write(2, 2, "y");
  picture.write(2, 4, "z");
  // Grey is sent again although the previous frame ended in it, but not after the jump over
  // unmarked column 3.
  EXPECT_EQ(picture.presentTo(writer), "\x1b[2;2H" + grey + "y\x1b[2;4Hz");
}

TEST_F(FrameWriterTest, AfterColumnEightyTheNextRowIsPlacedExplicitly) {
  // These two characters fill columns 79 and 80. Terminals may hold the cursor at the margin after
  // that, so the next row needs its own placement.
  picture.write(1, 79, "ab");
  picture.write(2, 1, "cd");
  picture.write(25, 80, "z");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[1;79H" + grey + "ab\x1b[2;1Hcd\x1b[25;80Hz");
}

TEST_F(FrameWriterTest, GlyphsGoOutAsUtf8) {
  picture.write(1, 1, "\x08\xc4");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[1;1H" + grey + "\u25D8\u2500");
}

TEST_F(FrameWriterTest, RepaintDrawsEveryKnownCellAndNothingElse) {
  picture.write(1, 1, "ab");
  picture.write(4, 80, "c", yellowOnBlack);
  picture.presentTo(writer);
  EXPECT_TRUE(writer.hasPicture());
  EXPECT_EQ(writer.repaint(), "\x1b[1;1H" + grey + "ab\x1b[4;80H" + yellow + "c");
}

TEST(FrameWriter, WithoutUtf8TheLineRunUsesTheLineDrawingSetOnce) {
  FrameWriter writer{ColourMode::sixteen, GlyphSet::ascii};
  Picture picture;
  // The literal is split because a hex escape would otherwise swallow the following "a" as another
  // digit.
  picture.write(1, 1,
                "-\xc4\xc4\xc4"
                "a\xc4");
  // ESC ( 0 selects the line-drawing set, where q is a horizontal line, and ESC ( B returns to
  // ASCII. Three adjacent lines share one switch.
  EXPECT_EQ(picture.presentTo(writer), "\x1b[1;1H" + grey + "-\x1b(0qqq\x1b(Ba\x1b(0q\x1b(B");
}

TEST(FrameWriter, ColoursFollowTheMode) {
  FrameWriter writer{ColourMode::trueColour, GlyphSet::utf8};
  Picture picture;
  // The low four bits, 15, give the white foreground; the high four, 5, give the magenta
  // background 170, 0, 170.
  picture.write(1, 1, "a", 0x5F);
  EXPECT_EQ(picture.presentTo(writer), "\x1b[1;1H\x1b[0;38;2;255;255;255;48;2;170;0;170ma");
}

}  // namespace
}  // namespace quorvel
