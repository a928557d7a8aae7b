/*
 * Drives readKey and readEntry with scripted keys on a fake screen, keyboard and speaker, and
 * checks the returned text, the screen cells, the cursor and the bell count. A fixture takes its
 * keys up front and read() consumes them one entry at a time; bells() closes the console, so it
 * comes last. Successive reads of a fixture share one EntryText, which lets a second read show
 * what the first left behind.
 */
#include "entry/entry_editor.h"

#include <gtest/gtest.h>

#include "console/end_requested.h"
#include "errors/run_time_error.h"
#include "support/expect_end.h"
#include "support/fake_ports.h"
#include "support/key_script.h"

namespace quorvel {
namespace {

using testing::backspaceKey;
using testing::enterKey;
using testing::entryOf;
using testing::keyScript;
using testing::keysOf;
using testing::scanKey;

// An entry read from row 5, column 28, as the editing pass leaves the cursor.
struct EntryFixture {
  explicit EntryFixture(std::vector<Text> keys) : console(std::move(keys)) {
    console.console.setColor(14, 0);
    console.console.locate(5, 28);
  }
  Text read() { return readEntry(console.console, entry); }
  // From column 28 the default 53 cells reach column 80, the end of the row.
  std::string echo(int length = 53) const { return console.rowText(5, 28, length); }
  int bells() {
    console.console.close(LastPicture::kept);  // the tones have all sounded once it returns
    return console.speaker.rings;
  }

  testing::ConsoleFixture console;
  EntryText entry;
};

// The first read gives 0 and the second already 0x83, so the rest of the scan key is dropped with
// it. Once the script is used up, a further read throws.
TEST(ReadKey, GivesTheFirstCodeOfAKeyAndConsumesIt) {
  testing::ConsoleFixture fixture({scanKey(72), Text(1, '\x83')});
  EXPECT_EQ(readKey(fixture.console), 0);
  EXPECT_EQ(readKey(fixture.console), 0x83);
  EXPECT_EQ(fixture.keyboard.keysLeft(), 0u);
  EXPECT_THROW(readKey(fixture.console), EndRequested);
}

TEST(ReadEntry, KeepsAllowedCharactersAndEchoesEveryAcceptedKey) {
  struct Case {
    std::vector<Text> keys;
    Text entry;
    std::string echo;
  };
  // A backspace shortens the entry but is shown as a character of its own: 1, 2, backspace, 3
  // returns "13" and fills four cells. With nothing left to delete it shows nothing and stays
  // silent.
  const Case cases[] = {
      {{enterKey}, "", ""},
      {keyScript({keysOf("12"), {backspaceKey}, entryOf("3")}), "13", "12\b3"},
      {{backspaceKey, enterKey}, "", ""},
      {keyScript({keysOf("1"), {backspaceKey, backspaceKey, enterKey}}), "", "1\b"},
      {entryOf("--1"), "--1", "--1"},
      {entryOf("1.2.3"), "1.2.3", "1.2.3"},
      {entryOf("+"), "+", "+"},
      {entryOf("-0"), "-0", "-0"},
      {entryOf("0123456789.+-"), "0123456789.+-", "0123456789.+-"},
      {{Text(1, '\x08'), Text(1, '7'), Text(1, '\x0D')}, "7", "7"},  // Ctrl+H and Ctrl+M
  };
  for (const Case& c : cases) {
    EntryFixture fixture(c.keys);
    EXPECT_EQ(fixture.read(), c.entry);
    // Padding to the end of the row makes stray output after the echo fail too.
    const std::string shown = c.echo + std::string(53 - c.echo.size(), ' ');
    EXPECT_EQ(fixture.echo(), shown) << "entry " << c.entry;
    if (!c.echo.empty()) {
      EXPECT_EQ(fixture.console.attributeAt(5, 28), 0x0E);
    }
    EXPECT_EQ(fixture.bells(), 0);
  }
}

// Ten refusals: a, space, escape and tab, two scan keys, comma, slash and e, and last 0x83. Only
// the 5 is kept, so the cursor moves one column.
TEST(ReadEntry, RefusedKeysRingOnceEachAndChangeNothing) {
  EntryFixture fixture(keyScript({keysOf("a \x1b\t"),
                                  {scanKey(59), scanKey(72)},
                                  keysOf("5,/e"),
                                  {Text(1, '\x83'), enterKey}}));
  EXPECT_EQ(fixture.read(), "5");
  EXPECT_EQ(fixture.echo(), "5" + std::string(52, ' '));
  EXPECT_EQ(fixture.console.console.cursor(), (CursorPosition{5, 29}));
  EXPECT_EQ(fixture.bells(), 10);
}

TEST(ReadEntry, BackspaceFirstIsIgnoredInALaterEntryToo) {
  EntryFixture fixture(keyScript({entryOf("12"), {backspaceKey, enterKey}}));
  EXPECT_EQ(fixture.read(), "12");
  // The entry starts empty again: a leftover "12" would let the backspace act and return "1".
  EXPECT_EQ(fixture.read(), "");
  EXPECT_EQ(fixture.echo(3), "12 ");
}

TEST(ReadEntry, StarQuitsWhateverWasTyped) {
  for (const std::vector<Text>& keys : {keysOf("*"), keysOf("12*3")}) {
    EntryFixture fixture(keys);
    // A script that runs out also throws EndRequested, so the cause has to be checked.
    testing::expectEnd([&] { fixture.read(); }, EndRequested::Cause::quit);
  }
}

TEST(ReadEntry, ALongEntryWrapsOntoTheNextRow) {
  // Of the 60 characters 53 fill columns 28 to 80; the other 7 go to row 6 and leave the cursor in
  // column 8.
  const std::string typed = std::string(30, '1') + std::string(30, '2');
  EntryFixture fixture(entryOf(typed));
  EXPECT_EQ(fixture.read(), typed);
  EXPECT_EQ(fixture.echo(), typed.substr(0, 53));
  EXPECT_EQ(fixture.console.rowText(6, 1, 8), typed.substr(53) + " ");
  EXPECT_EQ(fixture.console.console.cursor(), (CursorPosition{6, 8}));
}

TEST(ReadEntry, TextStorageEndsAtTheLongestText) {
  EntryFixture full(entryOf(std::string(entryTextLimit, '9')));
  EXPECT_EQ(full.read().size(), entryTextLimit);

  EntryFixture over(entryOf(std::string(entryTextLimit + 1, '9')));
  try {
    over.read();
    FAIL() << "an entry past the limit was accepted";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number(), ErrorNumber::textTooLong);
    EXPECT_EQ(error.place(), Place::appendEntry);
  }
}

}  // namespace
}  // namespace quorvel
