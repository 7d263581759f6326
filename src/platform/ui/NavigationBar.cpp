/*
 * Keeps a stack of navigation items and turns the top two into views: a left or back button, a
 * title and a right button. Changes to the stack, to a shown item or to the bar's look all end in
 * rebuild(), which picks the views anew and swaps them in, with a fade if asked. It only chooses
 * views; layoutSubviews() gives them their frames afterwards. A back tap asks the delegate first,
 * so an owner can refuse and change the items itself.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/detail/BarViews.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kSideMargin = 5;
constexpr double kFadeSeconds = 0.25;
// A back title longer than this many points becomes "Back".
constexpr double kMaximumBackWidth = 110;
}  // namespace

NavigationBar::NavigationBar(const Rect& frame) : BarView(frame), m_titleLabel(std::make_shared<Label>()) {
  m_titleLabel->setFont(Font::boldSystemFont(20));
  m_titleLabel->setTextColor(Color::whiteColor());
  m_titleLabel->setShadowColor(Color::black().withAlpha(0.5));
  m_titleLabel->setShadowOffset({0, -1});
  m_titleLabel->setTextAlignment(TextAlignment::Center);
  m_titleLabel->setAdjustsFontSizeToFitWidth(true);
  m_titleLabel->setMinimumFontSize(14);
}

NavigationBar::~NavigationBar() {
  // Items are shared and may outlive the bar, and their observers capture this bar by bare
  // pointer, so they must be taken off here.
  for (auto& item : m_items) item->removeObserver(this);
}

NavigationItem* NavigationBar::topItem() const { return m_items.empty() ? nullptr : m_items.back().get(); }

NavigationItem* NavigationBar::backItem() const {
  return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2].get();
}

void NavigationBar::observe() {
  for (auto& item : m_items) {
    // observe() runs over the whole stack after each push, so the old registration goes first;
    // otherwise an item would call rebuild() once for each push it has seen.
    item->removeObserver(this);
    item->addObserver(this, "item", [this, raw = item.get()](const std::string&, const Value&, const Value&) {
      // Only the top item and the one below it show in the bar, the latter through the back
      // button's title. Changes deeper in the stack need no rebuild.
      if (raw == topItem() || raw == backItem()) rebuild(raw->lastChangeAnimated());
    });
  }
}

void NavigationBar::pushNavigationItem(std::shared_ptr<NavigationItem> item, bool animated) {
  if (!item) return;
  m_items.push_back(std::move(item));
  observe();
  rebuild(animated);
}

std::shared_ptr<NavigationItem> NavigationBar::popNavigationItemAnimated(bool animated) {
  if (m_items.size() < 2) return nullptr;
  auto top = m_items.back();
  // The popped item goes back to the caller, and later changes to it must no longer reach this
  // bar.
  top->removeObserver(this);
  m_items.pop_back();
  rebuild(animated);
  return top;
}

void NavigationBar::setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated) {
  // Observers come off before the list is cleared, because observe() afterwards sees only the new
  // items. Null entries in the new list are dropped.
  for (auto& item : m_items) item->removeObserver(this);
  m_items.clear();
  for (auto& item : items) {
    if (item) m_items.push_back(std::move(item));
  }
  observe();
  rebuild(animated);
}

View* NavigationBar::backButtonView() const { return m_leftIsBack ? m_leftView.get() : nullptr; }

std::string NavigationBar::backButtonTitle() const {
  auto* b = dynamic_cast<detail::BarButtonView*>(backButtonView());
  return b ? b->item()->title() : std::string();
}

void NavigationBar::tapBackButton() {
  NavigationItem* top = topItem();
  if (!top || !backButtonView()) return;
  // The delegate may drop the bar or replace its items during these calls, so both the bar and the
  // top item are held until the end.
  auto keep = weak_from_this().lock();
  auto topShared = m_items.back();
  NavigationBarDelegate* d = delegate();
  if (d && !d->navigationBarShouldPopItem(*this, *top)) return;
  // The delegate is fetched again because the pop may have ended its life; delegate() then answers
  // null.
  if (popNavigationItemAnimated(true) && (d = delegate())) d->navigationBarDidPopItem(*this, *topShared);
}

std::shared_ptr<View> NavigationBar::viewFor(const std::shared_ptr<BarButtonItem>& item, bool back) {
  if (!item) return nullptr;
  // A custom view is handed out as it is, so rebuild() finds the same pointer again and leaves it
  // in place. A BarButtonView is made anew each time and therefore replaces its predecessor.
  if (item->customView() && !back) return item->customViewShared();
  auto v = std::make_shared<detail::BarButtonView>(item, detail::BarButtonView::Place::NavigationBar, back);
  v->setTint(tintColor(), isBlack());
  v->setBarHeight(bounds().height());
  return v;
}

void NavigationBar::rebuild(bool animated) {
  // The outgoing views are held here so that they can be compared with the new choice and stay
  // alive while they fade.
  std::vector<std::shared_ptr<View>> old{m_leftView, m_rightView, m_titleView};
  NavigationItem* top = topItem();
  m_leftIsBack = false;
  m_leftView.reset();
  m_rightView.reset();
  m_titleView.reset();
  if (top) {
    if (top->leftBarButtonItem()) {
      m_leftView = viewFor(top->leftBarButtonItemShared(), false);
    } else if (NavigationItem* back = backItem(); back && !top->hidesBackButton()) {
      std::string title = back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
      const Font f = Font::boldSystemFont(12);
      // The back item's own bar button title comes before its screen title. A title 130 points
      // wide at this font gives way to the localised "Back"; one of exactly 110 stays.
      if (title.empty() || f.sizeOfText(title).width > kMaximumBackWidth) title = localizedString("Back");
      auto item = std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Bordered,
                                                  ControlAction::make(this, "back", [this](Control*, const Event*) {
                                                    tapBackButton();
                                                  }));
      m_leftView = viewFor(item, true);
      m_leftIsBack = true;
    }
    m_rightView = viewFor(top->rightBarButtonItemShared(), false);
    if (top->titleView()) {
      m_titleView = top->titleViewShared();
    } else {
      // The one title label is reused for plain titles, so going from one to another changes its
      // text in place, without a fade.
      m_titleLabel->setText(top->title());
      m_titleView = m_titleLabel;
    }
  }
  for (const auto& v : old) {
    if (!v) continue;
    const bool stays = v == m_leftView || v == m_rightView || v == m_titleView;
    if (stays) continue;
    if (animated && window()) {
      // The completion reads the bar: it is dropped when the bar goes first.
      Animation::animate(kFadeSeconds, 0, AnimationCurve::EaseInOut, [v] { v->setAlpha(0); }, this,
                         [v, this](bool) {
                           // A later rebuild may have chosen this view again during the fade, in
                           // which case it must stay. Its alpha is restored either way, so that a
                           // reused custom view or title label is not left invisible.
                           if (v != m_leftView && v != m_rightView && v != m_titleView) v->removeFromSuperview();
                           v->setAlpha(1);
                         });
    } else {
      v->removeFromSuperview();
    }
  }
  for (const auto& v : {m_leftView, m_rightView, m_titleView}) {
    if (!v) continue;
    // Only a view that was not in the bar yet fades in; one that stayed is set straight to full
    // alpha.
    const bool fresh = v->superview() != this;
    if (fresh) addSubview(v);
    if (fresh && animated && window()) {
      v->setAlpha(0);
      Animation::animate(kFadeSeconds, 0, AnimationCurve::EaseInOut, [v] { v->setAlpha(1); });
    } else {
      v->setAlpha(1);
    }
  }
  setNeedsLayout();
  setNeedsDisplay();
}

Size NavigationBar::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void NavigationBar::layoutSubviews() {
  const Rect b = bounds();
  double left = kSideMargin, right = b.maxX() - kSideMargin;
  // Places a view at one edge and moves that edge inwards by its width plus the margin. In a
  // 320-point bar a 60-point left button takes 5 to 65, and left becomes 70. Bar buttons are
  // measured; custom views keep the size of their own frame.
  auto place = [&](View& v, bool atLeft) {
    Size s = v.frame().size;
    if (auto* button = dynamic_cast<detail::BarButtonView*>(&v)) {
      button->setBarHeight(b.height());
      s = button->sizeThatFits({});
    }
    s.height = std::min(s.height, b.height());
    const double y = std::floor((b.height() - s.height) / 2);
    if (atLeft) {
      v.setFrame(Rect(left, y, s.width, s.height));
      left += s.width + kSideMargin;
    } else {
      v.setFrame(Rect(right - s.width, y, s.width, s.height));
      right -= s.width + kSideMargin;
    }
  };
  if (m_leftView) place(*m_leftView, true);
  if (m_rightView) place(*m_rightView, false);
  if (!m_titleView) return;
  // The font must be set before the title is measured below, as a lower bar uses the smaller size.
  m_titleLabel->setFont(Font::boldSystemFont(b.height() < kHeight ? 16 : 20));
  // The title sits in the middle of the bar when it fits there, else in
  // the middle of the room between the buttons.
  Size s = m_titleView == m_titleLabel ? Size{m_titleLabel->font().sizeOfText(m_titleLabel->text()).width + 4, b.height()}
                                       : m_titleView->frame().size;
  const double room = std::max(0.0, right - left);
  s.width = std::min(s.width, room);
  s.height = std::min(s.height, b.height());
  double x = std::floor(b.midX() - s.width / 2);
  // With left at 70 and right at 315 in a 320-point bar, a 120-point title is centred at x = 100.
  // One of 200 points would start at 60 and is moved to 70.
  if (x < left) x = left;
  if (x + s.width > right) x = right - s.width;
  m_titleView->setFrame(Rect(x, std::floor((b.height() - s.height) / 2), s.width, s.height));
}

void NavigationBar::drawRect(DrawContext& ctx, const Rect& r) {
  drawBarBackground(ctx, r, true);
}

}  // namespace yarvo::platform::ui
