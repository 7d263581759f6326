/*
 * Keeps the bar's items and their views in two parallel vectors, where the same index in both
 * means the same item. setItems rebuilds both, observes each item and asks for layout;
 * layoutSubviews then measures the items, shares out the spare width and places the views. A
 * change reported by an item leads back to that layout, while a change of the bar's look only
 * tints the existing buttons again.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/detail/BarViews.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kMargin = 6;
constexpr double kGap = 8;
}  // namespace

Toolbar::Toolbar(const Rect& frame) : BarView(frame) {}

Toolbar::~Toolbar() {
  // The observers added in setItems capture this, and items are shared, so an item that outlives
  // the bar must not call back into it.
  for (auto& item : m_items) item->removeObserver(this);
}

void Toolbar::barLookChanged() {
  for (auto& v : m_views) {
    if (auto* b = dynamic_cast<detail::BarButtonView*>(v.get())) b->setTint(tintColor(), isBlack());
  }
  setNeedsDisplay();
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated) {
  for (auto& item : m_items) item->removeObserver(this);
  // Keeps the old views alive until the new list is known, so a custom view found in both stays in
  // place instead of being removed and added again.
  std::vector<std::shared_ptr<View>> old = std::move(m_views);
  m_items.clear();
  m_views.clear();
  for (auto& item : items) {
    if (!item) continue;
    std::shared_ptr<View> v;
    if (!item->isFlexibleSpace() && !item->isFixedSpace()) {
      if (item->customView()) {
        v = item->customViewShared();
      } else {
        auto button = std::make_shared<detail::BarButtonView>(item, detail::BarButtonView::Place::Toolbar);
        button->setTint(tintColor(), isBlack());
        v = button;
      }
    }
    // A custom view or a space changing its width lays the bar out again.
    item->addObserver(this, "item", [this](const std::string&, const Value&, const Value&) { setNeedsLayout(); });
    m_items.push_back(item);
    m_views.push_back(v);
  }
  for (auto& v : old) {
    if (v && std::find(m_views.begin(), m_views.end(), v) == m_views.end()) v->removeFromSuperview();
  }
  for (auto& v : m_views) {
    if (!v || v->superview() == this) continue;
    addSubview(v);
    // Buttons are made anew on every call, so an animated call fades in even those of items
    // already shown; a custom view that stayed was skipped above.
    if (animated && window()) {
      v->setAlpha(0);
      Animation::animate(0.25, 0, AnimationCurve::EaseInOut, [v] { v->setAlpha(1); });
    }
  }
  setNeedsLayout();
}

View* Toolbar::viewForItem(const BarButtonItem* item) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].get() == item) return m_views[i].get();
  }
  return nullptr;
}

Size Toolbar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void Toolbar::layoutSubviews() {
  const Rect b = bounds();
  std::vector<double> widths(m_items.size(), 0);
  double used = 0;
  int flexible = 0;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const auto& item = m_items[i];
    if (item->isFlexibleSpace()) {
      ++flexible;
      continue;
    }
    if (item->isFixedSpace()) {
      widths[i] = item->width();
    } else if (auto* button = dynamic_cast<detail::BarButtonView*>(m_views[i].get())) {
      button->setBarHeight(b.height());
      widths[i] = button->sizeThatFits({}).width;
    } else if (m_views[i]) {
      widths[i] = item->width() > 0 ? item->width() : m_views[i]->frame().width();
    }
    used += widths[i];
  }
  // Buttons side by side keep a gap; spaces make their own room.
  double gaps = 0;
  for (size_t i = 1; i < m_items.size(); ++i) {
    if (m_views[i] && m_views[i - 1]) gaps += kGap;
  }
  // In a bar 320 wide, two 50 point buttons around one flexible space have no gap: room is 320 -
  // 12 - 100 = 208, and the second button spans 264 to 314. When the items need more than the bar
  // has, room is 0 and they run past the right margin.
  const double room = std::max(0.0, b.width() - 2 * kMargin - used - gaps);
  const double flex = flexible > 0 ? room / flexible : 0;
  double x = kMargin;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i > 0 && m_views[i] && m_views[i - 1]) x += kGap;
    if (m_items[i]->isFlexibleSpace()) {
      x += flex;
      continue;
    }
    if (auto& v = m_views[i]) {
      const double h = dynamic_cast<detail::BarButtonView*>(v.get()) ? std::max(20.0, b.height() - 14)
                                                                       : std::min(v->frame().height(), b.height());
      v->setFrame(Rect(std::floor(x), std::floor((b.height() - h) / 2), widths[i], h));
    }
    x += widths[i];
  }
}

void Toolbar::drawRect(DrawContext& ctx, const Rect& r) {
  drawBarBackground(ctx, r, false);
}

}  // namespace yarvo::platform::ui
