#include "platform/ansi/key_sequences.h"

#include <array>
#include <string_view>

#include "console/character_codes.h"
#include "platform/ansi/sequence_bytes.h"

namespace quorvel {

namespace {

using pcKey::Scans;

// rxvt sends Shift+F3 to Shift+F10 as keys of their own (F13 to F20).
constexpr Scans shiftedFunctionKey(int n) {
  const Scans key = pcKey::functionKey(n);
  return {key.shift, key.shift, key.ctrl, key.alt};
}

// Keys sent as CSI or SS3 and a final letter, with modifiers as CSI 1 ; m letter.
struct LetterKey {
  char finalByte;
  Scans scans;
};
constexpr std::array<LetterKey, 10> letterKeys = {{
    {'A', pcKey::up},
    {'B', pcKey::down},
    {'C', pcKey::right},
    {'D', pcKey::left},
    {'H', pcKey::home},
    {'F', pcKey::end},
    {'P', pcKey::functionKey(1)},
    {'Q', pcKey::functionKey(2)},
    {'R', pcKey::functionKey(3)},
    {'S', pcKey::functionKey(4)},
}};

// Keys sent as CSI n ~, with modifiers as CSI n ; m ~ (xterm) or the finals
// $ ^ @ (rxvt: Shift, Ctrl, Ctrl+Shift).
struct NumberedKey {
  int number;
  Scans scans;
};
constexpr std::array<NumberedKey, 28> numberedKeys = {{
    {1, pcKey::home},
    {2, pcKey::insert},
    {3, pcKey::del},
    {4, pcKey::end},
    {5, pcKey::pageUp},
    {6, pcKey::pageDown},
    {7, pcKey::home},
    {8, pcKey::end},
    {11, pcKey::functionKey(1)},
    {12, pcKey::functionKey(2)},
    {13, pcKey::functionKey(3)},
    {14, pcKey::functionKey(4)},
    {15, pcKey::functionKey(5)},
    {17, pcKey::functionKey(6)},
    {18, pcKey::functionKey(7)},
    {19, pcKey::functionKey(8)},
    {20, pcKey::functionKey(9)},
    {21, pcKey::functionKey(10)},
    {23, pcKey::f11},
    {24, pcKey::f12},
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
    {'a', pcKey::up},
    {'b', pcKey::down},
    {'c', pcKey::right},
    {'d', pcKey::left},
}};

// Linux console: F1-F5 as CSI [ A-E.
constexpr std::array<LetterKey, 5> linuxFunctionKeys = {{
    {'A', pcKey::functionKey(1)},
    {'B', pcKey::functionKey(2)},
    {'C', pcKey::functionKey(3)},
    {'D', pcKey::functionKey(4)},
    {'E', pcKey::functionKey(5)},
}};

// The keypad in application mode sends SS3 and a letter for its characters.
constexpr std::string_view keypadFinals = "jklmnopqrstuvwxyXM";
constexpr std::string_view keypadCharacters = "*+,-./0123456789=\r";

constexpr std::string_view csi = "\x1b[";
constexpr std::string_view ss3 = "\x1bO";
using sequenceByte::deleteByte;
using sequenceByte::escapeByte;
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
  table.add(csiText + "Z", scanKey(pcKey::shiftTab));
  return table.take();
}

// Alt with a key sends ESC and the key's character; Backspace sends DEL as
// often as BS.
std::map<unsigned char, int> buildAltKeys() {
  std::map<unsigned char, int> keys;
  for (const auto& row : pcKey::altRows) {
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      const int scan = row.firstScan + static_cast<int>(i);
      const char key = row.keys[i];
      keys[static_cast<unsigned char>(key)] = scan;
      if (key >= 'a' && key <= 'z') keys[static_cast<unsigned char>(key - 'a' + 'A')] = scan;
    }
  }
  for (const auto& key : pcKey::altOthers)
    keys[static_cast<unsigned char>(key.character)] = key.scan;
  keys[deleteByte] = keys[keyCode::backspace];
  return keys;
}

}  // namespace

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
