/*
 * Builds a centred alert on top of ButtonDialog from a title, a message, optional text fields and
 * buttons. Setters store the text and ask for layout; layoutSubviews then stacks everything in a
 * column of fixed width, works out the height from it and centres the frame in the overlay.
 * Showing needs a key window and gives the first field the focus. Dialog events go to the delegate
 * while it is alive.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/detail/DialogButton.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Path.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace yarvo::platform::ui {

namespace {
constexpr double kPadding = 12;
constexpr double kButtonHeight = 43;
constexpr double kGap = 8;
constexpr double kFieldHeight = 28;
}  // namespace

AlertView::AlertView(const std::string& title, const std::string& message, const std::string& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : m_titleLabel(std::make_shared<Label>()), m_messageLabel(std::make_shared<Label>()) {
  for (auto* l : {m_titleLabel.get(), m_messageLabel.get()}) {
    l->setTextColor(Color::whiteColor());
    l->setTextAlignment(TextAlignment::Center);
    l->setNumberOfLines(0);
    l->setLineBreakMode(LineBreakMode::WordWrap);
    l->setShadowColor(Color::black().withAlpha(0.5));
  }
  m_titleLabel->setFont(Font::boldSystemFont(18));
  m_messageLabel->setFont(Font::systemFont(16));
  addSubview(m_titleLabel);
  addSubview(m_messageLabel);
  setTitle(title);
  setMessage(message);
  // The cancel button is added first and so takes index 0, with the others from 1. With an empty
  // cancel title the others start at 0.
  if (!cancelButtonTitle.empty()) setCancelButtonIndex(addButtonWithTitle(cancelButtonTitle));
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
  setLook(Look::Alert);
  // With all four margins flexible, the alert keeps its size and its relative place when the area
  // around it is resized.
  setAutoresizingMask(Autoresize::FlexibleLeftMargin | Autoresize::FlexibleRightMargin |
                      Autoresize::FlexibleTopMargin | Autoresize::FlexibleBottomMargin);
}

AlertView::~AlertView() = default;

void AlertView::setTitle(const std::string& title) {
  m_title = title;
  m_titleLabel->setText(title);
  setNeedsLayout();
}

void AlertView::setMessage(const std::string& message) {
  m_message = message;
  m_messageLabel->setText(message);
  setNeedsLayout();
}

// Discards the old fields even when the style is unchanged, so text typed so far is lost. Set the
// style before showing: only show() moves the focus to a field.
void AlertView::setAlertViewStyle(AlertViewStyle style) {
  m_style = style;
  for (auto& f : m_fields) f->removeFromSuperview();
  m_fields.clear();
  const int count = style == AlertViewStyle::Default ? 0 : style == AlertViewStyle::LoginAndPasswordInput ? 2 : 1;
  for (int i = 0; i < count; ++i) {
    auto field = std::make_shared<TextField>();
    field->setBorderStyle(TextBorderStyle::Bezel);
    field->setFont(Font::systemFont(15));
    // Of the login pair only the second field, the password, hides its text.
    const bool secure = style == AlertViewStyle::SecureTextInput || (style == AlertViewStyle::LoginAndPasswordInput && i == 1);
    field->setSecureTextEntry(secure);
    if (style == AlertViewStyle::LoginAndPasswordInput) field->setPlaceholder(localizedString(i == 0 ? "Login" : "Password"));
    addSubview(field);
    m_fields.push_back(field);
  }
  setNeedsLayout();
}

// Gives null for an index out of range, which under the default style means any index. The alert
// keeps ownership, and setting the style again drops the field.
TextField* AlertView::textFieldAtIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(m_fields.size())) return nullptr;
  return m_fields[static_cast<size_t>(index)].get();
}

void AlertView::show() {
  Window* window = Window::keyWindow();
  if (!window || isVisible()) return;
  present(*window, true);
  // The focus is requested only after presenting, when the field has been put on screen along with
  // the alert.
  if (!m_fields.empty()) m_fields.front()->becomeFirstResponder();
}

void AlertView::layoutSubviews() {
  const double inner = kWidth - 2 * kPadding;
  double y = kPadding + 4;
  // An empty text gets a frame of zero height and does not advance y, so a missing title or
  // message leaves no gap.
  auto text = [&](Label& l) {
    if (l.text().empty()) {
      l.setFrame(Rect(kPadding, y, inner, 0));
      return;
    }
    const Size s = l.font().sizeOfText(l.text(), Size{inner, 0}, LineBreakMode::WordWrap);
    l.setFrame(Rect(kPadding, y, inner, std::ceil(s.height)));
    y += std::ceil(s.height) + kGap;
  };
  text(*m_titleLabel);
  text(*m_messageLabel);
  for (auto& f : m_fields) {
    f->setFrame(Rect(kPadding, y, inner, kFieldHeight));
    y += kFieldHeight + kGap;
  }
  const auto& buttons = buttonViews();
  const int n = static_cast<int>(buttons.size());
  if (n == 2) {
    // Side by side: the cancel button on the left.
    const double w = (inner - kGap) / 2;
    // Button 0 goes left unless the cancel button is number 1. The index 1 - left then names the
    // other one, and with no cancel button the order of adding stands.
    const int left = cancelButtonIndex() == 1 ? 1 : 0;
    buttons[static_cast<size_t>(left)]->setFrame(Rect(kPadding, y, w, kButtonHeight));
    buttons[static_cast<size_t>(1 - left)]->setFrame(Rect(kPadding + w + kGap, y, w, kButtonHeight));
    y += kButtonHeight + kGap;
  } else {
    for (int i = 0; i < n; ++i) {
      // Any other number of buttons is stacked. The cancel button is skipped here and placed last,
      // at the bottom, though its index may be 0.
      if (i == cancelButtonIndex()) continue;
      buttons[static_cast<size_t>(i)]->setFrame(Rect(kPadding, y, inner, kButtonHeight));
      y += kButtonHeight + kGap;
    }
    if (cancelButtonIndex() != kNoButton) {
      buttons[static_cast<size_t>(cancelButtonIndex())]->setFrame(Rect(kPadding, y, inner, kButtonHeight));
      y += kButtonHeight + kGap;
    }
  }
  // The last item left a gap that is replaced by the bottom padding. With no texts or fields and
  // two buttons, y goes from 16 to 67 and the height is 71.
  const double h = y - kGap + kPadding;
  View* over = overlay();
  const Rect area = over ? over->bounds() : Rect(0, 0, 320, 480);
  // In the middle of the window; above the keyboard's room while a field
  // edits.
  const double cy = m_fields.empty() ? area.midY() : std::min(area.midY(), area.height() * 0.35);
  // In an area 480 high, an alert 200 high is centred on 240 and starts at y 140. With fields it
  // is centred on 168 and starts at 68. Rounding down keeps the corner on whole points.
  const Rect f(std::floor(area.midX() - kWidth / 2), std::floor(cy - h / 2), kWidth, h);
  // Setting the frame only when it differs avoids needless work on a layout that changes nothing.
  if (frame() != f) setFrame(f);
}

void AlertView::drawRect(DrawContext& ctx, const Rect& r) {
  Path p;
  // The stroke below is 2 wide and centred on this path, so an inset of 1 keeps its outer half
  // within r.
  p.addRoundedRect(r.insetBy(1, 1), 10);
  ctx.save();
  ctx.clipToPath(p);
  ctx.drawLinearGradient({0, r.minY()}, {0, r.maxY()},
                         {{0, Color::rgb(0.2, 0.3, 0.52, 0.92)}, {1, Color::rgb(0.05, 0.11, 0.27, 0.92)}});
  // The clip must be lifted before stroking, or it would cut off the outer half of the border.
  ctx.restore();
  ctx.setStrokeColor(Color::white(1, 0.85));
  ctx.setLineWidth(2);
  ctx.strokePath(p);
}

void AlertView::notifyWillPresent() {
  if (auto* d = delegate()) d->willPresentAlertView(*this);
}
void AlertView::notifyDidPresent() {
  if (auto* d = delegate()) d->didPresentAlertView(*this);
}
void AlertView::notifyClicked(int index) {
  if (auto* d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
}
void AlertView::notifyWillDismiss(int index) {
  // The fields give up the focus before the delegate hears of the dismissal, and they do so even
  // when there is no delegate.
  for (auto& f : m_fields) f->resignFirstResponder();
  if (auto* d = delegate()) d->alertViewWillDismissWithButtonIndex(*this, index);
}
void AlertView::notifyDidDismiss(int index) {
  if (auto* d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

}  // namespace yarvo::platform::ui
