/*
 * Draws a rating as five star images and lets a finger set it. Touch events reach enter, which
 * turns the position into a value and passes it to setValue; that holds it in range, redraws
 * through showStars and tells the screen reader. exit then sends the action, and the receiver can
 * read the value from the sender. The stars are found by their tags, 1 to 5, which awakeFromNib
 * gives to those it creates.
 */
#include "nowplaying/NPUIStars.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Accessibility.h"
#include "platform/ui/Localized.h"

namespace yarvo {

using namespace platform::ui;

namespace {

struct StarImages {
  Image empty, full, emptyDark, fullDark;
};

const StarImages& starImages() {
  static const StarImages images{Image::named("nostar.png"), Image::named("fullstar.png"),
                                 Image::named("nostar_db.png"), Image::named("fullstar_db.png")};
  return images;
}

}  // namespace

NPUIStars::NPUIStars(const Rect& frame) : Control(frame) { setIsAccessibilityElement(true); }

ImageView* NPUIStars::star(int tag) const {
  for (const auto& sub : subviews()) {
    if (sub->tag() == tag) return dynamic_cast<ImageView*>(sub.get());
  }
  return nullptr;
}

void NPUIStars::awakeFromNib() {
  const StarImages& img = starImages();
  for (int i = 1; i <= 5; ++i) {
    if (star(i)) continue;  // set up already
    auto view = std::make_shared<ImageView>(Rect((i - 1) * kStarWidth, 0, kStarWidth, 30));
    view->setTag(i);
    view->setImage(m_inverted ? img.emptyDark : img.empty);
    addSubview(view);
  }
  addTarget(ControlAction::make(this, "enter:forEvent:", &NPUIStars::enter),
            ControlEvent::TouchDown | ControlEvent::TouchDragInside | ControlEvent::TouchDragEnter);
  addTarget(ControlAction::make(this, "exit:forEvent:", &NPUIStars::exit),
            ControlEvent::TouchDragExit | ControlEvent::TouchUpInside);
  showStars();
}

void NPUIStars::enter(Control*, const Event* event) {
  const Touch* touch = event ? event->anyTouch() : nullptr;
  if (!touch) return;
  // Adding 1 below makes the touched star count as full: x = 85 gives 3.125, so three stars, and x
  // = 170 gives 5.25, held to 5. Just left of the control, x = -10 gives 0.75 and so no stars.
  const double x = touch->locationInView(this).x;
  // A finger left of the control would give a value below 0: held to 0.
  const double v = std::clamp(x / kStarWidth + 1, 0.0, 5.0);
  // Compares whole stars, so moves within one star cause no redraw and no notification.
  if (std::floor(v) != std::floor(m_value)) setValue(v);
}

void NPUIStars::exit(Control*, const Event*) { m_target(this, nullptr); }

void NPUIStars::setValue(double value) {
  // NaN is caught first because clamp would let it through, and fullStars would then convert it to
  // int, which is undefined.
  m_value = std::isnan(value) ? 0 : std::clamp(value, 0.0, 5.0);
  showStars();
  postAccessibilityNotification(AccessibilityNotification::LayoutChanged);
}

int NPUIStars::fullStars() const { return static_cast<int>(std::floor(m_value)); }

void NPUIStars::showStars() {
  const StarImages& img = starImages();
  const int full = fullStars();
  for (int i = 1; i <= 5; ++i) {
    ImageView* view = star(i);
    if (!view) continue;
    if (m_inverted) {
      view->setImage(i <= full ? img.fullDark : img.emptyDark);
    } else {
      view->setImage(i <= full ? img.full : img.empty);
    }
  }
}

std::string NPUIStars::accessibilityLabel() const { return localizedString("Rating -"); }

std::string NPUIStars::accessibilityHint() const {
  return localizedString("Double tap and hold. Then move left or right to change rating");
}

std::string NPUIStars::accessibilityValue() const {
  const int n = fullStars();
  if (n == 1) return localizedString("1 star.");
  return fillPlaceholders(localizedString("%d stars."), {std::to_string(n)});
}

uint64_t NPUIStars::accessibilityTraits() const { return AccessibilityTrait::SummaryElement; }

}  // namespace yarvo
