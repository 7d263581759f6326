#pragma once

#include <memory>
#include <vector>

#include "platform/ui/BarView.h"

namespace yarvo::platform::ui {

class BarButtonItem;

// A bar of buttons, usually at the bottom of a screen: its items from left
// to right, fixed spaces at their width, flexible spaces sharing the room
// left over. Drawn like the navigation bar, in its tint or bar style.
// Main thread only.
class Toolbar : public BarView {
 public:
  explicit Toolbar(const Rect& frame = Rect(0, 0, 320, kHeight));
  ~Toolbar() override;

  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
  // Animated, the new buttons fade in.
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
  // The view showing an item (its custom view, or the bar's button); null
  // for spaces and for items not on the bar.
  View* viewForItem(const BarButtonItem* item) const;

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;

 protected:
  void barLookChanged() override;

 private:
  std::vector<std::shared_ptr<BarButtonItem>> m_items;
  // One per item; null for spaces.
  std::vector<std::shared_ptr<View>> m_views;
};

}  // namespace yarvo::platform::ui
