#pragma once

#include <string>

#include "platform/ui/BarItem.h"

namespace yarvo::platform::ui {

// An entry of a tab bar: a title under an image (drawn as a silhouette,
// lit when selected) and an optional badge. The More item is the
// platform's own (three dots, "More"). Main thread only.
class TabBarItem : public BarItem {
 public:
  TabBarItem(const std::string& title, const Image& image, int tag);
  // The More tab.
  static std::shared_ptr<TabBarItem> moreItem();
  bool isMoreItem() const { return m_more; }
  // A short text in a red oval at the image's top right; empty: none.
  const std::string& badgeValue() const { return m_badge; }
  void setBadgeValue(const std::string& badge);

 private:
  bool m_more = false;
  std::string m_badge;
};

}  // namespace yarvo::platform::ui
