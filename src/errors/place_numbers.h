#pragma once

// Place numbers: where a run-time error was detected. The failure report shows
// them after " at pgm-ctr:". Each equilibrium statement has its own number,
// equal to the statement's position in the sequence; the other places are
// grouped by subsystem in tens.
//
// One list for the whole program, beside the errors, rather than one in each
// subsystem: the numbers are what a student reads in the report and must stay
// apart, which one table shows at a glance. It names places, not code: the
// model raises its errors with it and includes nothing of the screen or the
// entry editor.
//
//   1-28  equilibrium statements 1 to 28 (division by zero, binary32 overflow)
//   30    setting a default into its binary32 field
//   40    setColor: colour out of range
//   41    locate: row or column out of range
//   42    spaces: count out of range, or no text storage
//   43    repeatChar: count or code out of range, or no text storage
//   44    repeatFirst: count out of range or empty text, or no text storage
//   45    printNumber: a value with no number text (infinite or not a number)
//   50    title screen: centring column of a line (the division, the rounding)
//   60    parameter column: value over default
//   61    parameter column: hundredths
//   62    result column: tenths
//   70    entry value: digits over the power of ten
//   71    editing pass: new field value stored as binary32
//   72    entry editor: appending a typed character
//   73    editing pass: the entry's screen row rounded to a whole row
namespace quorvel {

enum class Place : int {
  // 1 to 28: the equilibrium statements, see statement().
  setDefault = 30,
  setColor = 40,
  locate = 41,
  spaces = 42,
  repeatChar = 43,
  repeatFirst = 44,
  printNumber = 45,
  titleCentring = 50,
  parameterRatio = 60,
  parameterHundredths = 61,
  resultTenths = 62,
  entryValue = 70,
  storeEntry = 71,
  appendEntry = 72,
  entryRow = 73,
};

// The place of equilibrium statement n (1 to 28).
constexpr Place statement(int n) {
  return static_cast<Place>(n);
}

}  // namespace quorvel
