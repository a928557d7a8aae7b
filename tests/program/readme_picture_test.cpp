// The README's picture of the main screen is the program's own: the program
// runs on a pseudo-terminal in 24-bit colour, its cells are drawn as SVG (one
// run of text per colour, on its background) and rsvg-convert makes the PNG,
// which must equal the one committed. QUORVEL_UPDATE_PICTURE=1 writes it into
// the source tree instead, after a change to the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "launches.h"
#include "pty_terminal.h"

namespace quorvel::ptytest {
namespace {

// The screen font's advance (DejaVu Sans Mono: 1233 of 2048 units to the em)
// and a row's height, in pixels at 16 px.
constexpr double fontSize = 16;
constexpr double advance = fontSize * 1233 / 2048;
constexpr int rowHeight = 19;
constexpr double baseline = 15;

std::string hexOf(const CellColour& colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

void escapeInto(std::string& out, char32_t character) {
  switch (character) {
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    case U'&':
      out += "&amp;";
      break;
    default:
      out += utf8Of(character);
  }
}

// One row: its background runs as rectangles, its text runs in their colour.
void drawRow(std::ostringstream& svg, const PtyTerminal& terminal, int row) {
  const double top = (row - 1) * rowHeight;
  for (int column = 1; column <= 80;) {
    const TerminalCell first = terminal.cell(row, column);
    int end = column;
    while (end <= 80 && terminal.cell(row, end).background == first.background &&
           terminal.cell(row, end).foreground == first.foreground)
      ++end;
    std::string text;
    for (int at = column; at < end; ++at) escapeInto(text, terminal.cell(row, at).character);
    svg << "<rect x=\"" << (column - 1) * advance << "\" y=\"" << top << "\" width=\""
        << (end - column) * advance + 0.5 << "\" height=\"" << rowHeight << "\" fill=\""
        << hexOf(first.background) << "\"/>\n"
        << "<text x=\"" << (column - 1) * advance << "\" y=\"" << top + baseline << "\" fill=\""
        << hexOf(first.foreground) << "\">" << text << "</text>\n";
    column = end;
  }
}

std::string pictureOf(const PtyTerminal& terminal) {
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << static_cast<int>(80 * advance + 1)
      << "\" height=\"" << 25 * rowHeight << "\" font-family=\"DejaVu Sans Mono\" font-size=\""
      << fontSize << "\" xml:space=\"preserve\">\n";
  for (int row = 1; row <= 25; ++row) drawRow(svg, terminal, row);
  svg << "</svg>\n";
  return svg.str();
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReadmePicture, IsTheProgramsMainScreen) {
  // The font where Debian's fonts-dejavu-core puts it (the page's build takes it there too);
  // rsvg-convert finds it through the fontconfig library it links.
  if (std::system("command -v rsvg-convert >/dev/null") != 0 ||
      !std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"))
    GTEST_SKIP() << "drawing the picture needs rsvg-convert (librsvg2-bin) and fonts-dejavu-core";
  PtyTerminal terminal{programLaunch(trueColourSetting())};
  ASSERT_TRUE(terminal.waitForText(21, 28, "Press ENTER to continue"));
  terminal.send("\r");
  ASSERT_TRUE(terminal.waitForText(15, 18, " 5500 "));

  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quorvel-readme-picture-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "main-screen.svg") << pictureOf(terminal);
  const std::string draw = "rsvg-convert -o '" + (folder / "main-screen.png").string() + "' '" +
                           (folder / "main-screen.svg").string() + "'";
  ASSERT_EQ(std::system(draw.c_str()), 0) << draw;

  const std::filesystem::path committed = QUORVEL_SOURCE_DIR "/doc/main-screen.png";
  if (std::getenv("QUORVEL_UPDATE_PICTURE") != nullptr)
    std::filesystem::copy_file(folder / "main-screen.png", committed,
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(contentsOf(folder / "main-screen.png") == contentsOf(committed))
      << "the main screen differs from " << committed << ": see " << folder
      << " (QUORVEL_UPDATE_PICTURE=1 makes it anew)";
  if (!HasFailure()) std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quorvel::ptytest
