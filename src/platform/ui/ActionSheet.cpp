/*
 * Builds a sheet of stacked buttons on top of ButtonDialog and slides it in from the bottom of a
 * window. The show methods differ only in the anchor and the bar darkness they hand to showOver,
 * which settles the colours, presents the sheet and starts the slide. layoutSubviews stacks the
 * title and buttons from the top down and derives the sheet's height from where the stack ends.
 * The notify overrides pass the dialog's events on to the delegate while it is alive.
 */
#include "platform/ui/ActionSheet.h"

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/detail/DialogButton.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kMargin = 20;
constexpr double kButtonHeight = 44;
constexpr double kGap = 8;
constexpr double kCancelGap = 16;
}  // namespace

ActionSheet::ActionSheet(const std::string& title, const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles)
    : m_titleLabel(std::make_shared<Label>()) {
  m_titleLabel->setFont(Font::systemFont(13));
  m_titleLabel->setNumberOfLines(0);
  m_titleLabel->setLineBreakMode(LineBreakMode::WordWrap);
  m_titleLabel->setTextAlignment(TextAlignment::Center);
  addSubview(m_titleLabel);
  setTitle(title);
  // Buttons are numbered in the order they are added: with a destructive title, two others and a
  // cancel title they are 0, 1, 2 and 3. An empty title adds no button, and the later ones move
  // up.
  if (!destructiveButtonTitle.empty()) setDestructiveIndex(addButtonWithTitle(destructiveButtonTitle));
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
  setAutoresizingMask(Autoresize::FlexibleWidth | Autoresize::FlexibleTopMargin);
}

ActionSheet::~ActionSheet() = default;

void ActionSheet::setTitle(const std::string& title) {
  m_title = title;
  m_titleLabel->setText(title);
  setNeedsLayout();
}

void ActionSheet::setActionSheetStyle(ActionSheetStyle style) { m_style = style; }

// An anchor that is null or in no window falls back to the key window. A sheet that is already
// visible is left as it is.
void ActionSheet::showOver(View* anchor, bool darkBar) {
  Window* window = anchor && anchor->window() ? anchor->window() : Window::keyWindow();
  if (!window || isVisible()) return;
  // Only the automatic style listens to the bar. Default is light and both black styles are dark
  // wherever the sheet is shown from.
  m_dark = m_style == ActionSheetStyle::Automatic ? darkBar : m_style != ActionSheetStyle::Default;
  setLook(m_dark ? Look::SheetDark : Look::SheetLight);
  m_titleLabel->setTextColor(m_dark ? Color::white(0.85) : Color::white(0.25));
  present(*window, true);
  // Up from the bottom edge.
  const Rect to = frame();
  // The resting frame was read after presenting; now the sheet starts just below the window. In a
  // window 480 high, a sheet 200 high moves from y 480 to y 280.
  setFrame(Rect(to.x(), window->bounds().height(), to.width(), to.height()));
  Animation::animate(kSlideSeconds, 0, AnimationCurve::EaseOut, [this, to] { setFrame(to); });
}

void ActionSheet::showInView(View& view) { showOver(&view, false); }

void ActionSheet::showFromTabBar(TabBar& bar) { showOver(&bar, true); }

void ActionSheet::showFromToolbar(Toolbar& bar) { showOver(&bar, bar.barStyle() == BarStyle::Black); }

void ActionSheet::layoutSubviews() {
  View* over = overlay();
  // Without an overlay a fixed area is used, so the layout still has a width to work with before
  // the sheet is shown.
  const Rect area = over ? over->bounds() : Rect(0, 0, 320, 480);
  const double inner = area.width() - 2 * kMargin;
  double y = kGap + 6;
  if (!m_title.empty()) {
    const Size s = m_titleLabel->font().sizeOfText(m_title, Size{inner, 0}, LineBreakMode::WordWrap);
    m_titleLabel->setFrame(Rect(kMargin, y, inner, std::ceil(s.height)));
    y += std::ceil(s.height) + kGap + 4;
  } else {
    m_titleLabel->setFrame(Rect(kMargin, y, inner, 0));
  }
  const auto& buttons = buttonViews();
  for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
    if (i == cancelButtonIndex()) continue;
    buttons[static_cast<size_t>(i)]->setFrame(Rect(kMargin, y, inner, kButtonHeight));
    y += kButtonHeight + kGap;
  }
  if (cancelButtonIndex() != kNoButton) {
    // The previous button already left kGap, so only the difference is added. With no title, one
    // button and a cancel button, the button is at 14 to 58, the cancel button at 74 to 118, and
    // the sheet is 138 high.
    y += kCancelGap - kGap;
    buttons[static_cast<size_t>(cancelButtonIndex())]->setFrame(Rect(kMargin, y, inner, kButtonHeight));
    y += kButtonHeight + kGap;
  }
  const double h = y + 12;
  // Subviews are placed by now, but the sheet's own frame is left alone, so that a layout during
  // an animation block does not overwrite the position being animated to.
  if (Animation::isInsideBlock()) return;
  const Rect f(0, area.height() - h, area.width(), h);
  // Once the sheet is visible, a different y alone does not move it, since it may be sliding. A
  // changed size still resets the frame.
  if (frame().size != f.size || (frame().y() != f.y() && !isVisible())) setFrame(f);
}

void ActionSheet::drawRect(DrawContext& ctx, const Rect& r) {
  ctx.save();
  ctx.clipToRect(r);
  // Only BlackOpaque is drawn without transparency. A sheet that is dark because of its bar gets
  // the same 0.85 as BlackTranslucent.
  if (m_dark) {
    ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                           {{0, Color::white(0.2, m_style == ActionSheetStyle::BlackOpaque ? 1 : 0.85)},
                            {1, Color::white(0.02, m_style == ActionSheetStyle::BlackOpaque ? 1 : 0.85)}});
  } else {
    ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                           {{0, Color::rgb(0.55, 0.6, 0.68, 0.95)}, {1, Color::rgb(0.36, 0.41, 0.5, 0.95)}});
  }
  ctx.setFillColor(Color::white(0, 0.5));
  ctx.fillRect(Rect(r.x(), r.y(), r.width(), 1));
  ctx.restore();
}

// Sets only the end position, just below the overlay with the size unchanged. Without an overlay
// there is nothing to slide out of.
void ActionSheet::animateOut() {
  if (View* over = overlay()) {
    const Rect f = frame();
    setFrame(Rect(f.x(), over->bounds().height(), f.width(), f.height()));
  }
}

void ActionSheet::notifyWillPresent() {
  // delegate() gives null once the delegate's life token has expired, so each of these forwards
  // skips a delegate that is gone.
  if (auto* d = delegate()) d->willPresentActionSheet(*this);
}
void ActionSheet::notifyDidPresent() {
  if (auto* d = delegate()) d->didPresentActionSheet(*this);
}
void ActionSheet::notifyClicked(int index) {
  if (auto* d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
}
void ActionSheet::notifyWillDismiss(int index) {
  if (auto* d = delegate()) d->actionSheetWillDismissWithButtonIndex(*this, index);
}
void ActionSheet::notifyDidDismiss(int index) {
  if (auto* d = delegate()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

}  // namespace yarvo::platform::ui
