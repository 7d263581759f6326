#pragma once

#include <memory>

namespace yarvo {

namespace platform::ui {
class View;
}

// The "Spinner" layout: the shared loading view, a dark rounded box with a
// turning wheel and a label (tag 2) below it, centred in the area it is
// added to.
class SpinnerLayout {
 public:
  static std::shared_ptr<platform::ui::View> make();

  SpinnerLayout() = delete;
};

}  // namespace yarvo
