/*
 * Stores what a bar entry shows and reports each change made here through changed(); setting an
 * equal title or enabled flag reports nothing, while images and labels are not compared.
 */
#include "platform/ui/BarItem.h"

namespace yarvo::platform::ui {

void BarItem::setTitle(const std::string& title) {
  if (title == m_title) return;
  m_title = title;
  changed();
}

void BarItem::setImage(const Image& image) {
  m_image = image;
  changed();
}

void BarItem::setEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  changed();
}

void BarItem::setAccessibilityLabel(const std::string& label) {
  m_accessibilityLabel = label;
  changed();
}

void BarItem::changed() {
  // The revision stands in for the changed value: the first change is announced as 0 to 1, the
  // next as 1 to 2.
  const int old = m_revision++;
  didChange("item", old, m_revision);
}

}  // namespace yarvo::platform::ui
