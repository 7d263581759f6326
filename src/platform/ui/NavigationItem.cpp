/*
 * Keeps what a navigation bar shows for one screen. A setter stores its value first and then calls
 * changed(), which bumps a revision number and announces it under "item", so that observers learn
 * of a change through one key, whichever part it touched.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace yarvo::platform::ui {

NavigationItem::NavigationItem(const std::string& title) : m_title(title) {}

void NavigationItem::changed(bool animated) {
  // Set before the announcement, so lastChangeAnimated() already answers for this change when
  // didChange runs.
  m_animated = animated;
  const int old = m_revision++;
  didChange("item", old, m_revision);
}

void NavigationItem::setTitle(const std::string& title) {
  if (title == m_title) return;
  m_title = title;
  changed(false);
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  m_titleView = std::move(view);
  changed(false);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  m_back = std::move(item);
  changed(false);
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  m_left = std::move(item);
  changed(animated);
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  m_right = std::move(item);
  changed(animated);
}

void NavigationItem::setHidesBackButton(bool hides, bool animated) {
  m_hidesBack = hides;
  changed(animated);
}

}  // namespace yarvo::platform::ui
