#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

// What the pager's delegate (Now Playing) answers besides the scroll
// calls: the page shown now.
class NPUIPagesViewDelegate {
 public:
  virtual ~NPUIPagesViewDelegate() = default;
  // Null when no page shows.
  virtual platform::ui::ViewController* getCurrentPage() = 0;
};

// A page view that takes every touch inside the pager, ahead of the
// pager's own hit testing (no page of ours is one).
class NPUIOverridesHitTest {
 public:
  virtual ~NPUIOverridesHitTest() = default;
};

// Now Playing's pager: a scroll view of pages side by side. A touch inside
// it goes to the current page's view when that view overrides hit testing,
// else the ordinary way. It can stand for a list of accessibility elements
// of its own; while that list is empty, the screen reader sees the pages'
// contents. Main thread.
class NPUIPagesView : public platform::ui::ScrollView {
 public:
  explicit NPUIPagesView(const platform::ui::Rect& frame = {}) : ScrollView(frame) {}

  platform::ui::View* hitTest(platform::ui::Point point, const platform::ui::Event* event) override;

  const std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>& accessibleElements() const {
    return m_accessibleElements;
  }
  void setAccessibleElements(std::vector<std::shared_ptr<platform::ui::AccessibilityElement>> elements) {
    m_accessibleElements = std::move(elements);
  }
  size_t accessibilityElementCount() const { return m_accessibleElements.size(); }
  // Null beyond the list.
  const platform::ui::AccessibilityElement* accessibilityElementAtIndex(size_t index) const;
  // -1 for an element not in the list.
  int indexOfAccessibilityElement(const platform::ui::AccessibilityElement* element) const;
  std::vector<const platform::ui::AccessibilityElement*> accessibilityElements() const override;

 private:
  std::vector<std::shared_ptr<platform::ui::AccessibilityElement>> m_accessibleElements;
};

}  // namespace yarvo
