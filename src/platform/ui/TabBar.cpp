/*
 * Lays out items in equal slots, paints them and turns a tap into a selection reported to the
 * delegate. The bar shares ownership of its items, while m_selected is a plain pointer that
 * setItems and setSelectedItem keep either null or pointing into m_items. A press is remembered by
 * index in touchesBegan and counts only if touchesEnded finds the finger on the same slot. Changes
 * to an item reach the bar through an observer that asks for a redraw.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Path.h"
#include "platform/ui/TabBarItem.h"

namespace yarvo::platform::ui {

namespace {
const Color kLit = Color::rgb(0.36, 0.7, 1.0);
const Color kDim = Color::white(0.55);
constexpr double kIconBox = 30;
}  // namespace

TabBar::TabBar(const Rect& frame) : View(frame) {
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
}

TabBar::~TabBar() {
  // The callbacks capture this bar, and shared items may outlive it, so they must be detached
  // here.
  for (auto& item : m_items) item->removeObserver(this);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
  for (auto& item : m_items) item->removeObserver(this);
  m_items.clear();
  for (auto& item : items) {
    // Null entries are dropped here, which lets the other methods dereference items without a
    // check.
    if (item) m_items.push_back(std::move(item));
  }
  for (auto& item : m_items) {
    item->addObserver(this, "item", [this](const std::string&, const Value&, const Value&) { setNeedsDisplay(); });
  }
  // The old selection may already be destroyed; indexOfItem only compares addresses and doesn't
  // dereference it.
  if (indexOfItem(m_selected) < 0) m_selected = nullptr;
  // The cache is keyed by item address, which a later item could reuse.
  m_looks.clear();
  setNeedsDisplay();
}

void TabBar::setSelectedItem(TabBarItem* item) {
  m_selected = indexOfItem(item) >= 0 ? item : nullptr;
  setNeedsDisplay();
}

int TabBar::indexOfItem(const TabBarItem* item) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].get() == item) return static_cast<int>(i);
  }
  return -1;
}

Rect TabBar::rectForItemAtIndex(size_t index) const {
  if (m_items.empty()) return {};
  const Rect b = bounds();
  const double w = b.width() / static_cast<double>(m_items.size());
  return {b.x() + w * static_cast<double>(index), b.y(), w, b.height()};
}

int TabBar::itemIndexAtPoint(Point p) const {
  if (m_items.empty() || !bounds().contains(p)) return -1;
  const double w = bounds().width() / static_cast<double>(m_items.size());
  // The clamp guards against rounding at the right edge. With a width of 320 and five items, a
  // point at 130 falls in slot 2, which starts at 128.
  return std::clamp(static_cast<int>(std::floor((p.x - bounds().x()) / w)), 0, static_cast<int>(m_items.size()) - 1);
}

void TabBar::setCustomizing(bool on) {
  m_customizing = on;
  m_dropHighlight = -1;
  setNeedsDisplay();
}

void TabBar::setDropHighlight(int index) {
  m_dropHighlight = index;
  setNeedsDisplay();
}

const TabBar::Looks& TabBar::looksFor(const TabBarItem& item) const {
  Looks& l = m_looks[&item];
  // Tinted copies are made again only when the item's image has changed or they don't exist yet,
  // so redraws reuse them and a new image needs no explicit reset.
  if (!l.source.isSameImage(item.image()) || (!l.lit && item.image())) {
    l.source = item.image();
    l.lit = item.image() ? item.image().withOverlay(kLit) : Image();
    l.dim = item.image() ? item.image().withOverlay(kDim) : Image();
  }
  return l;
}

void TabBar::drawRect(DrawContext& ctx, const Rect& r) {
  ctx.save();
  ctx.clipToRect(r);
  // Two stops at 0.5 give a hard edge halfway down instead of a blend.
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                         {{0, Color::white(0.22)}, {0.5, Color::white(0.1)}, {0.5, Color::white(0.02)}, {1, Color::black()}});
  ctx.restore();
  for (size_t i = 0; i < m_items.size(); ++i) {
    const TabBarItem& item = *m_items[i];
    const Rect slot = rectForItemAtIndex(i);
    const bool selected = &item == m_selected;
    const bool glow = m_customizing && static_cast<int>(i) == m_dropHighlight;
    if (selected || glow || static_cast<int>(i) == m_pressed) {
      Path p;
      p.addRoundedRect(slot.insetBy(2, 2), 4);
      ctx.setFillColor(glow ? kLit.withAlpha(0.4) : Color::white(1, 0.14));
      ctx.fillPath(p);
    }
    const Looks& looks = looksFor(item);
    const Image& icon = selected ? looks.lit : looks.dim;
    if (icon) {
      const Size s = icon.size();
      // Icons shrink to fit but are not enlarged: 60 x 40 scales by 0.5 to 30 x 20. The inner max
      // avoids dividing by zero for an empty size.
      const double scale = std::min({1.0, kIconBox / std::max(1.0, s.width), kIconBox / std::max(1.0, s.height)});
      const Size d{s.width * scale, s.height * scale};
      ctx.drawImage(icon, Rect(std::floor(slot.midX() - d.width / 2), slot.y() + 3 + (kIconBox - d.height) / 2, d.width,
                               d.height));
    }
    const Font f = Font::boldSystemFont(10);
    ctx.setFillColor(selected ? Color::whiteColor() : Color::white(0.6));
    ctx.drawText(item.title(), Rect(slot.x() + 1, slot.maxY() - 14, slot.width() - 2, 13), f,
                 LineBreakMode::TailTruncation, TextAlignment::Center);
    if (!item.badgeValue().empty()) {
      const Font bf = Font::boldSystemFont(11);
      // The minimum equals the badge's height, so short text gets a circle and longer text a pill.
      const double w = std::max(18.0, bf.sizeOfText(item.badgeValue()).width + 10);
      const Rect badge(slot.midX() + 6, slot.y() + 1, w, 18);
      Path p;
      p.addRoundedRect(badge, 9);
      ctx.setFillColor(Color::rgb(0.86, 0.1, 0.1));
      ctx.fillPath(p);
      ctx.setStrokeColor(Color::whiteColor());
      ctx.setLineWidth(1.5);
      ctx.strokePath(p);
      ctx.setFillColor(Color::whiteColor());
      ctx.drawText(item.badgeValue(), Rect(badge.x(), badge.y() + 2, badge.width(), 14), bf, LineBreakMode::Clip,
                   TextAlignment::Center);
    }
  }
}

void TabBar::touchesBegan(const Touches& touches, const Event&) {
  if (touches.empty() || m_customizing) return;
  m_pressed = itemIndexAtPoint(touches.front()->locationInView(this));
  setNeedsDisplay();
}

void TabBar::touchesEnded(const Touches& touches, const Event&) {
  const int pressed = m_pressed;
  // Cleared before the early returns, so the pressed look goes away however the touch ends.
  m_pressed = -1;
  setNeedsDisplay();
  if (touches.empty() || pressed < 0 || m_customizing) return;
  // This match also proves the index valid for the current items, even if they were replaced
  // during the press.
  if (itemIndexAtPoint(touches.front()->locationInView(this)) != pressed) return;
  // The delegate may release the bar or replace its items; these two references keep both alive
  // until the call returns.
  auto keep = weak_from_this().lock();
  auto item = m_items[static_cast<size_t>(pressed)];
  if (!item->isEnabled()) return;
  m_selected = item.get();
  if (TabBarDelegate* d = delegate()) d->tabBarDidSelectItem(*this, *item);
}

void TabBar::touchesCancelled(const Touches&, const Event&) {
  m_pressed = -1;
  setNeedsDisplay();
}

std::vector<const AccessibilityElement*> TabBar::accessibilityElements() const {
  // m_elements owns what the returned pointers refer to, so each call invalidates the pointers
  // handed out by the one before.
  m_elements.clear();
  std::vector<const AccessibilityElement*> out;
  for (size_t i = 0; i < m_items.size(); ++i) {
    auto e = std::make_unique<AccessibilityElement>(const_cast<TabBar*>(this));
    e->label = m_items[i]->accessibilityLabel();
    e->value = m_items[i]->badgeValue();
    e->traits = AccessibilityTrait::Button | (m_items[i].get() == m_selected ? AccessibilityTrait::Selected : 0) |
                (m_items[i]->isEnabled() ? 0 : AccessibilityTrait::NotEnabled);
    e->frame = rectForItemAtIndex(i);
    out.push_back(e.get());
    m_elements.push_back(std::move(e));
  }
  return out;
}

}  // namespace yarvo::platform::ui
