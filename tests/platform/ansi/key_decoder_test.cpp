#include "platform/ansi/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

std::string key(int code) {
  return std::string(1, static_cast<char>(code));
}
std::string scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}

std::vector<Text> allKeys(KeyDecoder& decoder) {
  std::vector<Text> keys;
  while (auto next = decoder.takeKey()) keys.push_back(*next);
  return keys;
}

std::vector<Text> decodeWhole(std::string_view bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  decoder.feed(bytes);
  decoder.timePassed();
  return allKeys(decoder);
}

struct SequenceCase {
  const char* name;
  std::string bytes;
  Text key;
};

void PrintTo(const SequenceCase& sequence, std::ostream* out) {
  *out << sequence.name;
}

std::string sequenceName(const ::testing::TestParamInfo<SequenceCase>& sequence) {
  return sequence.param.name;
}

class KnownSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KnownSequence, GivesExactlyOneKey) {
  KeyDecoder decoder;
  decoder.feed(GetParam().bytes);
  EXPECT_FALSE(decoder.waitingForMore());
  EXPECT_EQ(allKeys(decoder), std::vector<Text>{GetParam().key});
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KnownSequence,
    ::testing::Values(
        SequenceCase{"Letter", "a", key('a')}, SequenceCase{"Digit", "7", key('7')},
        SequenceCase{"Delete127IsBackspace", "\x7f", key(8)},
        SequenceCase{"ControlHIsBackspace", "\x08", key(8)}, SequenceCase{"Enter", "\r", key(13)},
        SequenceCase{"CtrlC", "\x03", key(3)}, SequenceCase{"CtrlZ", "\x1a", key(26)},
        SequenceCase{"CtrlBackslash", "\x1c", key(28)},
        SequenceCase{"TerminalLineFeedIsCtrlJ", "\n", key(10)}, SequenceCase{"Tab", "\t", key(9)},
        SequenceCase{"CtrlSpace", std::string(1, '\0'), scan(3)},
        SequenceCase{"Utf8Umlaut", "\xc3\xa4", key(0x84)},
        SequenceCase{"Utf8BoxLine", "\xe2\x94\x80", key(196)},
        SequenceCase{"Utf8NotInCodePage", "\xe2\x82\xac", scan(0)},
        SequenceCase{"Utf8FourBytes", "\xf0\x9f\x98\x80", scan(0)},
        SequenceCase{"CsiUp", "\x1b[A", scan(72)}, SequenceCase{"Ss3Up", "\x1bOA", scan(72)},
        SequenceCase{"CsiDown", "\x1b[B", scan(80)}, SequenceCase{"CsiLeft", "\x1b[D", scan(75)},
        SequenceCase{"Ss3Right", "\x1bOC", scan(77)}, SequenceCase{"Home", "\x1b[H", scan(71)},
        SequenceCase{"Ss3End", "\x1bOF", scan(79)}, SequenceCase{"HomeTilde", "\x1b[1~", scan(71)},
        SequenceCase{"RxvtHome", "\x1b[7~", scan(71)}, SequenceCase{"Insert", "\x1b[2~", scan(82)},
        SequenceCase{"Delete", "\x1b[3~", scan(83)}, SequenceCase{"PageUp", "\x1b[5~", scan(73)},
        SequenceCase{"PageDown", "\x1b[6~", scan(81)}, SequenceCase{"F1", "\x1bOP", scan(59)},
        SequenceCase{"F4", "\x1bOS", scan(62)}, SequenceCase{"F5", "\x1b[15~", scan(63)},
        SequenceCase{"F10", "\x1b[21~", scan(68)}, SequenceCase{"F11", "\x1b[23~", scan(133)},
        SequenceCase{"F12", "\x1b[24~", scan(134)}, SequenceCase{"VtF1", "\x1b[11~", scan(59)},
        SequenceCase{"ShiftF1", "\x1b[1;2P", scan(84)},
        SequenceCase{"ShiftF10", "\x1b[21;2~", scan(93)},
        SequenceCase{"CtrlF5", "\x1b[15;5~", scan(98)},
        SequenceCase{"AltF2", "\x1b[1;3Q", scan(105)},
        SequenceCase{"ShiftF12", "\x1b[24;2~", scan(136)},
        SequenceCase{"CtrlF11", "\x1b[23;5~", scan(137)},
        SequenceCase{"AltF12", "\x1b[24;3~", scan(140)},
        SequenceCase{"ShiftUpIsUp", "\x1b[1;2A", scan(72)},
        SequenceCase{"CtrlLeft", "\x1b[1;5D", scan(115)},
        SequenceCase{"CtrlShiftRight", "\x1b[1;6C", scan(116)},
        SequenceCase{"AltDown", "\x1b[1;3B", scan(160)},
        SequenceCase{"CtrlPageUp", "\x1b[5;5~", scan(132)},
        SequenceCase{"AltDelete", "\x1b[3;3~", scan(163)},
        SequenceCase{"CtrlHome", "\x1b[1;5H", scan(119)},
        SequenceCase{"ShiftTab", "\x1b[Z", scan(15)},
        SequenceCase{"RxvtShiftUp", "\x1b[a", scan(72)},
        SequenceCase{"RxvtCtrlLeft", "\x1bOd", scan(115)},
        SequenceCase{"RxvtShiftF3", "\x1b[13$", scan(86)},
        SequenceCase{"RxvtF13IsShiftF3", "\x1b[25~", scan(86)},
        SequenceCase{"RxvtF20IsShiftF10", "\x1b[34~", scan(93)},
        SequenceCase{"RxvtCtrlF18IsCtrlF8", "\x1b[32^", scan(101)},
        SequenceCase{"RxvtCtrlDelete", "\x1b[3^", scan(147)},
        SequenceCase{"RxvtCtrlShiftInsert", "\x1b[2@", scan(146)},
        SequenceCase{"RxvtAltUp", "\x1b\x1b[A", scan(152)},
        SequenceCase{"RxvtAltF1", "\x1b\x1bOP", scan(104)},
        SequenceCase{"LinuxF1", "\x1b[[A", scan(59)}, SequenceCase{"LinuxF5", "\x1b[[E", scan(63)},
        SequenceCase{"KeypadEnter", "\x1bOM", key(13)},
        SequenceCase{"KeypadStar", "\x1bOj", key('*')},
        SequenceCase{"KeypadDigit", "\x1bOu", key('5')},
        SequenceCase{"KeypadPoint", "\x1bOn", key('.')}, SequenceCase{"AltQ", "\x1bq", scan(16)},
        SequenceCase{"AltA",
                     "\x1b"
                     "a",
                     scan(30)},
        SequenceCase{"AltL", "\x1bl", scan(38)}, SequenceCase{"AltZ", "\x1bz", scan(44)},
        SequenceCase{"AltM", "\x1bm", scan(50)},
        SequenceCase{"Alt1",
                     "\x1b"
                     "1",
                     scan(120)},
        SequenceCase{"Alt9",
                     "\x1b"
                     "9",
                     scan(128)},
        SequenceCase{"Alt0",
                     "\x1b"
                     "0",
                     scan(129)},
        SequenceCase{"AltMinus", "\x1b-", scan(130)}, SequenceCase{"AltEquals", "\x1b=", scan(131)},
        SequenceCase{"AltBackspace", "\x1b\x7f", scan(14)},
        SequenceCase{"AltWithoutPcCode", "\x1b!", scan(0)},
        SequenceCase{"UnknownCsi", "\x1b[99;7;1x", scan(0)},
        SequenceCase{"UnknownTilde", "\x1b[99~", scan(0)},
        SequenceCase{"UnknownSs3", "\x1bOz", scan(0)},
        SequenceCase{"RxvtShiftRightLooksLikeDeviceAttributes", "\x1b[c", scan(77)},
        SequenceCase{"CtrlF3LooksLikeCursorReport", "\x1b[1;5R", scan(96)},
        SequenceCase{"CsiWithIntermediate", "\x1b[1 q", scan(0)},
        SequenceCase{"KittyPause", "\x1b[57362;5u", scan(0)}),
    sequenceName);

TEST(KeyDecoder, SeveralKeysInOneReadComeInOrder) {
  KeyDecoder decoder;
  decoder.feed("1\x1b[A\x1b[99~x\x1bOP\x7f\r");
  EXPECT_EQ(allKeys(decoder),
            (std::vector<Text>{key('1'), scan(72), scan(0), key('x'), scan(59), key(8), key(13)}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForItsRest) {
  const std::string bytes = "\x1b[15;5~\xe2\x94\x80";
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    KeyDecoder decoder;
    decoder.feed(bytes.substr(0, cut));
    std::vector<Text> keys = allKeys(decoder);
    decoder.feed(bytes.substr(cut));
    for (const auto& later : allKeys(decoder)) keys.push_back(later);
    EXPECT_EQ(keys, (std::vector<Text>{scan(98), key(196)})) << "cut at " << cut;
    EXPECT_FALSE(decoder.waitingForMore());
  }
}

TEST(KeyDecoder, LoneEscapeWaitsThenBecomesEscape) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_TRUE(decoder.waitingForMore());
  EXPECT_FALSE(decoder.hasKey());
  decoder.timePassed();
  EXPECT_EQ(allKeys(decoder), std::vector<Text>{key(27)});
  EXPECT_FALSE(decoder.waitingForMore());
}

TEST(KeyDecoder, EscapeThenSequenceIsAltOnlyWhenItComesAtOnce) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  decoder.timePassed();
  decoder.feed("\x1b[A");
  EXPECT_EQ(allKeys(decoder), (std::vector<Text>{key(27), scan(72)}));
}

TEST(KeyDecoder, IncompleteSequenceThatTimesOutIsOneKey) {
  EXPECT_EQ(decodeWhole("\x1b[1;5"), std::vector<Text>{scan(0)});
  EXPECT_EQ(decodeWhole("\x1b["), std::vector<Text>{scan(0)});
  EXPECT_EQ(decodeWhole("\x1bO"), std::vector<Text>{scan(24)});  // Alt+O
  // ESC P may begin an answer: alone it is Alt+P once no more came.
  EXPECT_EQ(decodeWhole("\x1bP"), std::vector<Text>{scan(25)});
  EXPECT_EQ(decodeWhole("\x1bPx"), (std::vector<Text>{scan(25), key('x')}));
  EXPECT_EQ(decodeWhole("\xe2\x94"), std::vector<Text>{scan(0)});
}

TEST(KeyDecoder, StrayByteEndsAMalformedSequence) {
  EXPECT_EQ(decodeWhole("\x1b[1\x01"), (std::vector<Text>{scan(0), key(1)}));
}

// ESC [ 1;1;1... without its final byte.
std::string unfinishedSequence(std::size_t bytes) {
  std::string sequence = "\x1b[";
  while (sequence.size() < bytes) sequence += "1;";
  sequence.resize(bytes);
  return sequence;
}

// An endless sequence is one unknown key once the cap is reached; the rest of
// it, to its final byte, is dropped, and the keys after it come as typed.
TEST(KeyDecoder, OverLongSequenceIsOneKeyAndItsRestIsDropped) {
  const std::string endless = unfinishedSequence(1 << 20);
  KeyDecoder whole;
  whole.feed(endless);
  EXPECT_LE(whole.heldBytes(), KeyDecoder::heldBytesCap);
  EXPECT_TRUE(whole.waitingForMore());
  KeyDecoder inReads;
  for (std::size_t at = 0; at < endless.size(); at += 256) {
    inReads.feed(std::string_view(endless).substr(at, 256));
    ASSERT_LE(inReads.heldBytes(), KeyDecoder::heldBytesCap) << "after " << at << " bytes";
  }
  for (KeyDecoder* decoder : {&whole, &inReads}) {
    decoder->feed("1;5Ax\x1b[A");
    EXPECT_EQ(allKeys(*decoder), (std::vector<Text>{scan(0), key('x'), scan(72)}));
    EXPECT_FALSE(decoder->waitingForMore());
  }
}

TEST(KeyDecoder, SequenceJustBelowTheCapIsStillOneSequence) {
  EXPECT_EQ(decodeWhole(unfinishedSequence(KeyDecoder::heldBytesCap - 1) + "~x"),
            (std::vector<Text>{scan(0), key('x')}));
}

// The wait for more ends the dropping, as does a byte no sequence holds.
TEST(KeyDecoder, DroppingEndsAtTheTimeoutOrAtAStrayByte) {
  KeyDecoder timedOut;
  timedOut.feed(unfinishedSequence(200));
  timedOut.timePassed();
  EXPECT_FALSE(timedOut.waitingForMore());
  timedOut.feed("1;");
  EXPECT_EQ(allKeys(timedOut), (std::vector<Text>{scan(0), key('1'), key(';')}));
  EXPECT_EQ(decodeWhole(unfinishedSequence(200) + "\r"), (std::vector<Text>{scan(0), key(13)}));
}

TEST(KeyDecoder, InvalidUtf8GivesOneUnknownKeyPerByte) {
  EXPECT_EQ(decodeWhole("\x80"
                        "a"),
            (std::vector<Text>{scan(0), key('a')}));
  EXPECT_EQ(decodeWhole("\xc3"
                        "a"),
            (std::vector<Text>{scan(0), key('a')}));
}

TEST(KeyDecoder, PipedLineFeedIsEnter) {
  EXPECT_EQ(decodeWhole("5\n", {.utf8 = true, .lineFeedIsEnter = true}),
            (std::vector<Text>{key('5'), key(13)}));
}

TEST(KeyDecoder, Latin1InputMapsToCodePage) {
  EXPECT_EQ(decodeWhole("\xe4\xb5", {.utf8 = false, .lineFeedIsEnter = false}),
            (std::vector<Text>{key(0x84), key(0xE6)}));
}

// What terminals answer to questions: never a key, whole or in pieces, with
// the keys around it as typed, and the answer kept as it came.
class TerminalAnswer : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(TerminalAnswer, IsNoKeyAndIsKept) {
  const std::string& answer = GetParam().bytes;
  const std::string typed = "1" + answer + "\x1b[A";
  KeyDecoder whole, byteByByte;
  whole.feed(typed);
  for (const char byte : typed) byteByByte.feed(std::string_view(&byte, 1));
  for (KeyDecoder* decoder : {&whole, &byteByByte}) {
    EXPECT_EQ(allKeys(*decoder), (std::vector<Text>{key('1'), scan(72)}));
    EXPECT_EQ(decoder->takeAnswer(), answer);
    EXPECT_FALSE(decoder->waitingForMore());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAnswer,
    ::testing::Values(SequenceCase{"DeviceAttributes", "\x1b[?64;1;2;6;9;15;22c", {}},
                      SequenceCase{"SecondaryDeviceAttributes", "\x1b[>41;379;0c", {}},
                      SequenceCase{"CursorReport", "\x1b[12;40R", {}},
                      SequenceCase{"StatusReport", "\x1b[0n", {}},
                      SequenceCase{"WindowReport", "\x1b[8;25;80t", {}},
                      SequenceCase{"RenditionReadBack", "\x1bP1$r0;48:2::1:2:3m\x1b\\", {}},
                      SequenceCase{"CapabilityFound", "\x1bP1+r524742=38\x1b\\", {}},
                      SequenceCase{"CapabilityNotFound", "\x1bP0+r\x1b\\", {}}),
    sequenceName);

TEST(KeyDecoder, AnswerCutShortWaitsLongerAndGoesWithoutAKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b[?6");
  EXPECT_TRUE(decoder.holdsAnswer());
  decoder.timePassed();
  decoder.feed("2c");
  EXPECT_EQ(allKeys(decoder), (std::vector<Text>{key('2'), key('c')}));
  KeyDecoder escape;
  escape.feed("\x1b");
  EXPECT_FALSE(escape.holdsAnswer());
}

// While questions are out, an answer's first bytes are held as long as an
// answer's rest, wherever it is cut; what an answer shares with keys is the
// key it is once nothing follows, and Escape typed before an answer stays Escape.
TEST(KeyDecoder, ExpectedAnswerCutAnywhereWaitsAsAnAnswer) {
  for (const std::string answer : {"\x1bP1$r48:2::1:2:3m\x1b\\", "\x1b[?64;1;2c"}) {
    for (std::size_t cut = 1; cut < answer.size(); ++cut) {
      KeyDecoder decoder;
      decoder.expectAnswers(true);
      decoder.feed(answer.substr(0, cut));
      EXPECT_TRUE(decoder.holdsAnswer()) << cut;
      decoder.feed(answer.substr(cut) + "1");
      EXPECT_EQ(allKeys(decoder), std::vector<Text>{key('1')}) << cut;
      EXPECT_EQ(decoder.takeAnswer(), answer) << cut;
    }
  }
  // Escape, Alt+Shift+P, Alt+[.
  for (const std::string start : {"\x1b", "\x1bP", "\x1b["}) {
    KeyDecoder decoder;
    decoder.expectAnswers(true);
    decoder.feed(start);
    decoder.timePassed();
    EXPECT_EQ(allKeys(decoder), decodeWhole(start)) << start.size();
    EXPECT_NE(decodeWhole(start), std::vector<Text>{}) << start.size();
  }
  KeyDecoder typed;
  typed.expectAnswers(true);
  typed.feed("\x1b");
  typed.feed("\x1b[?1;2c");
  EXPECT_EQ(allKeys(typed), std::vector<Text>{key(27)});
  EXPECT_EQ(typed.takeAnswer(), "\x1b[?1;2c");
  typed.expectAnswers(false);
  typed.feed("\x1b");
  EXPECT_FALSE(typed.holdsAnswer());
}

// A string answer past the cap is still one answer; one that an ESC cuts
// short ends there, and the ESC begins the next key.
TEST(KeyDecoder, AnswerStringEndsAtItsTerminatorOnly) {
  const std::string description = "\x1bP>|" + std::string(200, 'v');
  KeyDecoder decoder;
  decoder.feed(description);
  EXPECT_TRUE(decoder.holdsAnswer());
  decoder.feed("\x1b");
  decoder.feed("\\z\x1bP1$r0m\x1b[B");
  EXPECT_EQ(allKeys(decoder), (std::vector<Text>{key('z'), scan(80)}));
  EXPECT_EQ(decoder.takeAnswer(), description.substr(0, KeyDecoder::heldBytesCap));
  EXPECT_EQ(decoder.takeAnswer(), "\x1bP1$r0m");
  EXPECT_EQ(decodeWhole("\x1bP1$r0m\x18x"), std::vector<Text>{key('x')});
  // A control answer past the cap ends at its final byte.
  EXPECT_EQ(decodeWhole("\x1b[?" + unfinishedSequence(200).substr(2) + "cy"),
            std::vector<Text>{key('y')});
}

TEST(KeyDecoder, DiscardKeepsAPartialSequence) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[");
  decoder.discardKeys();
  EXPECT_FALSE(decoder.hasKey());
  decoder.feed("B");
  EXPECT_EQ(allKeys(decoder), std::vector<Text>{scan(80)});
}

}  // namespace
}  // namespace quorvel
