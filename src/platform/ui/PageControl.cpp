/*
 * Keeps two page numbers, the current one and the one the dots show. They part only when a tap
 * comes while the display is deferred; setCurrentPage and updateCurrentPageDisplay bring them
 * together again. Tracking and drawing both centre the row of dots by sizeForNumberOfPages.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Localized.h"

namespace yarvo::platform::ui {

PageControl::PageControl(const Rect& frame) : Control(frame) { setIsAccessibilityElement(true); }

void PageControl::setNumberOfPages(int pages) {
  m_pages = std::max(0, pages);
  // With no pages the upper bound is max(0, -1) = 0, so the range stays valid and both numbers
  // rest at 0.
  m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
  m_displayed = std::clamp(m_displayed, 0, std::max(0, m_pages - 1));
  setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
  m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
  m_displayed = m_current;
  setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool on) {
  m_hidesForSinglePage = on;
  setNeedsDisplay();
}

void PageControl::updateCurrentPageDisplay() {
  m_displayed = m_current;
  setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
  if (pages <= 0) return {0, 36};
  // Gaps lie only between dots: 3 pages take 3 * 6 + 2 * 10 = 38.
  return {pages * kDotSize + (pages - 1) * kDotSpacing, 36};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(m_pages); }

void PageControl::endTracking(const Touch* touch, const Event* event) {
  if (!touch || m_pages <= 0 || !isInsideForTracking(touch->locationInView(this))) return;
  const double x = touch->locationInView(this).x;
  const Size dots = sizeForNumberOfPages(m_pages);
  const double left = (bounds().width() - dots.width) / 2;
  // The centre of the lit dot: 3 pages in a width of 100 start at 31, so page 1 has its centre at
  // 31 + 16 + 3 = 50.
  const double currentX = left + m_displayed * (kDotSize + kDotSpacing) + kDotSize / 2;
  const int next = std::clamp(x < currentX ? m_current - 1 : m_current + 1, 0, m_pages - 1);
  // A tap past the first or last page is clamped back to the same page and sends nothing.
  if (next == m_current) return;
  m_current = next;
  if (!m_defers) m_displayed = next;
  setNeedsDisplay();
  sendActionsForControlEvents(ControlEvent::ValueChanged, event);
}

void PageControl::drawRect(DrawContext& ctx, const Rect& rect) {
  if (m_pages <= 0 || (m_hidesForSinglePage && m_pages == 1)) return;
  const Size dots = sizeForNumberOfPages(m_pages);
  double x = rect.x() + (rect.width() - dots.width) / 2;
  const double y = rect.midY() - kDotSize / 2;
  for (int i = 0; i < m_pages; ++i) {
    ctx.setFillColor(i == m_displayed ? Color::whiteColor() : Color::white(1, 0.35));
    ctx.fillEllipse(Rect(x, y, kDotSize, kDotSize));
    x += kDotSize + kDotSpacing;
  }
}

std::string PageControl::accessibilityValue() const {
  if (m_pages <= 0) return {};
  // Pages count from 0 inside but from 1 when spoken.
  return fillPlaceholders(localizedString("page %d of %d"),
                          {std::to_string(m_current + 1), std::to_string(m_pages)});
}

uint64_t PageControl::accessibilityTraits() const {
  return Control::accessibilityTraits() | AccessibilityTrait::Adjustable;
}

}  // namespace yarvo::platform::ui
