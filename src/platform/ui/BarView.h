#pragma once

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

enum class BarStyle { Default, Black };

// What the navigation bar and the toolbar share: their heights, and a look
// of bar style, tint and translucency, drawn as the bar's background and
// taken by its buttons. Main thread only.
class BarView : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kLandscapeHeight = 32;

  BarStyle barStyle() const { return m_barStyle; }
  void setBarStyle(BarStyle style);
  // Clear: the bar style's colour.
  Color tintColor() const { return m_tint; }
  void setTintColor(const Color& tint);
  bool isTranslucent() const { return m_translucent; }
  void setTranslucent(bool on);

 protected:
  explicit BarView(const Rect& frame);
  // The bar style or tint changed: the bar's buttons take the new look.
  virtual void barLookChanged() = 0;
  bool isBlack() const { return m_barStyle == BarStyle::Black; }
  // The background in the bar's look; the navigation bar's ends in a
  // shadow line at its foot.
  void drawBarBackground(DrawContext& context, const Rect& rect, bool bottomLine) const;

 private:
  BarStyle m_barStyle = BarStyle::Default;
  Color m_tint = Color::clear();
  bool m_translucent = false;
};

}  // namespace yarvo::platform::ui
