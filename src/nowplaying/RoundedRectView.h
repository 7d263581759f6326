#pragma once

#include "platform/ui/View.h"

namespace yarvo {

// A layout view that draws a filled and stroked rounded rectangle and is
// transparent around it: it ignores background colour and opacity.
class RoundedRectView : public platform::ui::View {
 public:
  // Stroke and fill RGB 23, 59, 102 at alpha 0.6, stroke width 1, corner
  // radius 30.
  explicit RoundedRectView(const platform::ui::Rect& frame = {});

  platform::ui::Color strokeColor() const { return m_strokeColor; }
  void setStrokeColor(const platform::ui::Color& c);
  platform::ui::Color rectColor() const { return m_rectColor; }
  void setRectColor(const platform::ui::Color& c);
  double strokeWidth() const { return m_strokeWidth; }
  void setStrokeWidth(double w);
  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double r);
  // The radius drawn: the corner radius, at most half the width and half
  // the height.
  double effectiveRadius() const;

  void setBackgroundColor(const platform::ui::Color&) override {}
  void setOpaque(bool) override {}
  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& rect) override;

 private:
  platform::ui::Color m_strokeColor;
  platform::ui::Color m_rectColor;
  double m_strokeWidth = 1.0;
  double m_cornerRadius = 30;
};

}  // namespace yarvo
