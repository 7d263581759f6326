/*
 * Draws the text lines of an artwork row by hand, placing them in proportion to the owning row's
 * height. The row's height, artwork flag and screen are read from the cell at each draw, and
 * nothing is drawn before a cell is set. New lines or a changed highlight only request a redraw.
 */
#include "browse/ui/SBCellImageText.h"

#include "browse/ui/BVBase.h"
#include "browse/ui/SBCellImage.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The artwork text's fonts, made once for the process.
struct ArtworkFonts {
  Font bold19 = Font::boldSystemFont(19);
  Font bold15 = Font::boldSystemFont(15);
  Font bold13 = Font::boldSystemFont(13);
  Font plain13 = Font::systemFont(13);
};

const ArtworkFonts& fonts() {
  static const ArtworkFonts made;
  return made;
}

}  // namespace

SBCellImageText::SBCellImageText(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void SBCellImageText::setTextLines(std::vector<std::string> lines) {
  m_textLines = std::move(lines);
  setNeedsDisplay();
}

void SBCellImageText::setHighlighted(bool highlighted) {
  if (highlighted == m_highlighted) return;
  m_highlighted = highlighted;
  setNeedsDisplay();
}

void SBCellImageText::drawRect(DrawContext& ctx, const Rect&) {
  if (!m_cell || m_textLines.empty()) return;
  const BVBase* screen = m_cell->menu();
  const double e = m_cell->cellHeight() / SBCellImage::kCellHeight;
  const bool small = e < 0.9;
  // The smallest size the first line may shrink to. Without artwork it equals the 15-point font
  // used for two or more lines, so such a line is cut in the middle without shrinking first.
  const double minimum = m_cell->hasArtwork() ? 13 : 15;
  const size_t n = m_textLines.size() >= 2 ? m_textLines.size() : 1;
  const Size size = bounds().size;
  const Color text = screen ? screen->bvTextColor() : Color::black();
  ctx.setFillColor(m_highlighted ? Color::whiteColor() : text);

  const std::string& first = m_textLines.front();
  if (n == 1) {
    const Size measured = fonts().bold13.sizeOfText(first, size, LineBreakMode::WordWrap);
    // 19.5 is one and a half times the 13-point size, so a lone label this tall has wrapped and is
    // drawn over the whole view. A shorter one is drawn large on a single line below.
    if (measured.height >= 19.5) {
      ctx.drawText(first, Rect({0, 0}, size), fonts().bold13, LineBreakMode::WordWrap, TextAlignment::Left);
      return;
    }
  }
  // A lone line starts at 20 in a 75-high row. In a 60-high row e is 0.8, giving 16, which the
  // halving turns into 8. With more lines y is 0 either way.
  double y = n == 1 ? 20 * e : 0;
  if (small) y /= 2;
  ctx.drawText(first, Point{0, y}, size.width, n == 1 ? fonts().bold19 : fonts().bold15, minimum,
               LineBreakMode::MiddleTruncation, BaselineAdjustment::AlignBaselines);
  if (n < 2) return;
  // While highlighted, the white set above stays in force for the remaining lines.
  if (!m_highlighted && screen) ctx.setFillColor(screen->bvLightTextColor());
  ctx.drawText(m_textLines[1], Point{0, 20 * e}, size.width, fonts().plain13, 13, LineBreakMode::MiddleTruncation);
  if (n >= 3 && !small) {
    ctx.drawText(m_textLines[2], Point{0, 36 * e}, size.width, fonts().plain13, 13, LineBreakMode::MiddleTruncation);
  }
}

}  // namespace yarvo
