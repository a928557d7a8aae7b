#include "screen/ansi/frame_writer.h"

#include <optional>

#include "screen/ansi/escape_sequences.h"

namespace quorvel {

namespace {

// Builds one frame: runs of adjacent cells, each placed with CUP, colours set
// only where the attribute changes, the character set switched only where the
// glyph needs the other one. Colours and set are tracked within the frame
// alone, so nothing depends on what other output left behind.
class FrameBuilder {
 public:
  FrameBuilder(ColourMode colours, GlyphSet glyphs) : colours_(colours), glyphs_(glyphs) {}

  void startRun(int row, int column) { out_ += escape::cursorTo(row, column); }

  void cell(Cell cell) {
    if (!attribute_ || *attribute_ != cell.attribute) {
      out_ += colourSgr(colours_, cell.attribute);
      attribute_ = cell.attribute;
    }
    selectSet(usesLineDrawing(glyphs_, cell.code));
    out_ += glyphBytes(glyphs_, cell.code);
  }

  std::string finish() {
    selectSet(false);
    return std::move(out_);
  }

 private:
  void selectSet(bool lineDrawing) {
    if (lineDrawing == lineDrawing_) return;
    out_ += lineDrawing ? escape::lineDrawingSet : escape::asciiSet;
    lineDrawing_ = lineDrawing;
  }

  ColourMode colours_;
  GlyphSet glyphs_;
  std::string out_;
  std::optional<std::uint8_t> attribute_;
  bool lineDrawing_ = false;
};

}  // namespace

FrameWriter::FrameWriter(ColourMode colours, GlyphSet glyphs)
    : colours_(colours), glyphs_(glyphs) {}

std::string FrameWriter::update(const CellGrid& cells, const CellMask& changed) {
  CellMask wanted;
  for (std::size_t i = 0; i < screenCells; ++i)
    wanted[i] = changed[i] && (!known_[i] || front_[i] != cells[i]);
  std::string frame = draw(cells, wanted);
  for (std::size_t i = 0; i < screenCells; ++i)
    if (changed[i]) front_[i] = cells[i];
  known_ |= changed;
  return frame;
}

std::string FrameWriter::repaint() const {
  return draw(front_, known_);
}

std::string FrameWriter::draw(const CellGrid& cells, const CellMask& wanted) const {
  FrameBuilder frame(colours_, glyphs_);
  for (int row = 1; row <= screenRows; ++row) {
    bool inRun = false;
    for (int column = 1; column <= screenColumns; ++column) {
      const auto index = static_cast<std::size_t>(cellIndex(row, column));
      if (!wanted[index]) {
        inRun = false;
        continue;
      }
      if (!inRun) frame.startRun(row, column);
      inRun = true;
      frame.cell(cells[index]);
    }
  }
  return frame.finish();
}

}  // namespace quorvel
