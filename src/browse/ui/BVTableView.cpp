/*
 * Turns raw touches into holds and swipes for the list screens. A touch going down schedules a
 * delayed hold, and moving too far, lifting or cancelling takes it back. A hold that fires records
 * its touches in m_touchStore, which the touch-up consults before the base table may see the lift.
 * Swipes are judged during moves and passed to the delegate, which may refuse them.
 */
#include "browse/ui/BVTableView.h"

#include <cmath>

#include "browse/ui/BVBaseDelegate.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/TableViewCell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr const char* kHoldOperation = "directPlay:";
constexpr const char* kUnhighlightOperation = "doUnhighlight:";

}  // namespace

BVTableView::BVTableView(const Rect& frame, TableViewStyle style) : TableView(frame, style) {}

// The scheduled calls capture this, so none may outlive the table.
BVTableView::~BVTableView() { platform::Scheduler::main().cancelAll(this); }

// Null when the delegate is missing or of another type, so callers check the answer.
BVBaseDelegate* BVTableView::baseDelegate() const { return dynamic_cast<BVBaseDelegate*>(delegate()); }

void BVTableView::didAddSubview(View* subview) {
  TableView::didAddSubview(subview);
  if (subview->tag() == kSpinnerTag) {
    m_spinner = subview;
    return;
  }
  // Rows added while loading never cover the loading view.
  if (m_spinner) bringSubviewToFront(m_spinner);
}

void BVTableView::willRemoveSubview(View* subview) {
  // The pointer does not own the view and must not outlast its stay in the table.
  if (subview == m_spinner) m_spinner = nullptr;
  TableView::willRemoveSubview(subview);
}

Value BVTableView::idsOf(const Touches& touches) {
  Value ids = Value::array();
  for (const Touch* touch : touches) ids.push_back(touch->identifier());
  return ids;
}

void BVTableView::touchesBegan(const Touches& touches, const Event& event) {
  auto& scheduler = platform::Scheduler::main();
  m_armed = idsOf(touches);
  m_startTouchPosition = touches.empty() ? Point{0, 0} : touches.front()->locationInView(this);
  m_armedAt = m_startTouchPosition;
  // The touch ids are the call's argument, and the cancelling calls pass ids built the same way.
  scheduler.performAfterCancellingPrevious(
      this, kHoldOperation, kHoldSeconds, [this, ids = m_armed] { directPlay(ids); }, m_armed);
  if (BVBaseDelegate* d = baseDelegate()) d->hitNotification(touches, event);
  TableView::touchesBegan(touches, event);
}

void BVTableView::touchesMoved(const Touches& touches, const Event& event) {
  if (!touches.empty()) {
    const Point now = touches.front()->locationInView(this);
    const double dx = std::abs(now.x - m_startTouchPosition.x);
    const double dy = std::abs(now.y - m_startTouchPosition.y);
    if (dx >= kDisarmDistance || dy >= kDisarmDistance) {
      platform::Scheduler::main().cancelPrevious(this, kHoldOperation, idsOf(touches));
    }
    // Every move is measured from the start, so one long swipe may swipe
    // more than once; the receivers act once.
    if (dx >= kSwipeDistance && dy <= kSwipeDrift) {
      // From x 100 to 112 with 3 points of vertical drift, dx is 12 and dy 3, which is a right
      // swipe; a drift of 6 would not count.
      swipe(m_startTouchPosition.x < now.x ? BVBaseDelegate::kSwipeRight : BVBaseDelegate::kSwipeLeft, event);
    }
  }
  TableView::touchesMoved(touches, event);
}

void BVTableView::directPlay(const Value& touchIds) {
  const auto indexPath = indexPathForRowAtPoint(m_armedAt);
  if (indexPath) {
    platform::Scheduler::main().performAfter(
        this, kUnhighlightOperation, kUnhighlightSeconds, [this, ip = *indexPath] { doUnhighlight(ip); });
    deselectRowAtIndexPath(*indexPath, true);
  }
  // Recorded even when no row was hit, and before the delegate is called, so the touch-up finds
  // the ids.
  for (const Value& id : touchIds) m_touchStore.insert(id.get<uint64_t>());
  if (indexPath) {
    if (BVBaseDelegate* d = baseDelegate()) d->directPlayWithIndexPath(*indexPath);
  }
}

void BVTableView::doUnhighlight(IndexPath indexPath) {
  if (TableViewCell* cell = cellForRowAtIndexPath(indexPath)) cell->setHighlighted(false, true);
}

bool BVTableView::forgetFired(const Touches& touches) {
  bool found = false;
  // The erase stands before the or, so every touch is taken out even after one was found.
  for (const Touch* touch : touches) found = m_touchStore.erase(touch->identifier()) > 0 || found;
  return found;
}

void BVTableView::touchesEnded(const Touches& touches, const Event& event) {
  platform::Scheduler::main().cancelPrevious(this, kHoldOperation, idsOf(touches));
  // The row under a hold that fired is not also tapped.
  if (forgetFired(touches)) return;
  TableView::touchesEnded(touches, event);
}

void BVTableView::touchesCancelled(const Touches& touches, const Event& event) {
  platform::Scheduler::main().cancelPrevious(this, kHoldOperation, idsOf(touches));
  forgetFired(touches);
  TableView::touchesCancelled(touches, event);
}

void BVTableView::swipe(int direction, const Event& event) {
  BVBaseDelegate* d = baseDelegate();
  // The delegate is asked on each call, and a refusal drops the swipe.
  if (!d || !d->willSwipe(direction, event)) return;
  if (direction == BVBaseDelegate::kSwipeRight) {
    d->backOut();
  } else if (direction == BVBaseDelegate::kSwipeLeft) {
    d->showNowPlaying();
  }
}

}  // namespace yarvo
