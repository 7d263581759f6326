/*
 * Slides a Done bar and a control up from the bottom edge and back down, while a list in the model
 * context holds the shared pointer that keeps the picker alive. start enters the picker in that
 * list and schedules initDone. doDone only asks the delegate, so the picker stays until someone
 * calls dismissMe, which slides it out and schedules release to drop the list's pointer.
 */
#include "settings/ui/YVPicker.h"

#include <algorithm>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "server/ModelContext.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kTint = Color::rgb255(23, 59, 102);

// The pickers on screen, a part of the model context (they go with it).
struct LivingPickers {
  std::vector<std::shared_ptr<YVPicker>> pickers;
};

}  // namespace

std::vector<std::shared_ptr<YVPicker>>& YVPicker::living() {
  return ModelContext::instance().part<LivingPickers>().pickers;
}

size_t YVPicker::livingCount() { return living().size(); }

YVPicker::~YVPicker() {
  // The scheduled calls capture a plain this, so pending ones must go before the object does.
  platform::Scheduler::main().cancelAll(this);
  if (isViewLoaded()) view()->removeFromSuperview();
}

double YVPicker::keyWindowHeight() {
  if (Window* w = Window::keyWindow()) return w->bounds().height();
  return Screen::main().bounds().height();
}

void YVPicker::buildLayout(std::shared_ptr<View> control) {
  const double barHeight = Toolbar::kHeight;
  auto root = std::make_shared<View>(Rect(0, 0, 320, barHeight + control->frame().height()));
  root->setAutoresizingMask(Autoresize::FlexibleWidth);
  auto bar = std::make_shared<Toolbar>(Rect(0, 0, 320, barHeight));
  bar->setTintColor(kTint);
  bar->setItems({std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace),
                 std::make_shared<BarButtonItem>(BarButtonSystemItem::Done,
                                                 ControlAction::make(this, "doDone", [this](Control*, const Event*) {
                                                   doDone();
                                                 }))});
  control->setFrame(Rect(0, barHeight, 320, control->frame().height()));
  control->setAutoresizingMask(Autoresize::FlexibleWidth);
  root->addSubview(bar);
  root->addSubview(control);
  setView(root);
}

// Needs a picker already owned by a shared pointer, since shared_from_this is used. For an area of
// 320 x 480 and a view 260 high, the top moves from 480 to 220. A width of 0 keeps the layout's
// own width.
void YVPicker::start(Size area) {
  auto self = std::static_pointer_cast<YVPicker>(shared_from_this());
  // One entry per picker, so the single erase in release lets go of the list's hold.
  if (std::find(living().begin(), living().end(), self) == living().end()) living().push_back(self);
  View* v = view();
  Rect f = v->frame();
  if (area.width > 0) f.size.width = area.width;
  f.origin.y = area.height;
  v->setFrame(f);
  Animation::begin("picker in");
  Animation::setDuration(kSlideSeconds);
  Animation::setCurve(AnimationCurve::EaseInOut);
  f.origin.y = area.height - f.height();
  v->setFrame(f);
  Animation::commit();
  platform::Scheduler::main().performAfter(this, "initDone", kShowDelay, [this] { initDone(); });
}

void YVPicker::initDone() {
  if (YVPickerDelegate* d = delegate()) d->YVPickerDidShow(*this);
}

void YVPicker::doDone() {
  auto keep = lifeToken().lock();
  if (YVPickerDelegate* d = delegate()) d->YVPickerShouldReturn(*this);
}

void YVPicker::dismissMe() {
  // A second dismissal would let the picker go twice.
  if (m_dismissing) return;
  // Set before the delegate is told, so a dismissMe called from inside YVPickerWillHide returns at
  // once.
  m_dismissing = true;
  auto keep = lifeToken().lock();
  // A picker dismissed within its first 0.5 s must not report YVPickerDidShow after
  // YVPickerWillHide.
  platform::Scheduler::main().cancelPrevious(this, "initDone");
  if (YVPickerDelegate* d = delegate()) d->YVPickerWillHide(*this);
  const double h = keyWindowHeight();
  View* v = view();
  Rect f = v->frame();
  f.origin.y = h + 10;
  Animation::begin("picker out");
  Animation::setDuration(kSlideSeconds);
  Animation::setCurve(AnimationCurve::EaseInOut);
  v->setFrame(f);
  Animation::commit();
  // The 0.5 s delay outlasts the 0.3 s slide, so the view is not removed while still moving.
  platform::Scheduler::main().performAfter(this, "release", kReleaseDelay, [this] { release(); });
}

void YVPicker::release() {
  auto& all = living();
  auto it = std::find_if(all.begin(), all.end(), [this](const auto& p) { return p.get() == this; });
  if (it == all.end()) return;
  // The list may hold the last pointer. This copy delays destruction until the method returns, so
  // the view can still be reached after the erase.
  auto keep = *it;
  all.erase(it);
  if (isViewLoaded()) view()->removeFromSuperview();
}

}  // namespace yarvo
