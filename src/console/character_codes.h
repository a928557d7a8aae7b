#pragma once

// The codes that mean something beyond their glyph, each named here once.
namespace quorvel {

// The control codes a written text can hold, and what the console does.
namespace controlCode {
inline constexpr int bell = 7;             // a tone; nothing written
inline constexpr int tab = 9;              // blanks to the next tab stop
inline constexpr int lineFeed = 10;        // a new line
inline constexpr int home = 11;            // the cursor to row 1, column 1
inline constexpr int formFeed = 12;        // the screen cleared
inline constexpr int carriageReturn = 13;  // a new line
inline constexpr int cursorRight = 28;
inline constexpr int cursorLeft = 29;
inline constexpr int cursorUp = 30;
inline constexpr int cursorDown = 31;
}  // namespace controlCode

// The key codes that inkey gives whatever the terminal sends, and the one key
// that ends the run.
namespace keyCode {
inline constexpr int backspace = 8;
inline constexpr int enter = 13;
inline constexpr int quit = 42;  // `*`, on the main keyboard or the keypad
}  // namespace keyCode

// The glyph of the screens' rules: box drawings light horizontal.
inline constexpr int horizontalLineGlyph = 196;

}  // namespace quorvel
