#pragma once

// A plain view that tells its owner when it lays out, for the root views
// of the containers. Private to src/platform/ui.

#include <functional>

#include "platform/ui/View.h"

namespace yarvo::platform::ui::detail {

class LayoutView final : public View {
 public:
  explicit LayoutView(const Rect& frame, std::function<void()> onLayout)
      : View(frame), m_onLayout(std::move(onLayout)) {}
  // The owner goes before its view; it cuts the link first.
  void forgetOwner() { m_onLayout = nullptr; }
  void layoutSubviews() override {
    if (m_onLayout) m_onLayout();
  }

 private:
  std::function<void()> m_onLayout;
};

}  // namespace yarvo::platform::ui::detail
