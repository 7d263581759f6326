#pragma once

#include <memory>

namespace yarvo {

namespace platform::ui {
class TextView;
class ViewController;
}  // namespace platform::ui

// The "Text" layout: one read-only text view that fills its screen, on the
// help background (red 243, green 247, blue 252), scrolled by the wheel
// and selectable. Main thread.
class TextLayout {
 public:
  static std::shared_ptr<platform::ui::TextView> makeTextView();
  // A plain screen whose view is such a text view.
  static std::shared_ptr<platform::ui::ViewController> makePage();
  // The text view of a screen made from the layout, or null.
  static platform::ui::TextView* textViewOf(platform::ui::ViewController& page);

  TextLayout() = delete;
};

}  // namespace yarvo
