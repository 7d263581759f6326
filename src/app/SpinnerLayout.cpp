/*
 * Builds a translucent rounded box with a running activity wheel above an empty one-line label,
 * and returns it as a plain view. Nothing is kept here, so each call gives a new box.
 */
#include "app/SpinnerLayout.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace yarvo {

using namespace platform::ui;

std::shared_ptr<View> SpinnerLayout::make() {
  // Centred in a 320 x 480 area; the margins follow a larger one.
  auto box = std::make_shared<View>(Rect(100, 180, 120, 100));
  box->setAutoresizingMask(Autoresize::FlexibleLeftMargin | Autoresize::FlexibleRightMargin |
                           Autoresize::FlexibleTopMargin | Autoresize::FlexibleBottomMargin);
  box->setBackgroundColor(Color::black().withAlpha(0.7));
  box->setCornerRadius(10);
  auto wheel = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
  // Centred across the 120 wide box: (120 - 37) / 2 = 41.5.
  wheel->setFrame(Rect(41.5, 18, 37, 37));
  wheel->startAnimating();
  box->addSubview(wheel);
  auto label = std::make_shared<Label>(Rect(5, 64, 110, 22));
  // The caller gets just the box, so the tag is what identifies the label inside it when a text is
  // to be set.
  label->setTag(2);
  label->setTextColor(Color::white(1));
  label->setBackgroundColor(Color::clear());
  label->setFont(Font::boldSystemFont(15));
  label->setTextAlignment(TextAlignment::Center);
  box->addSubview(label);
  return box;
}

}  // namespace yarvo
