/*
 * Runs a dialog of indexed buttons from presentation to dismissal. present() puts it on a dimming
 * overlay and into the list of living dialogs, which holds it while it is shown. A tap goes
 * through buttonTapped() to dismissWithClickedButtonIndex() and ends in finishDismiss(), at once
 * or after the fade. m_visible and m_dismissing guard these steps against running twice, and the
 * notify calls tell of each stage in order.
 */
#include "platform/ui/ButtonDialog.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/detail/DialogButton.h"

namespace yarvo::platform::ui {

// These are owning references, in the order of presentation, so the last one is the topmost
// dialog.
std::vector<std::shared_ptr<ButtonDialog>>& ButtonDialog::living() {
  static std::vector<std::shared_ptr<ButtonDialog>> dialogs;
  return dialogs;
}

size_t ButtonDialog::visibleCount() { return living().size(); }

ButtonDialog* ButtonDialog::topmostVisible() { return living().empty() ? nullptr : living().back().get(); }

ButtonDialog::~ButtonDialog() {
  if (m_overlay) m_overlay->removeFromSuperview();
}

std::shared_ptr<detail::DialogButton> ButtonDialog::makeButton(int index) {
  auto b = std::make_shared<detail::DialogButton>(this, index, m_titles[static_cast<size_t>(index)]);
  // The cast goes by number, so both Look enums must list the same looks with the same values.
  b->setLook(static_cast<detail::DialogButton::Look>(m_look));
  return b;
}

int ButtonDialog::addButtonWithTitle(const std::string& title) {
  // The title must be stored first, since makeButton() reads it from m_titles by index. Titles and
  // buttons grow together, so one index serves both.
  m_titles.push_back(title);
  const int index = static_cast<int>(m_titles.size()) - 1;
  m_buttons.push_back(makeButton(index));
  addSubview(m_buttons.back());
  setNeedsLayout();
  return index;
}

std::string ButtonDialog::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return m_titles[static_cast<size_t>(index)];
}

void ButtonDialog::setCancelButtonIndex(int index) {
  // An index out of range means no cancel button, and the former one turns back to Normal below.
  m_cancelIndex = index >= 0 && index < numberOfButtons() ? index : kNoButton;
  for (auto& b : m_buttons) {
    // A button that is both destructive and cancel keeps its destructive kind.
    if (b->index() == m_destructiveIndex) continue;
    b->setKind(b->index() == m_cancelIndex ? detail::DialogButton::Kind::Cancel : detail::DialogButton::Kind::Normal);
  }
  setNeedsLayout();
}

void ButtonDialog::setDestructiveIndex(int index) {
  m_destructiveIndex = index >= 0 && index < numberOfButtons() ? index : kNoButton;
  if (m_destructiveIndex != kNoButton) {
    m_buttons[static_cast<size_t>(m_destructiveIndex)]->setKind(detail::DialogButton::Kind::Destructive);
  }
}

int ButtonDialog::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    // With cancel at 0 and destructive at 1, the first other button is 2.
    if (i != m_cancelIndex && i != m_destructiveIndex) return i;
  }
  return kNoButton;
}

View* ButtonDialog::buttonViewAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return nullptr;
  return m_buttons[static_cast<size_t>(index)].get();
}

void ButtonDialog::setLook(Look look) {
  m_look = look;
  for (auto& b : m_buttons) b->setLook(static_cast<detail::DialogButton::Look>(look));
}

void ButtonDialog::present(View& over, bool animated) {
  if (m_visible) return;
  // Needs the dialog to be owned by a shared_ptr already; the cast stands before the first change
  // of state.
  auto self = std::static_pointer_cast<ButtonDialog>(shared_from_this());
  m_visible = true;
  living().push_back(self);
  m_overlay = std::make_shared<View>(over.bounds());
  m_overlay->setAutoresizingMask(Autoresize::FlexibleSize);
  m_overlay->setBackgroundColor(Color::black().withAlpha(0.4));
  m_overlay->addSubview(self);
  over.addSubview(m_overlay);
  layoutIfNeeded();
  notifyWillPresent();
  if (!animated) {
    notifyDidPresent();
    return;
  }
  m_overlay->setAlpha(0);
  Animation::animate(kFadeSeconds, 0, AnimationCurve::EaseOut, [this] { m_overlay->setAlpha(1); }, this,
                     [this](bool) {
                       // A dismissal may begin while the dialog is still fading in; the
                       // did-present notice is then left out.
                       if (m_visible && !m_dismissing) notifyDidPresent();
                     });
}

void ButtonDialog::buttonTapped(int index) {
  if (!m_visible || m_dismissing) return;
  // Listeners told of the click may release the dialog, which must last through the next call. If
  // one of them dismisses it with another index, that index stands and the call below returns
  // early.
  auto keep = shared_from_this();
  notifyClicked(index);
  dismissWithClickedButtonIndex(index, true);
}

void ButtonDialog::dismissWithClickedButtonIndex(int index, bool animated) {
  if (!m_visible || m_dismissing) return;
  auto keep = shared_from_this();
  // Set before the notice goes out, so a tap or a second dismissal from within it is ignored.
  m_dismissing = true;
  notifyWillDismiss(index);
  if (!animated || !m_overlay) {
    finishDismiss(index);
    return;
  }
  Animation::animate(
      kFadeSeconds, 0, AnimationCurve::EaseIn,
      [this] {
        m_overlay->setAlpha(0);
        animateOut();
      },
      this, [this, index](bool) { finishDismiss(index); });
}

void ButtonDialog::finishDismiss(int index) {
  if (!m_visible) return;
  // Erasing the list entry at the end may drop the last other reference, while the search there
  // still compares with this.
  auto keep = shared_from_this();
  if (m_overlay) m_overlay->removeFromSuperview();
  removeFromSuperview();
  m_overlay.reset();
  // Both flags are cleared before the notice, so listeners find the dialog no longer visible.
  m_visible = false;
  m_dismissing = false;
  notifyDidDismiss(index);
  auto& all = living();
  all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& d) { return d.get() == this; }), all.end());
}

}  // namespace yarvo::platform::ui
