#include "platform/ansi/key_sequences.h"

#include <array>
#include <string_view>

namespace quorvel {

namespace {

// The PC scan codes of one key: alone (or with Shift where the PC gives the
// plain code), with Shift, with Ctrl, with Alt.
struct Scans {
  int plain, shift, ctrl, alt;
};

constexpr Scans cursorKey(int plain, int ctrl, int alt) {
  return {plain, plain, ctrl, alt};
}
constexpr Scans functionKey(int n) {  // F1-F10
  return {58 + n, 83 + n, 93 + n, 103 + n};
}

// rxvt sends Shift+F3 to Shift+F10 as keys of their own (F13 to F20).
constexpr Scans shiftedFunctionKey(int n) {
  const Scans key = functionKey(n);
  return {key.shift, key.shift, key.ctrl, key.alt};
}

constexpr Scans up = cursorKey(72, 141, 152);
constexpr Scans down = cursorKey(80, 145, 160);
constexpr Scans right = cursorKey(77, 116, 157);
constexpr Scans left = cursorKey(75, 115, 155);
constexpr Scans home = cursorKey(71, 119, 151);
constexpr Scans end = cursorKey(79, 117, 159);
constexpr Scans pageUp = cursorKey(73, 132, 153);
constexpr Scans pageDown = cursorKey(81, 118, 161);
constexpr Scans insert = cursorKey(82, 146, 162);
constexpr Scans del = cursorKey(83, 147, 163);
constexpr Scans f11 = {133, 135, 137, 139};
constexpr Scans f12 = {134, 136, 138, 140};

// Keys sent as CSI or SS3 and a final letter, with modifiers as CSI 1 ; m letter.
struct LetterKey {
  char finalByte;
  Scans scans;
};
constexpr std::array<LetterKey, 10> letterKeys = {{
    {'A', up},
    {'B', down},
    {'C', right},
    {'D', left},
    {'H', home},
    {'F', end},
    {'P', functionKey(1)},
    {'Q', functionKey(2)},
    {'R', functionKey(3)},
    {'S', functionKey(4)},
}};

// Keys sent as CSI n ~, with modifiers as CSI n ; m ~ (xterm) or the finals
// $ ^ @ (rxvt: Shift, Ctrl, Ctrl+Shift).
struct NumberedKey {
  int number;
  Scans scans;
};
constexpr std::array<NumberedKey, 28> numberedKeys = {{
    {1, home},
    {2, insert},
    {3, del},
    {4, end},
    {5, pageUp},
    {6, pageDown},
    {7, home},
    {8, end},
    {11, functionKey(1)},
    {12, functionKey(2)},
    {13, functionKey(3)},
    {14, functionKey(4)},
    {15, functionKey(5)},
    {17, functionKey(6)},
    {18, functionKey(7)},
    {19, functionKey(8)},
    {20, functionKey(9)},
    {21, functionKey(10)},
    {23, f11},
    {24, f12},
    {25, shiftedFunctionKey(3)},
    {26, shiftedFunctionKey(4)},
    {28, shiftedFunctionKey(5)},
    {29, shiftedFunctionKey(6)},
    {31, shiftedFunctionKey(7)},
    {32, shiftedFunctionKey(8)},
    {33, shiftedFunctionKey(9)},
    {34, shiftedFunctionKey(10)},
}};

// rxvt: shifted arrows as CSI a-d, Ctrl arrows as SS3 a-d.
constexpr std::array<LetterKey, 4> rxvtArrows = {{
    {'a', up},
    {'b', down},
    {'c', right},
    {'d', left},
}};

// Linux console: F1-F5 as CSI [ A-E.
constexpr std::array<LetterKey, 5> linuxFunctionKeys = {{
    {'A', functionKey(1)},
    {'B', functionKey(2)},
    {'C', functionKey(3)},
    {'D', functionKey(4)},
    {'E', functionKey(5)},
}};

// The keypad in application mode sends SS3 and a letter for its characters.
constexpr std::string_view keypadFinals = "jklmnopqrstuvwxyXM";
constexpr std::string_view keypadCharacters = "*+,-./0123456789=\r";

constexpr int shiftTabScan = 15;

// Alt with a key sends ESC and the key's character.
struct AltKey {
  char character;
  int scan;
};
constexpr std::string_view altTopRow = "qwertyuiop";
constexpr std::string_view altMiddleRow = "asdfghjkl";
constexpr std::string_view altBottomRow = "zxcvbnm";
constexpr std::string_view altDigits = "123456789";
constexpr int altTopRowScan = 16, altMiddleRowScan = 30, altBottomRowScan = 44, altDigitScan = 120;
constexpr std::array<AltKey, 8> altOthers = {{
    {'0', 129},
    {'-', 130},
    {'=', 131},
    {'\x7f', 14},
    {'\x08', 14},
    {'\r', 28},
    {'\x1b', 1},
    {'\t', 165},
}};

constexpr std::string_view csi = "\x1b[";
constexpr std::string_view ss3 = "\x1bO";
constexpr char escapeByte = '\x1b';
constexpr int lowestModifier = 1, highestModifier = 8;

// The xterm modifier parameter m is 1 + Shift 1 + Alt 2 + Ctrl 4; the PC has
// one code per key for Ctrl, for Alt and for Shift, in that precedence.
int scanWithModifier(const Scans& scans, int modifier) {
  const int held = modifier - 1;
  if (held & 4) return scans.ctrl;
  if (held & 2) return scans.alt;
  if (held & 1) return scans.shift;
  return scans.plain;
}

class TableBuilder {
 public:
  // A plain sequence; ESC before it (rxvt) is the same key with Alt.
  void plain(const std::string& sequence, const Scans& scans) {
    add(sequence, scanKey(scans.plain));
    add(escapeByte + sequence, scanKey(scans.alt));
  }
  void modified(const std::string& prefix, char finalByte, const Scans& scans) {
    for (int m = lowestModifier; m <= highestModifier; ++m)
      add(prefix + ";" + std::to_string(m) + finalByte, scanKey(scanWithModifier(scans, m)));
  }
  void add(const std::string& sequence, const Text& key) { table_.emplace(sequence, key); }
  std::map<std::string, Text> take() { return std::move(table_); }

 private:
  std::map<std::string, Text> table_;
};

std::map<std::string, Text> buildKeySequences() {
  TableBuilder table;
  const std::string csiText(csi), ss3Text(ss3);
  for (const auto& key : letterKeys) {
    table.plain(csiText + key.finalByte, key.scans);
    table.plain(ss3Text + key.finalByte, key.scans);
    table.modified(csiText + "1", key.finalByte, key.scans);
  }
  for (const auto& key : numberedKeys) {
    const std::string start = csiText + std::to_string(key.number);
    table.plain(start + "~", key.scans);
    table.modified(start, '~', key.scans);
    table.add(start + "$", scanKey(key.scans.shift));
    table.add(start + "^", scanKey(key.scans.ctrl));
    table.add(start + "@", scanKey(key.scans.ctrl));
  }
  for (const auto& key : rxvtArrows) {
    table.add(csiText + key.finalByte, scanKey(key.scans.shift));
    table.add(ss3Text + key.finalByte, scanKey(key.scans.ctrl));
  }
  for (const auto& key : linuxFunctionKeys) table.plain(csiText + "[" + key.finalByte, key.scans);
  for (std::size_t i = 0; i < keypadFinals.size(); ++i)
    table.add(ss3Text + keypadFinals[i], Text(1, keypadCharacters[i]));
  table.add(csiText + "Z", scanKey(shiftTabScan));
  return table.take();
}

std::map<unsigned char, int> buildAltKeys() {
  std::map<unsigned char, int> keys;
  const auto addRow = [&keys](std::string_view row, int firstScan) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int scan = firstScan + static_cast<int>(i);
      keys[static_cast<unsigned char>(row[i])] = scan;
      keys[static_cast<unsigned char>(row[i] - 'a' + 'A')] = scan;
    }
  };
  addRow(altTopRow, altTopRowScan);
  addRow(altMiddleRow, altMiddleRowScan);
  addRow(altBottomRow, altBottomRowScan);
  for (std::size_t i = 0; i < altDigits.size(); ++i)
    keys[static_cast<unsigned char>(altDigits[i])] = altDigitScan + static_cast<int>(i);
  for (const auto& key : altOthers) keys[static_cast<unsigned char>(key.character)] = key.scan;
  return keys;
}

}  // namespace

Text scanKey(int scanCode) {
  return Text{'\0', static_cast<char>(scanCode)};
}

Text unknownKey() {
  return scanKey(0);
}

const std::map<std::string, Text>& keySequences() {
  static const std::map<std::string, Text> table = buildKeySequences();
  return table;
}

std::optional<Text> altKey(unsigned char byte) {
  static const std::map<unsigned char, int> keys = buildAltKeys();
  const auto found = keys.find(byte);
  if (found == keys.end()) return std::nullopt;
  return scanKey(found->second);
}

}  // namespace quorvel
