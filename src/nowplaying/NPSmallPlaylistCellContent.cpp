/*
 * Paints a playlist row from three stored values: the track record, the row index and the current
 * flag. Each setter stores its value and asks for a redraw, so they can be called in any order.
 * Drawing reads all three and leaves out a title or artist that the record can't supply.
 */
#include "nowplaying/NPSmallPlaylistCellContent.h"

#include <optional>
#include <string>

#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kTextX = 45;
constexpr double kNumberWidth = 25;

// Made on first use and kept, so redraws don't build the font again.
const Font& titleFont() {
  static const Font f = Font::boldSystemFont(14);
  return f;
}
const Font& artistFont() {
  static const Font f = Font::systemFont(12);
  return f;
}
const Font& smallNumberFont() {
  static const Font f = Font::boldSystemFont(12);
  return f;
}

// A text or a number of the record; nothing for anything else.
std::optional<std::string> textOf(const Value& dataset, const char* key) {
  const Value* v = nonNullObjextForKey(dataset, key);
  // The type test keeps arrays and other non-text values from being drawn; a numeric title such as
  // 1999 still passes.
  if (!v || !(v->is_string() || v->is_number())) return std::nullopt;
  return stringForKey(dataset, key);
}

}  // namespace

NPSmallPlaylistCellContent::NPSmallPlaylistCellContent(const Rect& frame) : View(frame) {
  setIsAccessibilityElement(false);
}

void NPSmallPlaylistCellContent::setDataset(const Value& dataset) {
  m_dataset = dataset;
  setNeedsDisplay();
}

void NPSmallPlaylistCellContent::setCurrent(bool current) {
  m_current = current;
  setNeedsDisplay();
}

void NPSmallPlaylistCellContent::setRow(int row) {
  m_row = row;
  setNeedsDisplay();
}

Font NPSmallPlaylistCellContent::numberFont(const std::string& number) {
  // Measured in the larger font; a number exactly 25 points wide still fits and stays at 14.
  return titleFont().sizeOfText(number).width > kNumberWidth ? smallNumberFont() : titleFont();
}

void NPSmallPlaylistCellContent::drawRect(DrawContext& ctx, const Rect& rect) {
  // What remains right of the text column: a 320-point rectangle leaves 275 for title and artist.
  const double width = rect.width() - kTextX;
  if (auto title = textOf(m_dataset, "title")) {
    ctx.setFillColor(Color::whiteColor());
    ctx.drawText(*title, Point{kTextX, 3}, width, titleFont(), 12, LineBreakMode::MiddleTruncation,
                 BaselineAdjustment::AlignBaselines);
  }
  const std::string number = platform::formatText("%d", m_row + 1);
  const Font nf = numberFont(number);
  const double height = nf.lineHeight();
  ctx.setFillColor(Color::whiteColor());
  // Centres the line in the row, then lifts it a point: a line height of 17 gives y = (41 - 17) /
  // 2 - 1 = 11.
  ctx.drawText(number, Rect(0, (kRowHeight - height) / 2 - 1, kNumberWidth, kRowHeight), nf,
               LineBreakMode::HeadTruncation, TextAlignment::Right);
  if (auto artist = textOf(m_dataset, "artist")) {
    ctx.setFillColor(Color::lightGray());
    ctx.drawText(*artist, Point{kTextX, 21}, width, artistFont(), 12, LineBreakMode::MiddleTruncation,
                 BaselineAdjustment::AlignBaselines);
  }
  if (m_current) {
    static const Image marker = Image::named("currtrack.png");
    // x = 30 lies in the gap between the number column, which ends at 25, and the text at 45.
    ctx.drawImage(marker, Point{30, 10.5});
  }
}

}  // namespace yarvo
