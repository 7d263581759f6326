#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace yarvo::platform::ui {

// A row of dots, one per page, the current one lit. A tap right of the
// current dot turns to the next page, left of it to the previous one, and
// sends ValueChanged; the first and last page stop there. With
// defersCurrentPageDisplay the dots keep showing the old page until
// updateCurrentPageDisplay. An adjustable accessibility element whose
// value is "page n of m". Main thread.
class PageControl : public Control {
 public:
  static constexpr double kDotSize = 6;
  static constexpr double kDotSpacing = 10;

  explicit PageControl(const Rect& frame = {});

  int numberOfPages() const { return m_pages; }
  // Keeps the current page within the pages.
  void setNumberOfPages(int pages);
  int currentPage() const { return m_current; }
  // No ValueChanged for a change made here.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return m_hidesForSinglePage; }
  void setHidesForSinglePage(bool on);
  bool defersCurrentPageDisplay() const { return m_defers; }
  void setDefersCurrentPageDisplay(bool on) { m_defers = on; }
  void updateCurrentPageDisplay();
  // The page the dots show as current.
  int displayedPage() const { return m_displayed; }
  // The width and height the dots of that many pages take.
  static Size sizeForNumberOfPages(int pages);

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityValue() const override;
  uint64_t accessibilityTraits() const override;

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  int m_pages = 0;
  int m_current = 0;
  int m_displayed = 0;
  bool m_hidesForSinglePage = false;
  bool m_defers = false;
};

}  // namespace yarvo::platform::ui
