#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

// A view that shows text: one line by default (cut as the line-break mode
// says, tail truncation unless set), or wrapped over numberOfLines lines
// (0 for as many as fit), centred vertically. With adjustsFontSizeToFitWidth
// a single line shrinks down to minimumFontSize before it is cut. It takes
// no touches and is an accessibility element whose label is its text.
// Main thread.
class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  const std::string& text() const { return m_text; }
  void setText(const std::string& text);
  const Font& font() const { return m_font; }
  void setFont(const Font& font);
  Color textColor() const { return m_textColor; }
  void setTextColor(const Color& color);
  Color highlightedTextColor() const { return m_highlightedTextColor; }
  void setHighlightedTextColor(const Color& color);
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool highlighted);
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  TextAlignment textAlignment() const { return m_alignment; }
  void setTextAlignment(TextAlignment alignment);
  LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
  void setLineBreakMode(LineBreakMode mode);
  int numberOfLines() const { return m_numberOfLines; }
  void setNumberOfLines(int lines);
  bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumFontSize() const { return m_minimumFontSize; }
  void setMinimumFontSize(double size);
  BaselineAdjustment baselineAdjustment() const { return m_baselineAdjustment; }
  void setBaselineAdjustment(BaselineAdjustment adjustment);
  Color shadowColor() const { return m_shadowColor; }
  void setShadowColor(const Color& color);
  Size shadowOffset() const { return m_shadowOffset; }
  void setShadowOffset(Size offset);

  // The font size a single line would be drawn at now.
  double displayedFontSize() const;

  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;
  std::string accessibilityLabel() const override;
  uint64_t accessibilityTraits() const override;

 private:
  std::string m_text;
  Font m_font = Font::systemFont(17);
  Color m_textColor = Color::black();
  Color m_highlightedTextColor = Color::clear();
  bool m_highlighted = false;
  bool m_enabled = true;
  TextAlignment m_alignment = TextAlignment::Left;
  LineBreakMode m_lineBreakMode = LineBreakMode::TailTruncation;
  int m_numberOfLines = 1;
  bool m_adjustsFontSize = false;
  double m_minimumFontSize = 0;
  BaselineAdjustment m_baselineAdjustment = BaselineAdjustment::AlignBaselines;
  Color m_shadowColor = Color::clear();
  Size m_shadowOffset{0, -1};
};

}  // namespace yarvo::platform::ui
