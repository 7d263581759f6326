#pragma once

// The views a table draws besides its cells: the title headers and footers
// of its sections and the section index. Private to src/platform/ui.

#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace yarvo::platform::ui {
class TableView;
}

namespace yarvo::platform::ui::detail {

// A section's title: a bar with bold white text in a plain table; bold
// grey text above (or smaller centred text below) the group in a grouped
// one.
class TableTitleView final : public View {
 public:
  TableTitleView(bool grouped, bool footer);
  void setTitle(const std::string& title);
  const std::string& title() const { return m_title; }
  bool isFooter() const { return m_footer; }
  // The height a title needs at a table width.
  static double heightFor(const std::string& title, bool grouped, bool footer, double tableWidth);
  void drawRect(DrawContext& context, const Rect& rect) override;
  bool isAccessibilityElement() const override { return !m_title.empty(); }
  std::string accessibilityLabel() const override { return m_title; }
  uint64_t accessibilityTraits() const override;

 private:
  bool m_grouped;
  bool m_footer;
  std::string m_title;
};

// The strip of index titles at the right edge; a touch or drag on it
// brings the section of the title under the finger to the top.
class TableIndexView final : public View {
 public:
  explicit TableIndexView(TableView* table);
  void setTitles(std::vector<std::string> titles);
  // The title position at a y of the strip's bounds, or -1.
  int indexAt(double y) const;
  void drawRect(DrawContext& context, const Rect& rect) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesMoved(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;

 private:
  void follow(const Touches& touches);
  TableView* m_table;  // the owner; this view is its subview
  std::vector<std::string> m_titles;
  bool m_touched = false;
  int m_last = -1;
};

}  // namespace yarvo::platform::ui::detail
