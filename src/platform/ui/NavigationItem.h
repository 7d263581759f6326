#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Observable.h"

namespace yarvo::platform::ui {

class BarButtonItem;
class View;

// What a navigation bar shows for one screen: its title (or a title view
// of the owner's), the buttons left and right, and the back button the
// next screen shows to come back here (this item's backBarButtonItem,
// else its title, else "Back"). A view controller makes its own on first
// use. A change is announced under the key "item" to the bar showing it.
// Main thread only.
class NavigationItem : public Observable {
 public:
  explicit NavigationItem(const std::string& title = {});

  const std::string& title() const { return m_title; }
  void setTitle(const std::string& title);
  View* titleView() const { return m_titleView.get(); }
  std::shared_ptr<View> titleViewShared() const { return m_titleView; }
  void setTitleView(std::shared_ptr<View> view);
  BarButtonItem* backBarButtonItem() const { return m_back.get(); }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  BarButtonItem* leftBarButtonItem() const { return m_left.get(); }
  std::shared_ptr<BarButtonItem> leftBarButtonItemShared() const { return m_left; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  BarButtonItem* rightBarButtonItem() const { return m_right.get(); }
  std::shared_ptr<BarButtonItem> rightBarButtonItemShared() const { return m_right; }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  bool hidesBackButton() const { return m_hidesBack; }
  void setHidesBackButton(bool hides, bool animated = false);
  // Whether the last change asked for an animation (the bar reads it).
  bool lastChangeAnimated() const { return m_animated; }

 private:
  void changed(bool animated);
  std::string m_title;
  std::shared_ptr<View> m_titleView;
  std::shared_ptr<BarButtonItem> m_back;
  std::shared_ptr<BarButtonItem> m_left;
  std::shared_ptr<BarButtonItem> m_right;
  bool m_hidesBack = false;
  bool m_animated = false;
  int m_revision = 0;
};

}  // namespace yarvo::platform::ui
