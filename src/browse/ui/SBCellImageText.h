#pragma once

#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace yarvo {

class SBCellImage;

// The text beside an artwork row's picture: up to three lines drawn by
// hand (the first bold and large, the others smaller in the screen's light
// text colour, all white while highlighted). A row less than 0.9 of the
// full height (75) draws its first line higher and no third line. Touches
// go through to the cell. Main thread only.
class SBCellImageText final : public platform::ui::View {
 public:
  explicit SBCellImageText(const platform::ui::Rect& frame);

  // The owning row (it outlives its text view); null while none.
  SBCellImage* cell() const { return m_cell; }
  void setCell(SBCellImage* cell) { m_cell = cell; }
  const std::vector<std::string>& textLines() const { return m_textLines; }
  void setTextLines(std::vector<std::string> lines);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool highlighted);

  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& rect) override;

 private:
  SBCellImage* m_cell = nullptr;
  std::vector<std::string> m_textLines;
  bool m_highlighted = false;
};

}  // namespace yarvo
