#pragma once

// The look shared by the navigation bar, the toolbar and the tab bar: the
// bars' gradients and the button shown for a bar button item. Private to
// src/platform/ui.

#include <memory>
#include <optional>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"

namespace yarvo::platform::ui::detail {

// Fills rect with a bar's gradient: the tint when there is one (not
// clear), else the bar style's colour (blue-grey, or black).
void drawBarBackground(DrawContext& ctx, const Rect& rect, const Color& tint, bool black, double alpha, bool lineAtBottom);
// The colour a bordered button takes on a bar of that tint.
Color buttonColorForTint(const Color& tint, bool black);
// Draws a system item's icon centred in rect.
void drawSystemIcon(DrawContext& ctx, BarButtonSystemItem item, const Rect& rect, const Color& color);

// The button of a bar button item. It follows the item (title, image,
// enabled) and runs its action when tapped. A back button is drawn as an
// arrow pointing left.
class BarButtonView final : public Control {
 public:
  enum class Place { NavigationBar, Toolbar };
  BarButtonView(std::shared_ptr<BarButtonItem> item, Place place, bool backButton = false);
  ~BarButtonView() override;

  BarButtonItem* item() const { return m_item.get(); }
  bool isBackButton() const { return m_back; }
  void setTint(const Color& tint, bool black);
  // The height the bar gives its buttons.
  void setBarHeight(double height);

  Size sizeThatFits(Size size) const override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  bool isAccessibilityElement() const override { return true; }
  std::string accessibilityLabel() const override;
  uint64_t accessibilityTraits() const override;

 protected:
  void endTracking(const Touch* touch, const Event* event) override;

 private:
  bool bordered() const;
  std::shared_ptr<BarButtonItem> m_item;
  Place m_place;
  bool m_back;
  Color m_tint = Color::clear();
  bool m_black = false;
  double m_barHeight = 44;
};

}  // namespace yarvo::platform::ui::detail
