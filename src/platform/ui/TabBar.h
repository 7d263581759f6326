#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class TabBar;
class TabBarItem;

class TabBarDelegate {
 public:
  virtual ~TabBarDelegate() = default;
  // A tap selected the item (also the item already selected).
  virtual void tabBarDidSelectItem(TabBar& bar, TabBarItem& item) {
    (void)bar;
    (void)item;
  }
};

// The bar of tabs at the bottom of the screen: its items side by side in
// equal slots, the selected one lit. A tap on an item selects it and
// tells the delegate. Each item is an accessibility element of its own.
// Main thread only.
class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  explicit TabBar(const Rect& frame = Rect(0, 0, 320, kHeight));
  ~TabBar() override;

  const std::vector<std::shared_ptr<TabBarItem>>& items() const { return m_items; }
  void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
  TabBarItem* selectedItem() const { return m_selected; }
  // An item not on the bar (or null) selects nothing.
  void setSelectedItem(TabBarItem* item);
  int indexOfItem(const TabBarItem* item) const;

  template <class D>
    requires std::derived_from<D, TabBarDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  TabBarDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // The slot of an item, in the bar's coordinates; the item slot at a
  // point, or -1.
  Rect rectForItemAtIndex(size_t index) const;
  int itemIndexAtPoint(Point point) const;
  // While the user rearranges the tabs, the slots that take a drop glow.
  void setCustomizing(bool on);
  bool isCustomizing() const { return m_customizing; }
  void setDropHighlight(int index);

  void drawRect(DrawContext& context, const Rect& rect) override;
  void touchesBegan(const Touches& touches, const Event& event) override;
  void touchesEnded(const Touches& touches, const Event& event) override;
  void touchesCancelled(const Touches& touches, const Event& event) override;
  bool isAccessibilityElement() const override { return false; }
  std::vector<const AccessibilityElement*> accessibilityElements() const override;

 private:
  struct Looks {
    Image source;
    Image lit;
    Image dim;
  };
  const Looks& looksFor(const TabBarItem& item) const;

  std::vector<std::shared_ptr<TabBarItem>> m_items;
  TabBarItem* m_selected = nullptr;
  int m_pressed = -1;
  bool m_customizing = false;
  int m_dropHighlight = -1;
  mutable std::map<const TabBarItem*, Looks> m_looks;
  mutable std::vector<std::unique_ptr<AccessibilityElement>> m_elements;
  TabBarDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
