#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "platform/ui/BarView.h"

namespace yarvo::platform::ui {

class BarButtonItem;
class Label;
class NavigationBar;
class NavigationItem;

namespace detail {
class BarButtonView;
}

// What a navigation bar asks its delegate before the back button pops
// its top item, and tells it after. A navigation controller answers no
// and pops its screen itself.
class NavigationBarDelegate {
 public:
  virtual ~NavigationBarDelegate() = default;
  virtual bool navigationBarShouldPopItem(NavigationBar& bar, NavigationItem& item) {
    (void)bar;
    (void)item;
    return true;
  }
  virtual void navigationBarDidPopItem(NavigationBar& bar, NavigationItem& item) {
    (void)bar;
    (void)item;
  }
};

// The bar at the top of a screen: a stack of navigation items of which it
// shows the top one: its title (or title view) in the middle, its left
// button or else a back button to the item below, and its right button. A
// tap on the back button asks the delegate and pops the top item. It is
// drawn in its tint (a glossy gradient) or its bar style; translucent
// bars let the content show through. A bar can stand alone (a dialog's
// bar) or belong to a navigation controller. Main thread only.
class NavigationBar : public BarView {
 public:
  explicit NavigationBar(const Rect& frame = Rect(0, 0, 320, kHeight));
  ~NavigationBar() override;

  const std::vector<std::shared_ptr<NavigationItem>>& items() const { return m_items; }
  NavigationItem* topItem() const;
  NavigationItem* backItem() const;
  void pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated);
  // Pops the top item (never the last one); answers it, or null.
  std::shared_ptr<NavigationItem> popNavigationItemAnimated(bool animated);
  void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated);

  template <class D>
    requires std::derived_from<D, NavigationBarDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  NavigationBarDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // What the bar shows now (tests and accessibility): the back button, the
  // left and right item views (a custom view is its own), the title.
  View* backButtonView() const;
  View* leftItemView() const { return m_leftView.get(); }
  View* rightItemView() const { return m_rightView.get(); }
  View* titleView() const { return m_titleView.get(); }
  // The text of the back button, empty without one.
  std::string backButtonTitle() const;
  // Presses the back button as a tap would.
  void tapBackButton();

  void layoutSubviews() override;
  void drawRect(DrawContext& context, const Rect& rect) override;
  Size sizeThatFits(Size size) const override;

 protected:
  void barLookChanged() override { rebuild(false); }

 private:
  void rebuild(bool animated);
  void observe();
  std::shared_ptr<View> viewFor(const std::shared_ptr<BarButtonItem>& item, bool back);

  std::vector<std::shared_ptr<NavigationItem>> m_items;
  std::shared_ptr<View> m_leftView;
  std::shared_ptr<View> m_rightView;
  std::shared_ptr<View> m_titleView;
  std::shared_ptr<Label> m_titleLabel;
  bool m_leftIsBack = false;
  NavigationBarDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
