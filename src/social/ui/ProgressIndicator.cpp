#include "social/ui/ProgressIndicator.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"

namespace yarvo {

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::AlertView>& alertSlot() {
  static std::shared_ptr<ui::AlertView> s_alert;
  return s_alert;
}

}  // namespace

ProgressIndicator::ProgressIndicator(std::string text, int displayPeriod)
    : m_text(std::move(text)), m_displayPeriod(displayPeriod) {}

ProgressIndicator::~ProgressIndicator() { stop(); }

ui::AlertView* ProgressIndicator::shownAlert() { return alertSlot().get(); }

void ProgressIndicator::start() {
  auto alert = std::make_shared<ui::AlertView>(m_text, "", "", std::vector<std::string>{});
  alert->setDelegate(this);
  alert->show();
  auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  const ui::Rect bounds = alert->bounds();
  const ui::Rect frame = spinner->frame();
  spinner->setCenter({bounds.width() / 2, bounds.height() - 40 - frame.height() / 2});
  spinner->startAnimating();
  alert->addSubview(spinner);
  alertSlot() = alert;
  platform::logLine("Started progress indicator.");
}

void ProgressIndicator::stop() {
  auto alert = std::move(alertSlot());
  if (!alert) return;
  alert->dismissWithClickedButtonIndex(0, false);
  platform::logLine("Stopped progress indicator.");
}

}  // namespace yarvo
