#include "social/ui/ProgressViewController.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo {

namespace ui = platform::ui;

void ProgressViewController::loadView() {
  auto root = std::make_shared<ui::View>(ui::Rect(0, 0, 320, 480));
  root->setBackgroundColor(ui::Color::black().withAlpha(0.4));
  root->setAutoresizingMask(ui::Autoresize::FlexibleSize);
  m_indicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
  m_indicator->setCenter({160, 240});
  m_indicator->setAutoresizingMask(ui::Autoresize::FlexibleLeftMargin | ui::Autoresize::FlexibleRightMargin |
                                   ui::Autoresize::FlexibleTopMargin | ui::Autoresize::FlexibleBottomMargin);
  root->addSubview(m_indicator);
  setView(root);
}

void ProgressViewController::viewDidLoad() { m_indicator->startAnimating(); }

void ProgressViewController::viewWillDisappear(bool) {
  if (m_indicator) m_indicator->stopAnimating();
}

void ProgressViewController::start(ui::View& parent) {
  view()->setFrame(parent.bounds());
  parent.addSubview(viewShared());
}

void ProgressViewController::startProgressInternally(ui::View& view) {
  if (auto* window = view.window()) start(*window);
}

void ProgressViewController::stop() {
  if (m_indicator) m_indicator->stopAnimating();
  if (isViewLoaded()) view()->removeFromSuperview();
}

}  // namespace yarvo
