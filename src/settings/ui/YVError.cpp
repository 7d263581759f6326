/*
 * Shows a text in a banner that slides in and dismisses itself through a timer on the main
 * scheduler. Both banner kinds go through start, which loads the view, sets the text, slides in
 * and arms the timer.
 */
#include "settings/ui/YVError.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"

namespace yarvo {

using namespace platform::ui;

void YVError::loadView() {
  // The "Error" layout: a dark red strip with a white two-line text.
  auto strip = std::make_shared<View>(Rect(0, 0, 320, 44));
  strip->setBackgroundColor(Color::rgb255(150, 24, 24, 0.94));
  strip->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_label = std::make_shared<Label>(Rect(10, 2, 300, 40));
  m_label->setAutoresizingMask(Autoresize::FlexibleWidth);
  m_label->setFont(Font::boldSystemFont(13));
  m_label->setTextColor(Color::whiteColor());
  m_label->setNumberOfLines(2);
  m_label->setTextAlignment(TextAlignment::Center);
  m_label->setShadowColor(Color::black().withAlpha(0.5));
  strip->addSubview(m_label);
  setView(strip);
}

double YVError::widthNow() const { return bannerWidth(interfaceOrientation()); }

void YVError::start(const std::string& text) {
  view();
  m_label->setText(text);
  // widthNow is virtual and the object is fully built here, so a YVShowBriefly passes 0 and keeps
  // its 320-point layout width.
  slideIn(0, widthNow());
  platform::Scheduler::main().performAfter(this, "dismissMe", kShowSeconds, [this] { dismissMe(); });
}

std::shared_ptr<YVError> YVError::initWithErrorString(const std::string& text) {
  auto banner = std::make_shared<YVError>();
  banner->start(text);
  return banner;
}

bool YVError::showInView(View& parent, const std::string& text) {
  // The tag marks the place as taken: while the first banner is still in parent, a second text is
  // dropped, not queued.
  if (parent.viewWithTag(kViewTag)) return false;
  auto banner = initWithErrorString(text);
  banner->view()->setTag(kViewTag);
  parent.addSubview(banner->viewShared());
  return true;
}

void YVError::dismissMe() {
  // An early dismissal must cancel the pending 15-second call, which is found by the same object
  // and the same name that start used.
  platform::Scheduler::main().cancelPrevious(this, "dismissMe");
  slideOut(widthNow());
}

std::shared_ptr<YVShowBriefly> YVShowBriefly::initWithString(const std::string& text, const Image&) {
  auto banner = std::make_shared<YVShowBriefly>();
  banner->start(text);
  return banner;
}

}  // namespace yarvo
