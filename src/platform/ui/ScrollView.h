#pragma once

#include <concepts>
#include <memory>

#include "platform/ui/View.h"

namespace yarvo::platform::ui {

class PanGestureRecognizer;
class ScrollView;

// What a scroll view tells its delegate. Every call has a default that
// does nothing (or answers yes).
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  // After every change of the content offset: by the user, by a
  // deceleration or an animation, and by code.
  virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
  // The finger lifted; willDecelerate tells whether the content goes on
  // moving (a fling, a bounce back, a page snap).
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) {
    (void)scrollView;
    (void)willDecelerate;
  }
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
  // An animated setContentOffset or scrollRectToVisible came to its end.
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
  virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView) {
    (void)scrollView;
    return true;
  }
  virtual void scrollViewDidScrollToTop(ScrollView& scrollView) { (void)scrollView; }
};

enum class ScrollIndicatorStyle { Default, Black, White };

// A view whose content is larger than itself and moves under it. The
// content offset is the bounds origin: the point of the content shown at
// the top left corner. Subviews are placed in content coordinates.
//
// The limits of the offset at rest run from (-inset.left, -inset.top) to
// the content's far edges plus the bottom and right insets, less the view's
// size. A drag (10 points along an axis that can scroll) moves the content
// with the finger; beyond the limits it moves at half speed when the view
// bounces, and not at all otherwise; the delegate reads the overscroll as
// an offset beyond the limits (a pull-to-refresh). When the finger lifts,
// the content bounces back into the limits, snaps to the nearest page when
// paging, or glides on and slows down at the deceleration rate. The mouse
// wheel scrolls within the limits. A touch that begins while the content
// moves stops it and takes the touch.
//
// Touches in the content: with delaysContentTouches (the default) the
// content hears of a touch 0.15 s late, so that a touch that starts a drag
// never reaches it; once it has the touch, a drag takes it only with
// canCancelContentTouches and when touchesShouldCancelInContentView says
// so (not for controls, by default).
//
// The delegate is held weakly. Main thread only.
class ScrollView : public View {
 public:
  static constexpr double kDecelerationRateNormal = 0.998;
  static constexpr double kDecelerationRateFast = 0.99;
  static constexpr double kAnimationSeconds = 0.3;

  explicit ScrollView(const Rect& frame = {});
  ~ScrollView() override;

  Size contentSize() const { return m_contentSize; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Moves the content: at once (one didScroll) or in 0.3 s (didScroll at
  // each step, then didEndScrollingAnimation). Stops any movement in
  // progress; never clamped to the limits.
  virtual void setContentOffset(Point offset, bool animated = false);
  EdgeInsets contentInset() const { return m_contentInset; }
  // Leaves the offset where it is.
  void setContentInset(const EdgeInsets& insets);
  EdgeInsets scrollIndicatorInsets() const { return m_indicatorInsets; }
  void setScrollIndicatorInsets(const EdgeInsets& insets);
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least distance that shows rect (content coordinates)
  // within the bounds less the insets; nothing when it is in view.
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isScrollEnabled() const { return m_scrollEnabled; }
  void setScrollEnabled(bool on) { m_scrollEnabled = on; }
  bool isPagingEnabled() const { return m_paging; }
  void setPagingEnabled(bool on) { m_paging = on; }
  bool bounces() const { return m_bounces; }
  void setBounces(bool on) { m_bounces = on; }
  // Drag and bounce along the axis even when the content fits the view.
  bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
  void setAlwaysBounceVertical(bool on) { m_alwaysBounceVertical = on; }
  bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
  void setAlwaysBounceHorizontal(bool on) { m_alwaysBounceHorizontal = on; }
  // The share of its speed the content keeps per millisecond of gliding.
  double decelerationRate() const { return m_decelerationRate; }
  void setDecelerationRate(double rate);

  bool showsVerticalScrollIndicator() const { return m_showsVertical; }
  void setShowsVerticalScrollIndicator(bool on);
  bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
  void setShowsHorizontalScrollIndicator(bool on);
  ScrollIndicatorStyle indicatorStyle() const { return m_indicatorStyle; }
  void setIndicatorStyle(ScrollIndicatorStyle style);
  // Shows the indicators for a moment.
  void flashScrollIndicators();
  // Whether the indicators show now.
  bool areIndicatorsVisible() const;

  // A press on the status bar scrolls this view to the top when it is the
  // only visible one in its window that asks for it.
  bool scrollsToTop() const { return m_scrollsToTop; }
  void setScrollsToTop(bool on) { m_scrollsToTop = on; }
  // Runs the status bar's scroll-to-top for the window; answers whether a
  // scroll view took it.
  static bool scrollToTopForStatusBarTap(Window& window);

  bool delaysContentTouches() const { return m_delaysContentTouches; }
  void setDelaysContentTouches(bool on);
  bool canCancelContentTouches() const { return m_canCancelContentTouches; }
  void setCanCancelContentTouches(bool on) { m_canCancelContentTouches = on; }
  // Whether a drag may take a touch that a view of the content already
  // has; the default says no for controls and yes for other views.
  virtual bool touchesShouldCancelInContentView(View* view);

  // A finger is down on the view (it may become a drag).
  bool isTracking() const { return m_tracking; }
  // The finger moves the content.
  bool isDragging() const { return m_dragging; }
  // The content glides, bounces back or snaps to a page after a drag.
  bool isDecelerating() const { return m_decelerating; }
  // An animated setContentOffset is under way.
  bool isScrollAnimating() const { return m_animating && !m_decelerating; }

  template <class D>
    requires std::derived_from<D, ScrollViewDelegate> && std::derived_from<D, Trackable>
  void setDelegate(D* delegate) {
    m_delegate = delegate;
    m_delegateLife = delegate ? static_cast<const Trackable*>(delegate)->lifeToken() : std::weak_ptr<const void>();
  }
  void clearDelegate() {
    m_delegate = nullptr;
    m_delegateLife.reset();
  }
  ScrollViewDelegate* delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

  // The recogniser behind dragging.
  PanGestureRecognizer* panGestureRecognizer() const;

  bool scrollWheel(double dx, double dy) override;
  void layoutSubviews() override;

 protected:
  // Whether a touch that began at this view-relative point in the given
  // content view may turn into a drag; the default says yes. Asked when
  // the drag would begin.
  virtual bool canBeginDragging(View* touchedView, Point pointInBounds);
  // After every change of the offset, before the delegate hears of it.
  virtual void contentOffsetDidChange() {}

 private:
  class Pan;
  friend class Pan;
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  // Moves the offset and tells everyone; the one road every change takes.
  void applyOffset(Point offset);
  void stopMotion();
  void startAnimation(Point to, double duration, bool asDeceleration);
  void tick();
  void panChanged();
  void dragEnded(Point velocity);
  Point clampedOffset(Point offset) const;
  void showIndicators();
  void hideIndicatorsSoon();
  void placeIndicators();
  void endDeceleration();

  Size m_contentSize;
  EdgeInsets m_contentInset;
  EdgeInsets m_indicatorInsets;
  bool m_scrollEnabled = true;
  bool m_paging = false;
  bool m_bounces = true;
  bool m_alwaysBounceVertical = false;
  bool m_alwaysBounceHorizontal = false;
  double m_decelerationRate = kDecelerationRateNormal;
  bool m_showsVertical = true;
  bool m_showsHorizontal = true;
  ScrollIndicatorStyle m_indicatorStyle = ScrollIndicatorStyle::Default;
  bool m_scrollsToTop = true;
  bool m_delaysContentTouches = true;
  bool m_canCancelContentTouches = true;

  bool m_tracking = false;
  bool m_dragging = false;
  bool m_decelerating = false;
  bool m_animating = false;
  bool m_scrollingToTop = false;
  Point m_dragStartOffset;
  // The animation or glide under way.
  Point m_animFrom, m_animTo;
  double m_animStart = 0;
  double m_animDuration = 0;
  Point m_velocity;
  double m_lastTick = 0;

  std::shared_ptr<Pan> m_pan;
  std::shared_ptr<View> m_verticalIndicator;
  std::shared_ptr<View> m_horizontalIndicator;
  ScrollViewDelegate* m_delegate = nullptr;
  std::weak_ptr<const void> m_delegateLife;
};

}  // namespace yarvo::platform::ui
