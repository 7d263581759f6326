#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class BarButtonItem;

// A bar of buttons, usually at the bottom of a screen: its items from left
// to right, fixed spaces at their width, flexible spaces sharing the room
// left over. Drawn like the navigation bar, in its tint or bar style.
// Main thread only.
class Toolbar : public View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kLandscapeHeight = 32;

  explicit Toolbar(const Rect& frame = Rect(0, 0, 320, kHeight));
  ~Toolbar() override;

  BarStyle barStyle() const { return m_barStyle; }
  void setBarStyle(BarStyle style);
  Color tintColor() const { return m_tint; }
  void setTintColor(const Color& tint);
  bool isTranslucent() const { return m_translucent; }
  void setTranslucent(bool on);

  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
  // Animated, the new buttons fade in.
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  // The view showing an item (its custom view, or the bar's button); null
  // for spaces and for items not on the bar.
  View* viewForItem(const BarButtonItem* item) const;

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;

 private:
  BarStyle m_barStyle = BarStyle::Default;
  Color m_tint = Color::clear();
  bool m_translucent = false;
  std::vector<std::shared_ptr<BarButtonItem>> m_items;
  // One per item; null for spaces.
  std::vector<std::shared_ptr<View>> m_views;
};

}  // namespace yarvo::platform::ui
