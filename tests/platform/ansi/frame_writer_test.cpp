#include "platform/ansi/frame_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ansi/cursor_moves.h"
#include "support/ansi_strings.h"

namespace quorvel {
namespace {

constexpr std::uint8_t greyOnBlack = 0x07;
constexpr std::uint8_t yellowOnBlack = 0x0E;
constexpr std::uint8_t whiteOnRed = 0x4F;
const std::string grey = "\x1b[0;37;40m";
const std::string yellow = "\x1b[0;93;40m";

// A back buffer and the mask of the cells the console changed.
struct Picture {
  CellGrid cells{};
  CellMask changed;
  NextWrite next;

  void write(int row, int column, std::string_view text, std::uint8_t attribute = greyOnBlack) {
    for (char c : text) {
      const auto index = cellIndex(row, column++);
      cells[index] = Cell{static_cast<std::uint8_t>(c), attribute};
      changed.set(index);
    }
  }
  std::string presentTo(FrameWriter& writer) {
    std::string bytes = writer.update(cells, changed, next);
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
  picture.write(1, 1, "a");
  picture.presentTo(writer);
  picture.write(1, 1, "a");  // marked, but the same
  EXPECT_EQ(picture.presentTo(writer), "");
}

TEST_F(FrameWriterTest, TheFirstWritePlacesTheCursorAndSetsEveryColour) {
  picture.write(3, 10, "abc");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[3;10H" + grey + "abc");
}

TEST_F(FrameWriterTest, ALaterWriteSendsOnlyTheMoveAndColoursThatChange) {
  picture.write(3, 10, "abc");
  picture.presentTo(writer);
  picture.write(3, 13, "d");  // where the cursor stands, in its colours
  EXPECT_EQ(picture.presentTo(writer), "d");
  picture.write(3, 14, "e", yellowOnBlack);  // only the foreground differs
  EXPECT_EQ(picture.presentTo(writer), "\x1b[93me");
  picture.write(3, 20, "f", whiteOnRed);
  EXPECT_EQ(picture.presentTo(writer), "\x1b[5C\x1b[97;41mf");
}

TEST_F(FrameWriterTest, OnlyCellsThatDifferFromTheFrontAreDrawn) {
  picture.write(5, 1, "hello");
  picture.presentTo(writer);
  picture.write(5, 1, "help!");  // all five marked, three unchanged
  EXPECT_EQ(picture.presentTo(writer), "\x1b[2Dp!");
}

struct Write {
  int row, column;
  std::string_view text;
  std::uint8_t attribute = greyOnBlack;
};

struct GapCase {
  const char* what;
  std::vector<Write> before;  // presented first
  std::vector<Write> after;
  std::string_view bytes;
};

TEST(FrameWriter, AGapIsSentAgainOnlyWhereThatIsShorterThanAMoveAndExact) {
  const GapCase cases[] = {
      {"one known cell", {{5, 1, "hello world"}}, {{5, 1, "J"}, {5, 3, "L"}}, "\rJeL"},
      // "ell" (3 bytes) is shorter than CSI 3 C; " worl" is longer than CSI 5 C.
      {"three, and five",
       {{5, 1, "hello world"}},
       {{5, 1, "Hello"}, {5, 5, "O"}, {5, 11, "D"}},
       "\rHellO\x1b[5CD"},
      {"a cell never presented",
       {{5, 1, "ab"}, {5, 4, "cd"}},
       {{5, 1, "x"}, {5, 4, "y"}},
       "\rx\x1b[2Cy"},
      {"a cell in other colours",
       {{6, 1, "ab"}, {6, 2, "b", yellowOnBlack}},
       {{6, 1, "z"}, {6, 3, "w"}},
       "\r\x1b[37mz\x1b[Cw"},
  };
  for (const GapCase& c : cases) {
    FrameWriter writer{ColourMode::sixteen, GlyphSet::utf8};
    Picture picture;
    for (const Write& w : c.before) picture.write(w.row, w.column, w.text, w.attribute);
    picture.presentTo(writer);
    for (const Write& w : c.after) picture.write(w.row, w.column, w.text, w.attribute);
    EXPECT_EQ(picture.presentTo(writer), c.bytes) << c.what;
  }
}

TEST_F(FrameWriterTest, AfterColumnEightyOnlyACarriageReturnOrAnAbsoluteMoveIsUsed) {
  picture.write(11, 79, "ab");
  picture.write(12, 1, "cd");
  picture.write(25, 80, "z");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[11;79H" + grey + "ab\r\x1b[Bcd\x1b[25;80Hz");
  picture.write(25, 80, "y");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[25;80Hy");
}

TEST_F(FrameWriterTest, GlyphsGoOutAsUtf8) {
  picture.write(1, 1, "\x08\xc4");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[H" + grey + "\u25D8\u2500");
}

TEST_F(FrameWriterTest, RepaintErasesAndDrawsEveryKnownCellFromScratchAndNothingElse) {
  picture.write(1, 1, "ab");
  picture.write(4, 80, "c", yellowOnBlack);
  picture.presentTo(writer);
  EXPECT_TRUE(writer.hasPicture());
  EXPECT_EQ(writer.repaint(), "\x1b(B\x1b[0m\x1b[2J\x1b[H" + grey + "ab\x1b[4;80H\x1b[93mc");
  picture.write(4, 80, "d", yellowOnBlack);
  EXPECT_EQ(picture.presentTo(writer), "\x1b[4;80Hd");
}

struct EraseCase {
  const char* what;
  bool backColourErase, windowIsPicture;
  std::vector<Write> before;  // presented first
  std::vector<Write> after;
  std::string_view bytes;
};

const std::string blanks20(20, ' ');

// A blank run goes out as an erase only on a terminal that erases in the
// colours set, only where that is shorter, and to the end of the row or over
// the whole window only where the window is the picture.
TEST(FrameWriter, BlankRunsAreErasedOnlyWhereThePictureComesOutExact) {
  const EraseCase cases[] = {
      {"no back-colour-erase", false, true, {{3, 1, "x"}}, {{3, 2, "   "}}, "   "},
      {"a short run", true, true, {{3, 1, "x"}}, {{3, 2, "   "}}, "   "},
      {"a long run, more after it",
       true,
       false,
       {{3, 1, "x"}},
       {{3, 2, blanks20}, {3, 22, "y"}},
       "\x1b[20X\x1b[20Cy"},
      {"in the blanks' own colours",
       true,
       false,
       {{3, 1, "x"}},
       {{3, 2, blanks20, whiteOnRed}},
       "\x1b[97;41m\x1b[20X"},
      {"to the end of the row, in a wider window",
       true,
       false,
       {{3, 60, "x"}},
       {{3, 61, blanks20}},
       "\x1b[20X"},
      {"to the end of the row, in a window of the picture's size",
       true,
       true,
       {{3, 60, "x"}},
       {{3, 61, blanks20}},
       "\x1b[K"},
  };
  for (const EraseCase& c : cases) {
    FrameWriter writer{ColourMode::sixteen, GlyphSet::utf8, c.backColourErase};
    writer.setWindowIsPicture(c.windowIsPicture);
    Picture picture;
    for (const Write& w : c.before) picture.write(w.row, w.column, w.text, w.attribute);
    picture.presentTo(writer);
    for (const Write& w : c.after) picture.write(w.row, w.column, w.text, w.attribute);
    EXPECT_EQ(picture.presentTo(writer), c.bytes) << c.what;
  }
}

// A whole picture of blanks in one colour with a little text: the window is
// erased in the blanks' colours where it is the picture, else row by row.
TEST(FrameWriter, AMostlyBlankPictureErasesTheWindowWhereThatIsExact) {
  for (const bool windowIsPicture : {true, false}) {
    FrameWriter writer{ColourMode::sixteen, GlyphSet::utf8, true};
    writer.setWindowIsPicture(windowIsPicture);
    Picture picture;
    for (int row = 1; row <= screenRows; ++row) picture.write(row, 1, std::string(80, ' '), 0x17);
    picture.write(12, 30, "middle", yellowOnBlack);
    const std::string bytes = picture.presentTo(writer);
    if (windowIsPicture) {
      EXPECT_EQ(bytes, "\x1b[0;37;44m\x1b[2J\x1b[12;30H\x1b[93;40mmiddle");
    } else {
      EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
      EXPECT_NE(bytes.find("\x1b[80X"), std::string::npos);
    }
  }
}

struct ForgetCase {
  const char* what;
  std::function<void(FrameWriter&)> event;
  Write before, after, next;
  std::string afterBytes;
};

// What the writer remembered is set again from scratch once; the write after
// that goes on from what it sent.
TEST(FrameWriter, ForgottenStateIsSetAgainFromScratch) {
  const ForgetCase cases[] = {
      {"other output came between",
       [](FrameWriter& w) { w.forgetTerminalState(); },
       {2, 2, "x"},
       {2, 3, "y"},
       {2, 4, "z"},
       "\x1b(B\x1b[2;3H" + grey + "y"},
      // A sequence cut in two is cancelled, a character cut in two ended by
      // one at home, and every known cell drawn again.
      {"a write cut inside a sequence",
       [](FrameWriter& w) { w.writeCutShort(true); },
       {1, 1, "ab"},
       {3, 1, "c"},
       {3, 2, "d"},
       "\x18\x1b[H\u00A0\x1b(B\x1b[H" + grey + "ab\x1b[3Hc"},
      // No CAN where no sequence was cut: some terminals draw it.
      {"a write cut between sequences",
       [](FrameWriter& w) { w.writeCutShort(false); },
       {1, 1, "ab"},
       {3, 1, "c"},
       {3, 2, "d"},
       "\x1b[H\u00A0\x1b(B\x1b[H" + grey + "ab\x1b[3Hc"},
  };
  for (const ForgetCase& c : cases) {
    FrameWriter writer{ColourMode::sixteen, GlyphSet::utf8};
    Picture picture;
    picture.write(c.before.row, c.before.column, c.before.text);
    picture.presentTo(writer);
    c.event(writer);
    picture.write(c.after.row, c.after.column, c.after.text);
    EXPECT_EQ(picture.presentTo(writer), c.afterBytes) << c.what;
    picture.write(c.next.row, c.next.column, c.next.text);
    EXPECT_EQ(picture.presentTo(writer), c.next.text) << c.what;
  }
}

// Alternating colours: one colour's cells, then the other's, beats changing
// colours at every cell where a colour change is long. The colours the
// console writes in next go last, so that the terminal is left in them.
TEST(FrameWriter, CellsGoOutColourByColourWhereThatIsShorter) {
  const std::string whiteRgb = "38;2;255;255;255;48;2;170;0;0m";
  const std::string yellowRgb = "38;2;255;255;85;48;2;0;0;0m";
  for (const std::uint8_t next : {yellowOnBlack, whiteOnRed}) {
    FrameWriter writer{ColourMode::trueColour, GlyphSet::utf8};
    Picture picture;
    picture.next.attribute = next;
    for (int column = 1; column <= 8; ++column)
      picture.write(1, column, "x", column % 2 ? whiteOnRed : yellowOnBlack);
    const std::string bytes = picture.presentTo(writer);
    if (next == yellowOnBlack)
      EXPECT_EQ(bytes, "\x1b[H\x1b[0;" + whiteRgb + "x\x1b[Cx\x1b[Cx\x1b[Cx\x1b[6D\x1b[" +
                           yellowRgb + "x\x1b[Cx\x1b[Cx\x1b[Cx");
    else
      EXPECT_EQ(bytes, "\x1b[1;2H\x1b[0;" + yellowRgb + "x\x1b[Cx\x1b[Cx\x1b[Cx\r\x1b[" + whiteRgb +
                           "x\x1b[Cx\x1b[Cx\x1b[Cx");
  }
}

TEST(FrameWriter, WithoutUtf8TheLineRunUsesTheLineDrawingSetOnce) {
  FrameWriter writer{ColourMode::sixteen, GlyphSet::ascii};
  Picture picture;
  picture.write(1, 1,
                "-\xc4\xc4\xc4"
                "a\xc4");
  EXPECT_EQ(picture.presentTo(writer), "\x1b[H" + grey + "-\x1b(0qqq\x1b(Ba\x1b(0q\x1b(B");
}

TEST(FrameWriter, ColoursFollowTheMode) {
  FrameWriter writer{ColourMode::trueColour, GlyphSet::utf8};
  Picture picture;
  picture.write(1, 1, "a", 0x5F);
  EXPECT_EQ(picture.presentTo(writer), "\x1b[H\x1b[0;38;2;255;255;255;48;2;170;0;170ma");
}

struct MoveCase {
  const char* what;
  std::optional<KnownCursor> from;
  CursorPosition to;
  std::string_view bytes;
};

TEST(CursorMove, TheShortestSureMove) {
  const MoveCase cases[] = {
      {"unknown", std::nullopt, {7, 12}, "\x1b[7;12H"},
      {"unknown, to column 1", std::nullopt, {7, 1}, "\x1b[7H"},
      {"unknown, home", std::nullopt, {1, 1}, "\x1b[H"},
      {"there already", KnownCursor{{7, 12}, false}, {7, 12}, ""},
      {"right", KnownCursor{{7, 12}, false}, {7, 20}, "\x1b[8C"},
      {"one left", KnownCursor{{7, 12}, false}, {7, 11}, "\x1b[D"},
      {"down", KnownCursor{{7, 12}, false}, {9, 12}, "\x1b[2B"},
      {"up", KnownCursor{{7, 12}, false}, {6, 12}, "\x1b[A"},
      {"column 1", KnownCursor{{7, 12}, false}, {7, 1}, "\r"},
      {"column 1 below", KnownCursor{{10, 12}, false}, {11, 1}, "\r\x1b[B"},
      {"column 1 below, as short absolutely", KnownCursor{{7, 12}, false}, {8, 1}, "\x1b[8H"},
      {"far", KnownCursor{{2, 3}, false}, {20, 70}, "\x1b[20;70H"},
      {"wrap pending, same cell", KnownCursor{{7, 80}, true}, {7, 80}, "\x1b[7;80H"},
      {"wrap pending, next row", KnownCursor{{17, 80}, true}, {18, 1}, "\r\x1b[B"},
      {"wrap pending, left", KnownCursor{{7, 80}, true}, {7, 79}, "\x1b[7;79H"},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(testing::cursorMove(c.from, c.to), c.bytes) << c.what;
    // The writer weighs moves by this size before making any.
    EXPECT_EQ(cursorMoveSize(c.from, c.to), c.bytes.size()) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
