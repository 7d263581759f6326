/*
 * Wraps a text field in a painted search bar and turns what happens in the field into calls on the
 * bar's own delegate. Text edits arrive through a control action, while Return and the start and
 * end of editing arrive because the bar is the field's delegate. layoutSubviews places the field
 * and buttons over shapes that drawRect paints, so both work from roundedFieldRect. Text and focus
 * live in the field; the bar keeps no copy.
 */
#include "platform/ui/SearchBar.h"

#include <algorithm>

#include "platform/ui/DrawContext.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Path.h"
#include "platform/ui/detail/BarViews.h"

namespace yarvo::platform::ui {

namespace {

// The rounded field inside the bar, and the magnifier at its left.
constexpr double kInsetX = 6;
constexpr double kFieldHeight = 30;
constexpr double kGlyphWidth = 24;
constexpr double kCancelWidth = 60;

// Centres the field vertically, 30 high or, in a bar too short for that, the bar's height less 4.
// A 320 by 44 bar gives x 6, y 7 and 308 by 30; at height 20 the field is 16 high at y 2.
Rect roundedFieldRect(const Rect& bounds) {
  const double h = std::min(kFieldHeight, std::max(0.0, bounds.height() - 4));
  return Rect(kInsetX, (bounds.height() - h) / 2, std::max(0.0, bounds.width() - 2 * kInsetX), h);
}

}  // namespace

SearchBar::SearchBar(const Rect& frame) : View(frame) {
  m_field = std::make_shared<TextField>();
  // drawRect paints the rounded outline, so the field must not add a border of its own.
  m_field->setBorderStyle(TextBorderStyle::None);
  m_field->setFont(Font::systemFont(15));
  m_field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  m_field->setReturnKeyType(ReturnKeyType::Search);
  m_field->setAutocapitalizationType(AutocapitalizationType::None);
  m_field->setDelegate(this);
  m_field->addTarget(ControlAction::make(this, "textChanged", [this](Control*, const Event*) { textChanged(); }),
                     ControlEvent::EditingChanged);
  addSubview(m_field);
  setNeedsLayout();
}

const std::string& SearchBar::text() const { return m_field->text(); }

void SearchBar::setText(const std::string& text) { m_field->setText(text); }

const std::string& SearchBar::placeholder() const { return m_field->placeholder(); }

void SearchBar::setPlaceholder(const std::string& placeholder) { m_field->setPlaceholder(placeholder); }

void SearchBar::setTintColor(const Color& tint) {
  m_tint = tint;
  setNeedsDisplay();
}

bool SearchBar::autocorrection() const { return m_field->autocorrection(); }

void SearchBar::setAutocorrection(bool on) { m_field->setAutocorrection(on); }

SearchBarDelegate* SearchBar::delegate() const { return m_delegateLife.expired() ? nullptr : m_delegate; }

bool SearchBar::canBecomeFirstResponder() const { return m_field->canBecomeFirstResponder(); }

bool SearchBar::becomeFirstResponder() { return m_field->becomeFirstResponder(); }

bool SearchBar::resignFirstResponder() { return m_field->resignFirstResponder(); }

bool SearchBar::isEditing() const { return m_field->isFirstResponder(); }

void SearchBar::layoutSubviews() {
  Rect b = bounds();
  if (m_cancel) {
    m_cancel->setFrame(Rect(b.width() - kCancelWidth - kInsetX, (b.height() - kFieldHeight) / 2, kCancelWidth,
                            kFieldHeight));
    // The rest is laid out as if the bar ended where Cancel begins: at width 320 that is 254, and
    // the rounded field spans 6 to 248. drawRect must make the same cut to stay under the text.
    b.size.width = std::max(0.0, b.width() - kCancelWidth - kInsetX);
  }
  const Rect field = roundedFieldRect(b);
  const double bookmark = m_bookmark ? kGlyphWidth : 0;
  if (m_bookmark) {
    m_bookmark->setFrame(Rect(field.maxX() - kGlyphWidth - 2, field.y(), kGlyphWidth, field.height()));
  }
  // The text starts after the magnifier's 24 points. At width 320 with both buttons it runs from
  // 30 to 222, exactly where the bookmark begins; without the bookmark it runs to 246.
  m_field->setFrame(Rect(field.x() + kGlyphWidth, field.y(),
                         std::max(0.0, field.width() - kGlyphWidth - 2 - bookmark), field.height()));
}

void SearchBar::setShowsCancelButton(bool shows, bool) {
  if (shows == showsCancelButton()) return;
  if (shows) {
    m_cancel = Button::buttonWithType(ButtonType::RoundedRect);
    m_cancel->setTitle(localizedString("Cancel"), ControlState::Normal);
    m_cancel->setAccessibilityLabel(localizedString("Cancel"));
    m_cancel->addTarget(ControlAction::make(this, "cancel", [this](Control*, const Event*) {
                          // Holds a bar owned by a shared_ptr until the delegate returns, since
                          // the delegate may drop the last reference to it. This handler changes
                          // neither text nor focus; that is left to the delegate.
                          auto keep = weak_from_this().lock();
                          if (SearchBarDelegate* d = delegate()) d->searchBarCancelButtonClicked(*this);
                        }),
                        ControlEvent::TouchUpInside);
    addSubview(m_cancel);
  } else {
    m_cancel->removeFromSuperview();
    m_cancel.reset();
  }
  setNeedsLayout();
  // The painted field changes width along with Cancel, so a new layout is not enough.
  setNeedsDisplay();
}

void SearchBar::setShowsBookmarkButton(bool shows) {
  if (shows == showsBookmarkButton()) return;
  if (shows) {
    m_bookmark = std::make_shared<Button>();
    // Three lines, as a list of marks.
    m_bookmark->setTitle("\u2261", ControlState::Normal);
    m_bookmark->setTitleColor(Color::white(0.45), ControlState::Normal);
    m_bookmark->setAccessibilityLabel(localizedString("Bookmarks"));
    m_bookmark->addTarget(ControlAction::make(this, "bookmark", [this](Control*, const Event*) {
                            auto keep = weak_from_this().lock();
                            if (SearchBarDelegate* d = delegate()) d->searchBarBookmarkButtonClicked(*this);
                          }),
                          ControlEvent::TouchUpInside);
    addSubview(m_bookmark);
  } else {
    m_bookmark->removeFromSuperview();
    m_bookmark.reset();
  }
  // The bookmark only takes room from the text; the painted shape keeps its size, so no redraw is
  // asked for.
  setNeedsLayout();
}

void SearchBar::drawRect(DrawContext& ctx, const Rect& rect) {
  detail::drawBarBackground(ctx, bounds(), m_tint, false, 1, true);
  Rect b = bounds();
  if (m_cancel) b.size.width = std::max(0.0, b.width() - kCancelWidth - kInsetX);
  const Rect field = roundedFieldRect(b);
  Path round;
  round.addRoundedRect(field, field.height() / 2);
  ctx.setFillColor(Color::whiteColor());
  ctx.fillPath(round);
  ctx.setStrokeColor(Color::white(0, 0.35));
  ctx.setLineWidth(1);
  ctx.strokePath(round);
  // The magnifier: a ring and its handle.
  const double cx = field.x() + 12;
  const double cy = field.midY() - 1;
  ctx.setStrokeColor(Color::white(0.45));
  ctx.setLineWidth(1.6);
  // At 45 degrees the ring's edge lies about 2.7 right of and below (cx, cy), so the handle,
  // starting at 2.5, meets it without a gap.
  ctx.strokeEllipse(Rect(cx - 5, cy - 5, 9, 9));
  Path handle;
  handle.moveTo({cx + 2.5, cy + 2.5});
  handle.lineTo({cx + 6.5, cy + 6.5});
  ctx.setLineWidth(2.2);
  ctx.strokePath(handle);
  (void)rect;
}

// Answers false whether or not a delegate is set. Editing is not ended here; a delegate that wants
// that can call resignFirstResponder.
bool SearchBar::textFieldShouldReturn(TextField&) {
  auto keep = weak_from_this().lock();
  if (SearchBarDelegate* d = delegate()) d->searchBarSearchButtonClicked(*this);
  return false;
}

void SearchBar::textFieldDidBeginEditing(TextField&) {
  auto keep = weak_from_this().lock();
  if (SearchBarDelegate* d = delegate()) d->searchBarTextDidBeginEditing(*this);
}

void SearchBar::textFieldDidEndEditing(TextField&) {
  auto keep = weak_from_this().lock();
  if (SearchBarDelegate* d = delegate()) d->searchBarTextDidEndEditing(*this);
}

void SearchBar::textChanged() {
  auto keep = weak_from_this().lock();
  if (SearchBarDelegate* d = delegate()) d->searchBarTextDidChange(*this, m_field->text());
}

}  // namespace yarvo::platform::ui
