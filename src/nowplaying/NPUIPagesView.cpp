/*
 * Lets the current page claim touches inside the pager and serves a stored list of accessibility
 * elements by index, by address or as a whole.
 */
#include "nowplaying/NPUIPagesView.h"

namespace yarvo {

using namespace platform::ui;

View* NPUIPagesView::hitTest(Point point, const Event* event) {
  if (!isHidden() && pointInside(point, event)) {
    if (auto* pages = dynamic_cast<NPUIPagesViewDelegate*>(delegate())) {
      ViewController* page = pages->getCurrentPage();
      // The view itself is returned, without a search of its subviews. The loaded check comes
      // first, so that view() is asked only of a loaded page.
      if (page && page->isViewLoaded() && dynamic_cast<NPUIOverridesHitTest*>(page->view())) return page->view();
    }
  }
  return ScrollView::hitTest(point, event);
}

const AccessibilityElement* NPUIPagesView::accessibilityElementAtIndex(size_t index) const {
  return index < m_accessibleElements.size() ? m_accessibleElements[index].get() : nullptr;
}

int NPUIPagesView::indexOfAccessibilityElement(const AccessibilityElement* element) const {
  for (size_t i = 0; i < m_accessibleElements.size(); ++i) {
    if (m_accessibleElements[i].get() == element) return static_cast<int>(i);
  }
  return -1;
}

// The pointers own nothing; they rely on m_accessibleElements to keep the elements alive.
std::vector<const AccessibilityElement*> NPUIPagesView::accessibilityElements() const {
  std::vector<const AccessibilityElement*> out;
  for (const auto& e : m_accessibleElements) out.push_back(e.get());
  return out;
}

}  // namespace yarvo
