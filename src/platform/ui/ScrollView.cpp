/*
 * Scrolls by shifting the origin of the view's own bounds; each offset change made here goes
 * through applyOffset, which asks for layout and then tells the delegate. The pan feeds panChanged
 * and dragEnded, and the latter picks a page snap, a return to the limits, a glide or rest.
 * Animations and glides share the scheduler entry "scrollTick", and m_animating and m_decelerating
 * tell tick which one is running, so old motion is stopped before new motion starts. The
 * indicators are subviews, placed again on layout so that they stay put while the bounds move.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {

constexpr double kTickSeconds = 1.0 / 60;
// Below this speed (points per second) a fling does not glide.
constexpr double kMinimumGlideSpeed = 30;
// A glide stops once it is this slow.
constexpr double kStopSpeed = 8;
constexpr double kIndicatorThickness = 5;
constexpr double kIndicatorMargin = 2;
constexpr double kIndicatorMinimumLength = 9;

// Raw pointers to the scroll views in existence: the constructor adds each one and the destructor
// takes it out, so no entry outlives its view. scrollToTopForStatusBarTap searches this list.
std::vector<ScrollView*>& livingScrollViews() {
  static std::vector<ScrollView*> views;
  return views;
}

// Cubic curve, fast at first: halfway through the time, 0.875 of the way is done. Times beyond 1
// count as 1, so a late tick cannot overshoot the target.
double easeOut(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

// Walks up through the superviews, since a hidden or fully faded ancestor hides the view as well.
bool shownOnScreen(const View& view) {
  for (const View* v = &view; v; v = v->superview()) {
    if (v->isHidden() || v->presentationAlpha() < 0.01) return false;
  }
  return true;
}

}  // namespace

// The drag: a pan that starts only along an axis that can scroll, and
// that catches the content when a touch lands while it moves.
class ScrollView::Pan final : public PanGestureRecognizer {
 public:
  explicit Pan(ScrollView* owner) : m_owner(owner) {}

 protected:
  void touchesBegan(const Touch& touch, const Event& event) override {
    PanGestureRecognizer::touchesBegan(touch, event);
    // A touch that can never drag (a reorder grip, an index strip) reaches
    // its view at once.
    if (!m_owner->canBeginDragging(touch.view(), touch.locationInView(m_owner))) {
      setState(GestureState::Failed);
      return;
    }
    m_owner->m_tracking = true;
    // Read before stopMotion, which clears both flags. A touch that catches moving content becomes
    // a drag at once, without the minimum distance.
    const bool moving = m_owner->m_decelerating || m_owner->m_animating;
    if (moving && m_owner->m_scrollEnabled) {
      m_owner->stopMotion();
      beginNow();
    }
  }
  void touchesEnded(const Touch& touch, const Event& event) override {
    m_owner->m_tracking = false;
    PanGestureRecognizer::touchesEnded(touch, event);
  }
  void touchesCancelled(const Touch& touch, const Event& event) override {
    m_owner->m_tracking = false;
    PanGestureRecognizer::touchesCancelled(touch, event);
  }
  // Clears the flag for gestures that end without a touch callback here, so tracking does not stay
  // on.
  void reset() override {
    m_owner->m_tracking = false;
    PanGestureRecognizer::reset();
  }
  bool canBeginWithTranslation(Point t) const override {
    if (!m_owner->m_scrollEnabled) return false;
    // Each axis is tested on its own, so a sideways move does not start a drag in a view that
    // scrolls only vertically.
    const bool along = (m_owner->canScrollVertically() && std::abs(t.y) >= minimumDistance()) ||
                       (m_owner->canScrollHorizontally() && std::abs(t.x) >= minimumDistance());
    if (!along) return false;
    View* touched = touch() ? touch()->view() : nullptr;
    if (!m_owner->canBeginDragging(touched, locationInView(m_owner))) return false;
    // Here the touch has already gone to a content view, and dragging would take it away. Both the
    // flag and the hook must agree; otherwise the content view keeps the touch.
    if (touchReachedView() && touched && touched != m_owner) {
      return m_owner->m_canCancelContentTouches && m_owner->touchesShouldCancelInContentView(touched);
    }
    return true;
  }

 private:
  ScrollView* m_owner;
};

ScrollView::ScrollView(const Rect& frame) : View(frame), m_pan(std::make_shared<Pan>(this)) {
  setClipsToBounds(true);
  m_pan->setDelaysTouchesBegan(m_delaysContentTouches);
  m_pan->setAction(this, [this](GestureRecognizer& g) {
    switch (g.state()) {
      case GestureState::Began:
        // Motion stops before the start offset is recorded, because panChanged adds the whole
        // translation to that offset.
        stopMotion();
        m_dragging = true;
        m_dragStartOffset = contentOffset();
        showIndicators();
        if (auto* d = delegate()) d->scrollViewWillBeginDragging(*this);
        break;
      case GestureState::Changed:
        panChanged();
        break;
      case GestureState::Ended:
        dragEnded(m_pan->velocity());
        break;
      case GestureState::Cancelled:
        // A zero velocity rules out a glide, but content pulled beyond its limits still returns
        // and paging still snaps.
        dragEnded({});
        break;
      case GestureState::Possible:
      case GestureState::Failed:
        break;
    }
  });
  addGestureRecognizer(m_pan);
  // Both start transparent and without a superview; placeIndicators adds each one the first time
  // it has something to show. They must exist before setIndicatorStyle below, which uses both
  // pointers.
  for (auto* ind : {&m_verticalIndicator, &m_horizontalIndicator}) {
    *ind = std::make_shared<View>();
    (*ind)->setCornerRadius(kIndicatorThickness / 2);
    (*ind)->setUserInteractionEnabled(false);
    (*ind)->setAlpha(0);
  }
  setIndicatorStyle(ScrollIndicatorStyle::Default);
  livingScrollViews().push_back(this);
}

ScrollView::~ScrollView() {
  // Scheduled ticks and hides capture this, so they must not outlive the view.
  Scheduler::main().cancelAll(this);
  std::erase(livingScrollViews(), this);
}

PanGestureRecognizer* ScrollView::panGestureRecognizer() const { return m_pan.get(); }

// --- geometry ---

void ScrollView::setContentSize(Size size) {
  if (size == m_contentSize) return;
  m_contentSize = size;
  setNeedsLayout();
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
  m_contentInset = insets;
  setNeedsLayout();
}

void ScrollView::setScrollIndicatorInsets(const EdgeInsets& insets) {
  m_indicatorInsets = insets;
  setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const { return {-m_contentInset.left, -m_contentInset.top}; }

// Content 1000 high in a view of 480 with insets 20 and 44 runs from -20 to 1000 + 44 - 480 = 564.
// For content shorter than the view the maximum equals the minimum, which keeps the range valid
// for clamp.
Point ScrollView::maximumContentOffset() const {
  const Point min = minimumContentOffset();
  const Size s = bounds().size;
  return {std::max(min.x, m_contentSize.width + m_contentInset.right - s.width),
          std::max(min.y, m_contentSize.height + m_contentInset.bottom - s.height)};
}

Point ScrollView::clampedOffset(Point p) const {
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const {
  return m_alwaysBounceHorizontal || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const {
  return m_alwaysBounceVertical || maximumContentOffset().y > minimumContentOffset().y;
}

// The rate is the share of speed kept per millisecond; staying below 1 makes sure a glide slows
// down and ends.
void ScrollView::setDecelerationRate(double rate) { m_decelerationRate = std::clamp(rate, 0.5, 0.9999); }

void ScrollView::setDelaysContentTouches(bool on) {
  m_delaysContentTouches = on;
  m_pan->setDelaysTouchesBegan(on);
}

// By default a drag may take touches from plain views but not from controls.
bool ScrollView::touchesShouldCancelInContentView(View* view) { return dynamic_cast<Control*>(view) == nullptr; }

bool ScrollView::canBeginDragging(View*, Point) { return true; }

// --- moving the content ---

void ScrollView::applyOffset(Point offset) {
  if (offset == contentOffset()) return;
  // Callbacks below may release the last owner, so this holds the view until the method returns.
  auto keep = weak_from_this().lock();
  setBounds(Rect(offset, bounds().size));
  setNeedsLayout();
  contentOffsetDidChange();
  if (auto* d = delegate()) d->scrollViewDidScroll(*this);
}

// The offset is used as given, even beyond the limits; callers that need it in range clamp first,
// as scrollRectToVisible does.
void ScrollView::setContentOffset(Point offset, bool animated) {
  stopMotion();
  if (animated && offset != contentOffset()) {
    startAnimation(offset, kAnimationSeconds, false);
    return;
  }
  applyOffset(offset);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  const Rect visible = bounds().inset(m_contentInset);
  Point o = contentOffset();
  // Gives the smallest shift that shows the range. With 100 to 500 visible, 450 to 560 gives 60,
  // 40 to 90 gives -60 and 200 to 300 gives 0. A range longer than the visible part lines up its
  // start.
  auto axis = [](double lo, double hi, double visLo, double visHi) {
    if (hi - lo > visHi - visLo || lo < visLo) return lo - visLo;
    if (hi > visHi) return hi - visHi;
    return 0.0;
  };
  o.x += axis(rect.minX(), rect.maxX(), visible.minX(), visible.maxX());
  o.y += axis(rect.minY(), rect.maxY(), visible.minY(), visible.maxY());
  o = clampedOffset(o);
  if (o != contentOffset()) setContentOffset(o, animated);
}

// Ends whatever motion is running. State is cleared before the delegate hears of it, so the
// callback sees a view at rest. A cut-off glide or bounce reports its end; a cut-off animation
// from code does not.
void ScrollView::stopMotion() {
  const bool wasDecelerating = m_decelerating;
  Scheduler::main().cancelPrevious(this, "scrollTick");
  m_animating = false;
  m_decelerating = false;
  m_scrollingToTop = false;
  m_velocity = {};
  if (wasDecelerating) {
    if (auto* d = delegate()) d->scrollViewDidEndDecelerating(*this);
  }
}

// Starts a timed move from the current offset. With asDeceleration both flags are set: tick still
// follows the curve, but finishes through endDeceleration and so sends the deceleration callback.
void ScrollView::startAnimation(Point to, double duration, bool asDeceleration) {
  m_animating = true;
  m_decelerating = asDeceleration;
  m_animFrom = contentOffset();
  m_animTo = to;
  m_animStart = Scheduler::main().now();
  m_animDuration = duration;
  m_velocity = {};
  showIndicators();
  Scheduler::main().cancelPrevious(this, "scrollTick");
  m_lastTick = m_animStart;
  Scheduler::main().every(kTickSeconds, this, "scrollTick", [this] { tick(); });
}

void ScrollView::tick() {
  // applyOffset calls the delegate, and members are used after it returns, so the view must stay
  // alive until the end of the tick.
  auto keep = weak_from_this().lock();
  const double now = Scheduler::main().now();
  if (m_animating) {
    // Progress comes from the clock, not from counting ticks, so slow frames do not stretch the
    // animation. A duration of 0 finishes on the first tick.
    const double t = m_animDuration > 0 ? (now - m_animStart) / m_animDuration : 1;
    const double e = easeOut(t);
    applyOffset({m_animFrom.x + (m_animTo.x - m_animFrom.x) * e, m_animFrom.y + (m_animTo.y - m_animFrom.y) * e});
    if (t < 1) return;
    Scheduler::main().cancelPrevious(this, "scrollTick");
    m_animating = false;
    if (m_decelerating) {
      endDeceleration();
      return;
    }
    hideIndicatorsSoon();
    // Copied before it is cleared, so that the callbacks run with the state already settled.
    const bool toTop = m_scrollingToTop;
    m_scrollingToTop = false;
    if (auto* d = delegate()) {
      d->scrollViewDidEndScrollingAnimation(*this);
      if (toTop) d->scrollViewDidScrollToTop(*this);
    }
    return;
  }
  if (!m_decelerating) {
    Scheduler::main().cancelPrevious(this, "scrollTick");
    return;
  }
  // A glide: the speed falls by the rate per millisecond; the content stops
  // at the limits.
  const double dt = std::max(0.0, now - m_lastTick);
  m_lastTick = now;
  // Scaling by elapsed time makes the glide independent of the tick rate: a rate of 0.998 over 20
  // ms keeps about 96% of the speed.
  const double keepShare = std::pow(m_decelerationRate, dt * 1000);
  m_velocity = {m_velocity.x * keepShare, m_velocity.y * keepShare};
  const Point want{contentOffset().x + m_velocity.x * dt, contentOffset().y + m_velocity.y * dt};
  const Point at = clampedOffset(want);
  // An axis that hits its limit loses its speed while the other glides on; when both are still,
  // the speed test below ends the glide.
  if (at.x != want.x) m_velocity.x = 0;
  if (at.y != want.y) m_velocity.y = 0;
  applyOffset(at);
  if (std::hypot(m_velocity.x, m_velocity.y) < kStopSpeed) {
    Scheduler::main().cancelPrevious(this, "scrollTick");
    endDeceleration();
  }
}

// Leaves the scheduler alone: tick has cancelled "scrollTick" before calling this.
void ScrollView::endDeceleration() {
  m_decelerating = false;
  m_animating = false;
  m_velocity = {};
  hideIndicatorsSoon();
  if (auto* d = delegate()) d->scrollViewDidEndDecelerating(*this);
}

// Works from the offset at the start of the drag and the total translation, so rounding or
// clamping in one step does not carry into the next.
void ScrollView::panChanged() {
  const Point t = m_pan->translation();
  Point p = m_dragStartOffset;
  if (canScrollHorizontally()) p.x -= t.x;
  if (canScrollVertically()) p.y -= t.y;
  const Point min = minimumContentOffset(), max = maximumContentOffset();
  // Beyond a limit the content follows at half the finger's distance: with a maximum of 500, a
  // wish for 540 gives 520, or 500 when bouncing is off.
  auto band = [this](double v, double lo, double hi) {
    if (v < lo) return m_bounces ? lo - (lo - v) / 2 : lo;
    if (v > hi) return m_bounces ? hi + (v - hi) / 2 : hi;
    return v;
  };
  applyOffset({band(p.x, min.x, max.x), band(p.y, min.y, max.y)});
}

// Decides what follows a drag, in order of precedence: page snap, return to the limits, glide,
// rest. The delegate is told of the choice before any motion starts.
void ScrollView::dragEnded(Point fingerVelocity) {
  m_dragging = false;
  // The content moves against the finger.
  Point v{canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0};
  const Point here = contentOffset();
  Point target = here;
  bool moves = false;
  double duration = kAnimationSeconds;
  if (m_paging) {
    const Size page = bounds().size;
    // Looks a tenth of a second ahead and rounds to a page. With pages of 320, a start of 0 and
    // release at 130, a speed of 500 gives 180 / 320, so page 1; at speed 0 it falls back to page
    // 0.
    auto snap = [](double at, double start, double speed, double size, double lo, double hi) {
      if (size <= 0) return at;
      const double startPage = std::round(start / size);
      double p = std::round((at + speed * 0.1) / size);
      // However fast the fling, it turns at most one page from where the drag began.
      p = std::clamp(p, startPage - 1, startPage + 1);
      // A last page that is only partly filled stops at the limit instead of at a full page
      // multiple.
      return std::clamp(p * size, lo, hi);
    };
    const Point min = minimumContentOffset(), max = maximumContentOffset();
    target = {snap(here.x, m_dragStartOffset.x, v.x, page.width, min.x, max.x),
              snap(here.y, m_dragStartOffset.y, v.y, page.height, min.y, max.y)};
    moves = target != here;
  } else if (clampedOffset(here) != here) {
    target = clampedOffset(here);
    moves = true;
  } else if (std::hypot(v.x, v.y) >= kMinimumGlideSpeed) {
    moves = true;
    // A negative duration marks a glide, which has no fixed target or length.
    duration = -1;
  }
  auto keep = weak_from_this().lock();
  if (auto* d = delegate()) d->scrollViewDidEndDragging(*this, moves);
  // The delegate may have moved the content or started an animation of
  // its own (a pull-to-refresh holds the list open); that stands.
  if (m_animating || contentOffset() != here) {
    if (!m_animating) hideIndicatorsSoon();
    return;
  }
  if (!moves) {
    hideIndicatorsSoon();
    return;
  }
  if (auto* d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  if (duration > 0) {
    startAnimation(target, duration, true);
    return;
  }
  // With m_animating still false, tick takes its velocity branch.
  m_decelerating = true;
  m_velocity = v;
  m_lastTick = Scheduler::main().now();
  Scheduler::main().cancelPrevious(this, "scrollTick");
  Scheduler::main().every(kTickSeconds, this, "scrollTick", [this] { tick(); });
}

// Moves at once, without animation or bounce. A turn that changes nothing goes to the base class
// instead of being claimed, so at a limit an enclosing view can get its chance.
bool ScrollView::scrollWheel(double dx, double dy) {
  if (!m_scrollEnabled || m_dragging) return View::scrollWheel(dx, dy);
  stopMotion();
  const Point before = contentOffset();
  Point p = before;
  if (canScrollHorizontally()) p.x += dx;
  if (canScrollVertically()) p.y += dy;
  p = clampedOffset(p);
  // Content already beyond its limits (held open by code) stays where a
  // wheel turn away from the limits would not bring it back.
  if (p == before) return View::scrollWheel(dx, dy);
  applyOffset(p);
  flashScrollIndicators();
  return true;
}

// --- status bar ---

bool ScrollView::scrollToTopForStatusBarTap(Window& window) {
  // Acts only when exactly one eligible scroll view is showing in the window; true means the tap
  // was used.
  ScrollView* only = nullptr;
  for (ScrollView* s : livingScrollViews()) {
    if (s->window() != &window || !s->m_scrollsToTop || !shownOnScreen(*s)) continue;
    if (only) return false;  // more than one: nobody knows which is meant
    only = s;
  }
  if (!only) return false;
  auto keep = only->weak_from_this().lock();
  if (auto* d = only->delegate(); d && !d->scrollViewShouldScrollToTop(*only)) return false;
  const Point top{only->contentOffset().x, only->minimumContentOffset().y};
  // Already at the top there is no animation to wait for, so the delegate is told right away.
  if (top == only->contentOffset()) {
    if (auto* d = only->delegate()) d->scrollViewDidScrollToTop(*only);
    return true;
  }
  only->stopMotion();
  only->startAnimation(top, kAnimationSeconds, false);
  // Set after stopMotion, which clears it; tick reads it at the end to send the extra callback.
  only->m_scrollingToTop = true;
  return true;
}

// --- indicators ---

void ScrollView::setShowsVerticalScrollIndicator(bool on) {
  m_showsVertical = on;
  setNeedsLayout();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool on) {
  m_showsHorizontal = on;
  setNeedsLayout();
}

void ScrollView::setIndicatorStyle(ScrollIndicatorStyle style) {
  m_indicatorStyle = style;
  const Color c = style == ScrollIndicatorStyle::White ? Color::white(1, 0.7) : Color::black().withAlpha(0.5);
  m_verticalIndicator->setBackgroundColor(c);
  m_horizontalIndicator->setBackgroundColor(c);
}

bool ScrollView::areIndicatorsVisible() const {
  return m_verticalIndicator->alpha() > 0 || m_horizontalIndicator->alpha() > 0;
}

// Drops a pending hide first, or it would fade the indicators during the new motion.
void ScrollView::showIndicators() {
  Scheduler::main().cancelPrevious(this, "hideIndicators");
  m_verticalIndicator->setAlpha(1);
  m_horizontalIndicator->setAlpha(1);
  placeIndicators();
}

// Each call starts the 0.3 second wait again, so a run of wheel turns keeps the indicators up; the
// fade then takes another 0.3 seconds.
void ScrollView::hideIndicatorsSoon() {
  Scheduler::main().performAfterCancellingPrevious(this, "hideIndicators", 0.3, [this] {
    Animation::animate(0.3, 0, AnimationCurve::EaseOut, [this] {
      m_verticalIndicator->setAlpha(0);
      m_horizontalIndicator->setAlpha(0);
    });
  });
}

void ScrollView::flashScrollIndicators() {
  showIndicators();
  hideIndicatorsSoon();
}

// Frames are in the scrolled bounds, so they include the bounds origin; without it the indicators
// would move away with the content.
void ScrollView::placeIndicators() {
  const Rect b = bounds();
  const EdgeInsets in = m_indicatorInsets;
  const bool vertical = m_showsVertical && m_contentSize.height > b.height();
  const bool horizontal = m_showsHorizontal && m_contentSize.width > b.width();
  auto place = [&](View& ind, bool shown, bool isVertical) {
    if (!shown) {
      ind.setHidden(true);
      return;
    }
    ind.setHidden(false);
    if (ind.superview() != this) addSubview(ind.shared_from_this());
    const double track = isVertical ? b.height() - in.top - in.bottom - 2 * kIndicatorMargin
                                    : b.width() - in.left - in.right - 2 * kIndicatorMargin;
    const double content = isVertical ? m_contentSize.height + m_contentInset.top + m_contentInset.bottom
                                      : m_contentSize.width + m_contentInset.left + m_contentInset.right;
    const double visible = isVertical ? b.height() : b.width();
    const double offset = isVertical ? b.y() + m_contentInset.top : b.x() + m_contentInset.left;
    // With a track of 476, content of 960 and 480 visible, the length is 238; at offset 240 of a
    // range of 480 the position is 119.
    double length = std::max(kIndicatorMinimumLength, track * visible / std::max(content, visible));
    const double range = std::max(1.0, content - visible);
    double pos = track > length ? (track - length) * std::clamp(offset / range, 0.0, 1.0) : 0;
    // Pulled beyond an end, the indicator shrinks against that end.
    const double over = offset < 0 ? -offset : (offset > range ? offset - range : 0);
    // Pulled 40 beyond the far end, a length of 238 becomes 198 and the position 278, so the
    // indicator still touches the end of its track.
    if (over > 0) {
      length = std::max(kIndicatorMinimumLength, length - over);
      if (offset > range) pos = track - length;
    }
    if (isVertical) {
      ind.setFrame(Rect(b.maxX() - in.right - kIndicatorMargin - kIndicatorThickness,
                        b.y() + in.top + kIndicatorMargin + pos, kIndicatorThickness, length));
    } else {
      ind.setFrame(Rect(b.x() + in.left + kIndicatorMargin + pos,
                        b.maxY() - in.bottom - kIndicatorMargin - kIndicatorThickness, length, kIndicatorThickness));
    }
    if (subviews().back().get() != &ind) bringSubviewToFront(&ind);
  };
  place(*m_verticalIndicator, vertical, true);
  place(*m_horizontalIndicator, horizontal, false);
}

void ScrollView::layoutSubviews() {
  // applyOffset requests layout, which is how the indicators follow the content. Before they are
  // first shown there is nothing to place.
  if (areIndicatorsVisible() || m_verticalIndicator->superview() == this) placeIndicators();
}

}  // namespace yarvo::platform::ui
