/*
 * Implements the view tree: geometry, ownership, hit-testing, coordinate conversion, layout and
 * drawing. Setters for animated properties first record the shown and the new value with the
 * animator, then store the new one and ask the window to repaint. layoutIfNeeded and renderTree
 * both walk the tree from parent to child, the first settling frames, the second drawing with the
 * presentation values. Changes to the tree go through insertSubview and removeFromSuperview, which
 * keep the subview list, the superview pointer and the window pointer in step and run the
 * callbacks around them.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Path.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/Animator.h"
#include "platform/ui/detail/DrawContextImpl.h"
#include "platform/ui/detail/AccessibilityBridge.h"

namespace yarvo::platform::ui {

View::View(const Rect& frame) : m_frame(frame) {}

// Subviews and recognisers are shared and may outlive this view, so their plain pointers back to
// it are cleared here.
View::~View() {
  for (auto& r : m_recognizers) r->attach(nullptr);
  detail::forgetView(this);
  detail::forgetAccessibilityNode(this);
  for (auto& sub : m_subviews) {
    sub->m_superview = nullptr;
    if (sub->m_window) sub->setWindowRecursively(nullptr);
  }
}

// --- geometry ---

void View::setFrame(const Rect& frame) {
  if (frame == m_frame) return;
  // Recorded before applyFrame, because presentationFrame() is handed m_frame and must still see
  // the old value as the starting point.
  detail::recordFrameChange(*this, presentationFrame(), frame);
  applyFrame(frame);
}

void View::applyFrame(const Rect& frame) {
  const Size oldSize = m_frame.size;
  m_frame = frame;
  // A pure move leaves the subviews alone: their frames are relative to this view, so only a new
  // size resizes them and asks for layout.
  if (oldSize != frame.size) {
    resizeSubviews(oldSize);
    setNeedsLayout();
  }
  if (m_superview) m_superview->setNeedsDisplay();
  setNeedsDisplay();
}

void View::setBounds(const Rect& bounds) {
  const bool moved = bounds.origin != m_boundsOrigin;
  if (moved) detail::recordBoundsOriginChange(*this, presentationBoundsOrigin(), bounds.origin);
  m_boundsOrigin = bounds.origin;
  // The size is stored only in the frame, so a new one goes through setFrame. A frame of (10, 10,
  // 100, 50) has its centre at (60, 35); bounds of 60 by 30 turn it into (30, 20, 60, 30).
  if (bounds.size != m_frame.size) {
    const Point c = center();
    setFrame(Rect(c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height()));
  } else if (moved) {
    setNeedsDisplay();
  }
}

void View::setCenter(Point center) {
  setFrame(Rect(center.x - m_frame.width() / 2, center.y - m_frame.height() / 2, m_frame.width(),
                m_frame.height()));
}

Rect View::presentationFrame() const { return detail::presentationFrame(*this, m_frame); }
double View::presentationAlpha() const { return detail::presentationAlpha(*this, m_alpha); }
Point View::presentationBoundsOrigin() const { return detail::presentationBoundsOrigin(*this, m_boundsOrigin); }

// With x 20 and width 60 in a superview growing from 100 to 180, flexible left margin and width
// share the 80 as 20:60. x becomes 40, width 120, and the right margin stays 20.
Rect autoresizedFrame(const Rect& frame, unsigned mask, Size oldSuperSize, Size newSuperSize) {
  // One axis: three lengths (margin before, size, margin after); the change
  // of the total is shared by the flexible ones in proportion to their
  // lengths, or equally when all of them are 0.
  auto axis = [](double pos, double len, double oldTotal, double newTotal, bool flexBefore, bool flexLen,
                 bool flexAfter, double& outPos, double& outLen) {
    outPos = pos;
    outLen = len;
    const double delta = newTotal - oldTotal;
    // With nothing flexible on this axis, position and length stay and the margin after takes up
    // the whole change.
    if (delta == 0 || !(flexBefore || flexLen || flexAfter)) return;
    const double before = pos, after = oldTotal - pos - len;
    double sum = (flexBefore ? before : 0) + (flexLen ? len : 0) + (flexAfter ? after : 0);
    double shareBefore, shareLen;
    // A subview that sticks out of its superview has a negative margin, so the sum can also fall
    // below 0; the equal split covers that case too.
    if (sum > 0) {
      shareBefore = flexBefore ? before / sum : 0;
      shareLen = flexLen ? len / sum : 0;
    } else {
      const int n = (flexBefore ? 1 : 0) + (flexLen ? 1 : 0) + (flexAfter ? 1 : 0);
      shareBefore = flexBefore ? 1.0 / n : 0;
      shareLen = flexLen ? 1.0 / n : 0;
    }
    outPos = pos + delta * shareBefore;
    // When the superview shrinks by more than the length can give, the length stops at 0. The
    // position has no such limit.
    outLen = std::max(0.0, len + delta * shareLen);
  };
  double x, w, y, h;
  axis(frame.x(), frame.width(), oldSuperSize.width, newSuperSize.width, mask & Autoresize::FlexibleLeftMargin,
       mask & Autoresize::FlexibleWidth, mask & Autoresize::FlexibleRightMargin, x, w);
  axis(frame.y(), frame.height(), oldSuperSize.height, newSuperSize.height, mask & Autoresize::FlexibleTopMargin,
       mask & Autoresize::FlexibleHeight, mask & Autoresize::FlexibleBottomMargin, y, h);
  return {x, y, w, h};
}

void View::resizeSubviews(Size oldSize) {
  if (!m_autoresizesSubviews) return;
  // Over a copy: a subview's setFrame may change the tree.
  const auto subs = m_subviews;
  for (const auto& sub : subs) {
    if (sub->m_autoresizingMask == Autoresize::None) continue;
    // m_frame already holds the new size here. setFrame resizes the subview's own subviews in
    // turn, so the change travels down the tree until a size stays the same.
    sub->setFrame(autoresizedFrame(sub->m_frame, sub->m_autoresizingMask, oldSize, m_frame.size));
  }
}

// --- the tree ---

View* View::addSubview(std::shared_ptr<View> view) {
  if (!view || view.get() == this) return view.get();
  insertSubview(view, m_subviews.size());
  return view.get();
}

void View::insertSubview(std::shared_ptr<View> view, size_t index) {
  // Refuses an ancestor as well as the view itself: a cycle of owning pointers would never be
  // freed, and walks up or down the tree would not end.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  View* raw = view.get();
  if (raw->m_superview == this) {
    // A move within the same superview only changes the order.
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    const size_t from = static_cast<size_t>(it - m_subviews.begin());
    m_subviews.erase(it);
    // The index counts positions before the erase. Moving A to index 2 in [A, B, C] erases it at
    // 0, lowers the index to 1 and gives [B, A, C], so A still lands just before C.
    if (index > from) --index;
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_subviews.size())),
                      std::move(view));
    setNeedsDisplay();
    return;
  }
  // Removal clears the window pointer, so a view moved between two superviews in one window is
  // told of leaving that window and then of entering it again.
  if (raw->m_superview) raw->removeFromSuperview();
  raw->willMoveToSuperview(this);
  if (raw->m_window != m_window) raw->willMoveToWindow(m_window);
  // The index is limited only now, since the callbacks above may have changed the number of
  // subviews.
  m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_subviews.size())), view);
  raw->m_superview = this;
  // Worked out before setWindowRecursively, which makes the two windows equal. The window
  // callbacks run on the moved view alone, not on its descendants.
  const bool windowChanged = raw->m_window != m_window;
  if (windowChanged) raw->setWindowRecursively(m_window);
  raw->didMoveToSuperview();
  if (windowChanged) raw->didMoveToWindow();
  didAddSubview(raw);
  setNeedsDisplay();
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  // A sibling that is null or belongs to another superview gives -1, which puts the view on top
  // here and at the bottom in insertSubviewBelow.
  const int i = sibling && sibling->m_superview == this ? sibling->indexInSuperview() : -1;
  insertSubview(std::move(view), i < 0 ? m_subviews.size() : static_cast<size_t>(i) + 1);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  const int i = sibling && sibling->m_superview == this ? sibling->indexInSuperview() : -1;
  insertSubview(std::move(view), i < 0 ? 0 : static_cast<size_t>(i));
}

std::shared_ptr<View> View::removeFromSuperview() {
  View* parent = m_superview;
  if (!parent) return weak_from_this().lock();
  auto it = std::find_if(parent->m_subviews.begin(), parent->m_subviews.end(),
                         [this](const auto& v) { return v.get() == this; });
  if (it == parent->m_subviews.end()) return {};
  std::shared_ptr<View> keep = *it;  // alive until the caller lets go
  // The "will" callbacks run while the old superview and window are still set, the "did" callbacks
  // after both are cleared. Overrides can rely on that order to reach what they are leaving.
  parent->willRemoveSubview(this);
  willMoveToSuperview(nullptr);
  const bool hadWindow = m_window != nullptr;
  if (hadWindow) willMoveToWindow(nullptr);
  // The entry is looked up again: the callbacks above may reorder.
  auto again = std::find(parent->m_subviews.begin(), parent->m_subviews.end(), keep);
  if (again != parent->m_subviews.end()) parent->m_subviews.erase(again);
  m_superview = nullptr;
  if (hadWindow) setWindowRecursively(nullptr);
  didMoveToSuperview();
  if (hadWindow) didMoveToWindow();
  parent->setNeedsDisplay();
  return keep;
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [view](const auto& v) { return v.get() == view; });
  if (it == m_subviews.end()) return;
  // Moves one entry and keeps the order of the rest: bringing A to the front turns [A, B, C] into
  // [B, C, A].
  std::rotate(it, it + 1, m_subviews.end());
  setNeedsDisplay();
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [view](const auto& v) { return v.get() == view; });
  if (it == m_subviews.end()) return;
  std::rotate(m_subviews.begin(), it, it + 1);
  setNeedsDisplay();
}

void View::exchangeSubviews(size_t first, size_t second) {
  if (first >= m_subviews.size() || second >= m_subviews.size()) return;
  std::swap(m_subviews[first], m_subviews[second]);
  setNeedsDisplay();
}

// A view counts as its own descendant, which insertSubview relies on for its cycle check.
bool View::isDescendantOf(const View* view) const {
  for (const View* v = this; v; v = v->m_superview) {
    if (v == view) return true;
  }
  return false;
}

int View::indexInSuperview() const {
  if (!m_superview) return -1;
  const auto& subs = m_superview->m_subviews;
  for (size_t i = 0; i < subs.size(); ++i) {
    if (subs[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void View::setWindowRecursively(Window* window) {
  // The old window is told while m_window still points to it, once for each view in the subtree,
  // parents before children.
  if (m_window && m_window != window) m_window->viewLeavingWindow(this);
  m_window = window;
  for (auto& sub : m_subviews) sub->setWindowRecursively(window);
  if (window) setNeedsLayout();
}

View* View::viewWithTag(int tag) {
  if (m_tag == tag) return this;
  for (const auto& sub : m_subviews) {
    if (sub->m_tag == tag) return sub.get();
    if (auto* inner = sub->viewWithTag(tag)) return inner;
  }
  return nullptr;
}

// --- look ---

void View::setHidden(bool hidden) {
  if (hidden == m_hidden) return;
  m_hidden = hidden;
  if (m_superview) m_superview->setNeedsDisplay();
  if (hidden && m_window) m_window->viewHidden(this);
}

void View::setRotation(double radians) {
  if (radians == m_rotation) return;
  detail::recordRotationChange(*this, presentationRotation(), radians);
  m_rotation = radians;
  setNeedsDisplay();
}

double View::presentationRotation() const { return detail::presentationRotation(*this, m_rotation); }

void View::setAlpha(double alpha) {
  // Clamped before the comparison, so asking for 1.5 on a view at 1 changes nothing and records no
  // animation.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == m_alpha) return;
  detail::recordAlphaChange(*this, presentationAlpha(), alpha);
  m_alpha = alpha;
  setNeedsDisplay();
}

void View::setBackgroundColor(const Color& color) {
  m_backgroundColor = color;
  setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
  m_clipsToBounds = clips;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  m_contentMode = mode;
  setNeedsDisplay();
}

void View::setBorderColor(const Color& color) {
  m_borderColor = color;
  setNeedsDisplay();
}

void View::setBorderWidth(double width) {
  m_borderWidth = std::max(0.0, width);
  setNeedsDisplay();
}

void View::setCornerRadius(double radius) {
  m_cornerRadius = std::max(0.0, radius);
  setNeedsDisplay();
}

// --- input ---

View* View::hitTest(Point point, const Event* event) {
  // Tests the stored alpha, not the one on screen: a view fading out to 0 stops taking touches as
  // soon as the animation is set up.
  if (m_hidden || !m_userInteraction || m_alpha < 0.01) return nullptr;
  if (!pointInside(point, event)) return nullptr;
  // Over a copy, from the top down: a hit test may not change the tree,
  // but an override could.
  const auto subs = m_subviews;
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    View* sub = it->get();
    // For a subview with frame origin (10, 20) and bounds origin (0, 100), the point (15, 30)
    // becomes (5, 110) in its coordinates.
    const Point inSub{point.x - sub->m_frame.x() + sub->m_boundsOrigin.x,
                      point.y - sub->m_frame.y() + sub->m_boundsOrigin.y};
    if (View* hit = sub->hitTest(inSub, event)) return hit;
  }
  return this;
}

bool View::pointInside(Point point, const Event* /*event*/) const { return bounds().contains(point); }

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  // A recogniser has one view at a time. The shared pointer held by this call keeps it alive while
  // the old view lets it go.
  if (View* old = recognizer->view(); old && old != this) old->removeGestureRecognizer(recognizer.get());
  if (std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) != m_recognizers.end()) return;
  recognizer->attach(this);
  m_recognizers.push_back(std::move(recognizer));
}

// The recogniser is detached before the erase, which may drop the last reference to it.
void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  auto it = std::find_if(m_recognizers.begin(), m_recognizers.end(),
                         [recognizer](const auto& r) { return r.get() == recognizer; });
  if (it == m_recognizers.end()) return;
  (*it)->attach(nullptr);
  m_recognizers.erase(it);
}

// --- coordinates ---

Point View::offsetInWindow() const {
  // Where this view's point (0, 0) lies in the coordinates of the root of
  // its tree (the window's, when it is in one): each view up the chain
  // places its content at its frame origin less its bounds origin.
  Point p;
  // The loop stops at the root, whose own frame origin is not added. A child at (10, 10) in a
  // scroll view placed at (0, 50) and scrolled by (0, 30) gives (10, 30).
  for (const View* v = this; v->m_superview; v = v->m_superview) {
    p = p + v->m_frame.origin - v->m_boundsOrigin;
  }
  return p;
}

Point View::convertPointToView(Point point, const View* view) const {
  const Point inWindow = point + offsetInWindow();
  if (!view) return inWindow;
  // Both offsets are measured from the root of each view's own tree, so the result has a meaning
  // only when the two views share a root.
  return inWindow - view->offsetInWindow();
}

Point View::convertPointFromView(Point point, const View* view) const {
  const Point inWindow = view ? point + view->offsetInWindow() : point;
  return inWindow - offsetInWindow();
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
  return {convertPointToView(rect.origin, view), rect.size};
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
  return {convertPointFromView(rect.origin, view), rect.size};
}

// --- layout and drawing ---

void View::setNeedsLayout() {
  // The flag is kept even without a window; setWindowRecursively asks again on entering one, and
  // that brings the repaint.
  m_needsLayout = true;
  if (m_window) m_window->requestRedraw();
}

void View::layoutIfNeeded() {
  auto keep = weak_from_this().lock();
  if (m_needsLayout) {
    // Cleared before the call, so a setNeedsLayout made inside layoutSubviews stays pending for
    // the next pass instead of being lost.
    m_needsLayout = false;
    layoutSubviews();
  }
  const auto subs = m_subviews;
  // Subviews come after their parent, so sizes it has just given them are laid out in the same
  // pass.
  for (const auto& sub : subs) sub->layoutIfNeeded();
}

void View::setNeedsDisplay() {
  if (m_window) m_window->requestRedraw();
}

Size View::sizeThatFits(Size /*size*/) const { return m_frame.size; }

void View::sizeToFit() {
  const Size s = sizeThatFits(m_frame.size);
  setFrame(Rect(m_frame.origin, s));
}

Image View::renderToImage(double scale) {
  layoutIfNeeded();
  const Rect f = presentationFrame();
  return Image::render(m_frame.size, scale, [&](DrawContext& ctx) {
    // renderTree moves to the frame origin itself; shifting back by the same amount puts the
    // view's top left corner at (0, 0) of the image.
    ctx.translate(-f.x(), -f.y());
    renderTree(ctx, 1.0);
  });
}

void View::drawLayer(DrawContext& ctx, const Rect& b, bool beforeContent) {
  if (beforeContent) {
    if (m_backgroundColor.isClear()) return;
    ctx.setFillColor(m_backgroundColor);
    if (m_cornerRadius > 0) {
      Path p;
      p.addRoundedRect(b, m_cornerRadius);
      ctx.fillPath(p);
    } else {
      ctx.fillRect(b);
    }
    return;
  }
  if (m_borderWidth <= 0 || m_borderColor.isClear()) return;
  ctx.setStrokeColor(m_borderColor);
  ctx.setLineWidth(m_borderWidth);
  // A stroke lies half on each side of its path, so the inset keeps the border within the bounds.
  // A width of 4 insets by 2, and a corner radius of 10 becomes 8 to keep the outer edge on the
  // background's curve.
  const Rect inner = b.insetBy(m_borderWidth / 2, m_borderWidth / 2);
  if (m_cornerRadius > 0) {
    Path p;
    p.addRoundedRect(inner, std::max(0.0, m_cornerRadius - m_borderWidth / 2));
    ctx.strokePath(p);
  } else {
    ctx.strokeRect(inner);
  }
}

void View::renderTree(DrawContext& ctx, double parentAlpha) {
  if (m_hidden) return;
  // Alphas multiply down the tree: a view at 0.5 in a superview at 0.5 is drawn at 0.25. Once the
  // product is nearly 0, the whole subtree is skipped.
  const double a = parentAlpha * presentationAlpha();
  if (a <= 0.001) return;
  auto keep = weak_from_this().lock();
  const Rect f = presentationFrame();
  const Rect b(presentationBoundsOrigin(), f.size);
  ctx.save();
  // Puts the bounds origin at the frame origin. With frame origin (10, 20) and bounds origin (0,
  // 100) the shift is (10, -80), so content point (0, 100) appears at (10, 20).
  ctx.translate(f.x() - b.x(), f.y() - b.y());
  if (const double turn = presentationRotation(); turn != 0) {
    // The context turns about its origin, so the centre is moved there for the turn and back
    // afterwards.
    const Point c = b.center();
    ctx.translate(c.x, c.y);
    ctx.rotate(turn);
    ctx.translate(-c.x, -c.y);
  }
  ctx.impl().setBaseAlpha(a);
  if (m_clipsToBounds) {
    if (m_cornerRadius > 0) {
      Path p;
      p.addRoundedRect(b, m_cornerRadius);
      ctx.clipToPath(p);
    } else {
      ctx.clipToRect(b);
    }
  }
  drawLayer(ctx, b, true);
  // Keeps state set by a drawRect override, such as a clip or a transform, from reaching the
  // subviews and the border.
  ctx.save();
  drawRect(ctx, b);
  ctx.restore();
  const auto subs = m_subviews;
  for (const auto& sub : subs) sub->renderTree(ctx, a);
  // Each subview drawn sets its own base alpha on the same context, so this view's value is put
  // back for the border.
  ctx.impl().setBaseAlpha(a);
  drawLayer(ctx, b, false);
  ctx.restore();
}

// --- responder chain ---

Responder* View::nextResponder() const {
  // The owner is held as a plain pointer and used only while its life token exists; after that the
  // chain goes on to the superview.
  if (m_owningResponder && !m_owningResponderLife.expired()) return m_owningResponder;
  return m_superview;
}

void View::setOwningResponder(Responder* responder) {
  m_owningResponder = responder;
  m_owningResponderLife = responder ? responder->lifeToken() : std::weak_ptr<const void>();
}

}  // namespace yarvo::platform::ui
