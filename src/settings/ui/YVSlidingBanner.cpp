/*
 * Slides a view down from above the top edge and later back up. A list in the model context owns
 * the banner from slideIn until release, which slideOut schedules; m_dismissing is never set back,
 * so one banner object serves one showing.
 */
#include "settings/ui/YVSlidingBanner.h"

#include <algorithm>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "server/ModelContext.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The banners on screen, a part of the model context (they go with it).
struct LivingBanners {
  std::vector<std::shared_ptr<YVSlidingBanner>> banners;
};

}  // namespace

std::vector<std::shared_ptr<YVSlidingBanner>>& YVSlidingBanner::living() {
  return ModelContext::instance().part<LivingBanners>().banners;
}

size_t YVSlidingBanner::livingCount() { return living().size(); }

YVSlidingBanner::~YVSlidingBanner() {
  // A pending release captures a plain this and must not outlive the banner.
  platform::Scheduler::main().cancelAll(this);
  if (isViewLoaded()) view()->removeFromSuperview();
}

double YVSlidingBanner::bannerWidth(InterfaceOrientation orientation) { return isLandscape(orientation) ? 480 : 320; }

// The banner must already be owned by a shared pointer. A view 60 high starts at -60, just out of
// sight, and moves to y.
void YVSlidingBanner::slideIn(double y, double width) {
  View* v = view();
  Rect f = v->frame();
  if (width > 0) f.size.width = width;
  f.origin.y = -f.height();
  v->setFrame(f);
  // A repeated slideIn moves the view again but adds no second entry, which release would leave
  // behind.
  if (std::find(living().begin(), living().end(), shared_from_this()) == living().end()) {
    living().push_back(std::static_pointer_cast<YVSlidingBanner>(shared_from_this()));
  }
  Animation::begin("banner in");
  Animation::setDuration(kSlideSeconds);
  Animation::setCurve(AnimationCurve::EaseInOut);
  f.origin.y = y;
  v->setFrame(f);
  Animation::commit();
}

void YVSlidingBanner::slideOut(double width) {
  // A second dismissal would release the banner twice.
  if (m_dismissing) return;
  m_dismissing = true;
  View* v = view();
  Rect f = v->frame();
  if (width > 0) f.size.width = width;
  // A view 60 high ends at -70, so its lower edge stops 10 points above the top.
  f.origin.y = -10 - f.height();
  Animation::begin("banner out");
  Animation::setDuration(kSlideSeconds);
  Animation::setCurve(AnimationCurve::EaseInOut);
  v->setFrame(f);
  Animation::commit();
  // The 0.7 s delay leaves 0.2 s after the slide before the view is removed.
  platform::Scheduler::main().performAfter(this, "release", kReleaseSeconds, [this] { release(); });
}

void YVSlidingBanner::release() {
  // Destruction may follow at once: nothing touches the banner after this.
  auto& all = living();
  auto it = std::find_if(all.begin(), all.end(), [this](const auto& b) { return b.get() == this; });
  if (it == all.end()) return;
  // Holds the banner past the erase, so the view can still be taken down below.
  auto keep = *it;
  all.erase(it);
  if (isViewLoaded()) view()->removeFromSuperview();
}

}  // namespace yarvo
