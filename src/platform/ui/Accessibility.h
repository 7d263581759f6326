#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Geometry.h"

namespace yarvo::platform::ui {

class View;
class Window;

// What an accessibility element is, for the screen reader. Bits combine.
namespace AccessibilityTrait {
constexpr uint64_t None = 0;
constexpr uint64_t Button = 1 << 0;
constexpr uint64_t Link = 1 << 1;
constexpr uint64_t Image = 1 << 2;
constexpr uint64_t Selected = 1 << 3;
constexpr uint64_t PlaysSound = 1 << 4;
constexpr uint64_t KeyboardKey = 1 << 5;
constexpr uint64_t StaticText = 1 << 6;
constexpr uint64_t SummaryElement = 1 << 7;
constexpr uint64_t NotEnabled = 1 << 8;
constexpr uint64_t UpdatesFrequently = 1 << 9;
constexpr uint64_t Adjustable = 1 << 10;
constexpr uint64_t SearchField = 1 << 11;
constexpr uint64_t Header = 1 << 12;
}  // namespace AccessibilityTrait

// An element that is not a view of its own (a segment of a segmented
// control, a part of a drawn view): its container view lists it in
// accessibilityElements(). The container owns it; frame is in the
// container's coordinates.
class AccessibilityElement : public Trackable {
 public:
  explicit AccessibilityElement(View* container) : m_container(container) {}
  ~AccessibilityElement() override;

  View* container() const { return m_container; }
  std::string label;
  std::string hint;
  std::string value;
  uint64_t traits = AccessibilityTrait::None;
  Rect frame;

 private:
  View* m_container;
};

enum class AccessibilityNotification {
  LayoutChanged,  // some elements moved or changed
  ScreenChanged,  // a new screen replaced the old one
};

// Tells the desktop's accessibility layer that the key window changed.
// Main thread.
void postAccessibilityNotification(AccessibilityNotification notification);
// How many of a kind were posted since the process started (tests).
size_t accessibilityNotificationCount(AccessibilityNotification notification);

// One element as the desktop's accessibility layer sees it, read back
// through the platform's accessibility interfaces of the window.
struct AccessibleNode {
  std::string role;  // "button", "text", "image", "slider", "text field", "summary", "element", ...
  std::string name;
  std::string description;  // the hint
  std::string value;
  Rect frame;  // window coordinates
  bool enabled = true;
  bool selected = false;
};

// The window's elements in reading order: views that are elements, the
// elements of containers, nothing of hidden views. Main thread.
std::vector<AccessibleNode> accessibleNodes(Window& window);

}  // namespace yarvo::platform::ui
