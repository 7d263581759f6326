/*
 * Measures and draws section titles, and turns touches on the index strip into scrolling of the
 * table. Measuring and drawing share the same font choice and side margins, so a grouped title
 * given the height from heightFor wraps as it was measured. In the index, drawing and hit testing
 * likewise share the padding and divide the remaining height evenly among the titles. A touch goes
 * from the handlers through follow and indexAt to the table, which is told only when the title
 * under the finger changes.
 */
#include "platform/ui/detail/TableDecorViews.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"
#include "platform/ui/TableView.h"

namespace yarvo::platform::ui::detail {

namespace {

constexpr double kGroupedTitleX = 19;
const Color kGroupedTitleColor = Color::rgb(0.3, 0.34, 0.42);

// A plain table uses one font for headers and footers alike; the footer flag matters only when
// grouped.
Font titleFont(bool grouped, bool footer) {
  if (!grouped) return Font::boldSystemFont(18);
  return footer ? Font::systemFont(15) : Font::boldSystemFont(17);
}

constexpr double kIndexPadding = 6;

}  // namespace

// --- titles ---

TableTitleView::TableTitleView(bool grouped, bool footer) : m_grouped(grouped), m_footer(footer) {
  setUserInteractionEnabled(false);
}

void TableTitleView::setTitle(const std::string& title) {
  m_title = title;
  setNeedsDisplay();
}

// Plain titles have a fixed height whatever their text. Grouped ones wrap, so their height depends
// on the width; a width of zero or less is replaced by 320 so that an estimate is still possible.
// The extra 16 of a header is 10 above and 6 below the text, and the 12 of a footer is 6 on each
// side: text 20.3 high gives 37 or 33.
double TableTitleView::heightFor(const std::string& title, bool grouped, bool footer, double tableWidth) {
  if (!grouped) return TableView::kPlainHeaderHeight;
  if (tableWidth <= 0) tableWidth = 320;
  const Size s = titleFont(true, footer).sizeOfText(title, Size{std::max(1.0, tableWidth - 2 * kGroupedTitleX), 0},
                                                    LineBreakMode::WordWrap);
  return std::ceil(s.height) + (footer ? 12 : 16);
}

uint64_t TableTitleView::accessibilityTraits() const { return AccessibilityTrait::Header; }

void TableTitleView::drawRect(DrawContext& ctx, const Rect& r) {
  const Font f = titleFont(m_grouped, m_footer);
  if (!m_grouped) {
    ctx.save();
    ctx.clipToRect(r);
    ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                           {{0, Color::rgb(0.56, 0.62, 0.69, 0.92)}, {1, Color::rgb(0.69, 0.73, 0.78, 0.92)}});
    ctx.restore();
    ctx.setFillColor(Color::rgb(0.45, 0.5, 0.56));
    ctx.fillRect(Rect(r.x(), r.y(), r.width(), 1));
    // Set after the bar and its top line are filled, so that only the text casts the shadow.
    ctx.setShadow({0, 1}, 0, Color::black().withAlpha(0.35));
    ctx.setFillColor(Color::whiteColor());
    ctx.drawText(m_title, Rect(12, r.midY() - f.lineHeight() / 2, r.width() - 24, f.lineHeight()), f,
                 LineBreakMode::TailTruncation, TextAlignment::Left);
    return;
  }
  const Rect text(kGroupedTitleX, 0, std::max(1.0, r.width() - 2 * kGroupedTitleX), r.height());
  const Size s = f.sizeOfText(m_title, Size{text.width(), 0}, LineBreakMode::WordWrap);
  ctx.setShadow({0, 1}, 0, Color::whiteColor());
  ctx.setFillColor(kGroupedTitleColor);
  // The title keeps 6 points from the edge that faces its group: a footer hangs from the top, a
  // header stands on the bottom. A header 37 high with text 21 high starts at 10.
  const double y = m_footer ? 6 : r.height() - 6 - std::ceil(s.height);
  ctx.drawText(m_title, Rect(text.x(), y, text.width(), std::ceil(s.height) + 1), f, LineBreakMode::WordWrap,
               m_footer ? TextAlignment::Center : TextAlignment::Left);
}

// --- index ---

TableIndexView::TableIndexView(TableView* table) : m_table(table) {}

void TableIndexView::setTitles(std::vector<std::string> titles) {
  m_titles = std::move(titles);
  setNeedsDisplay();
}

// Points in the padding or beyond the strip clamp to the first or last title, so a drag past an
// end stays there. With 20 titles in a height of 212 each step is 10: y 50 gives 4, y 0 gives 0
// and y 212 gives 19. A strip too short for its padding answers 0 before the step could become
// zero.
int TableIndexView::indexAt(double y) const {
  if (m_titles.empty()) return -1;
  const double h = bounds().height() - 2 * kIndexPadding;
  if (h <= 0) return 0;
  const double step = h / static_cast<double>(m_titles.size());
  const int i = static_cast<int>(std::floor((y - bounds().y() - kIndexPadding) / step));
  return std::clamp(i, 0, static_cast<int>(m_titles.size()) - 1);
}

void TableIndexView::drawRect(DrawContext& ctx, const Rect& r) {
  if (m_touched) {
    Path p;
    p.addRoundedRect(r.insetBy(4, 2), 10);
    ctx.setFillColor(Color::black().withAlpha(0.2));
    ctx.fillPath(p);
  }
  if (m_titles.empty()) return;
  const double h = r.height() - 2 * kIndexPadding;
  const double step = h / static_cast<double>(m_titles.size());
  // The font shrinks with the step but stays between 6 and 13: a step of 10 gives 8, a step of 30
  // gives 13.
  const Font f = Font::boldSystemFont(std::clamp(step - 2, 6.0, 13.0));
  ctx.setFillColor(Color::rgb(0.36, 0.4, 0.49));
  for (size_t i = 0; i < m_titles.size(); ++i) {
    const double y = r.y() + kIndexPadding + step * static_cast<double>(i) + (step - f.lineHeight()) / 2;
    ctx.drawText(m_titles[i], Rect(r.x(), y, r.width(), f.lineHeight()), f, LineBreakMode::Clip,
                 TextAlignment::Center);
  }
}

void TableIndexView::follow(const Touches& touches) {
  if (touches.empty()) return;
  const int i = indexAt(touches.front()->locationInView(this).y);
  // A drag within one title must not scroll the table again at each move.
  if (i < 0 || i == m_last) return;
  m_last = i;
  m_table->scrollToSectionIndexTitle(i);
}

void TableIndexView::touchesBegan(const Touches& touches, const Event&) {
  m_touched = true;
  // Forgetting the last title before follow runs lets a new touch on the same title scroll again.
  m_last = -1;
  setNeedsDisplay();
  follow(touches);
}

void TableIndexView::touchesMoved(const Touches& touches, const Event&) { follow(touches); }

void TableIndexView::touchesEnded(const Touches&, const Event&) {
  m_touched = false;
  setNeedsDisplay();
}

void TableIndexView::touchesCancelled(const Touches&, const Event&) {
  m_touched = false;
  setNeedsDisplay();
}

}  // namespace yarvo::platform::ui::detail
