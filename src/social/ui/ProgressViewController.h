#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class ActivityIndicatorView;
class View;
}  // namespace platform::ui

// A screen-sized grey veil with a spinner ("ProgressView", built here),
// put over the window of a screen while Twitter works. Only the Twitter
// UI delegate's startProgress makes it, and nothing calls that yet. Main
// thread only.
class ProgressViewController final : public platform::ui::ViewController {
 public:
  platform::ui::ActivityIndicatorView* myActivityIndicator() const { return m_indicator.get(); }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Adds the view to the given view / to the window of the given view.
  void start(platform::ui::View& parent);
  void startProgressInternally(platform::ui::View& view);
  // Removes the view from its parent.
  void stop();
  void stopProgressInternally() { stop(); }

 private:
  std::shared_ptr<platform::ui::ActivityIndicatorView> m_indicator;
};

}  // namespace yarvo
