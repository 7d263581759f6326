/*
 * Runs a text field's edit with a slide-up picker in the keyboard's place. becomeFirstResponder
 * makes the picker and shows it; the picker then calls back through the delegate methods, which
 * post the remaining notifications and finish the edit. m_picker is a plain pointer to an object
 * that owns itself, and m_pickerEditing tells the responder overrides whether the current edit is
 * the picker's or the keyboard's.
 */
#include "settings/ui/YVPickerInput.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo {

using namespace platform::ui;

namespace {
constexpr double kDidHideDelay = 0.3;
// The keyboard the picker stands in for.
constexpr double kHalf = 130;
constexpr double kHeight = 260;
}  // namespace

YVPickerInput::YVPickerInput(const Rect& frame) : TextField(frame) {}

YVPickerInput::~YVPickerInput() {
  platform::Scheduler::main().cancelAll(this);
  if (YVPicker* p = m_picker) {
    m_picker = nullptr;
    // Cleared before dismissMe, which would otherwise call YVPickerWillHide on a field that is
    // being destroyed.
    p->clearDelegate();
    p->dismissMe();
  }
}

keyboard::Info YVPickerInput::willShowInfo(double h) {
  keyboard::Info i = didShowInfo(h);
  i.curve = 0;
  i.duration = 0.3;
  return i;
}

// For h = 480 the centre moves from 610 to 350, which puts the 260-point keyboard between 220 and
// 480.
keyboard::Info YVPickerInput::didShowInfo(double h) {
  keyboard::Info i;
  i.centerBegin = Point{160, h + kHalf};
  i.centerEnd = Point{160, h - kHalf};
  i.bounds = Rect(0, 0, 320, kHeight);
  return i;
}

keyboard::Info YVPickerInput::hideInfo(double h) {
  keyboard::Info i;
  i.centerBegin = Point{160, h - kHalf};
  i.centerEnd = Point{160, h + kHalf};
  i.bounds = Rect(0, h - kHeight, 320, kHeight);
  return i;
}

bool YVPickerInput::becomeFirstResponder() {
  if (!usesPicker()) return TextField::becomeFirstResponder();
  if (isFirstResponder()) return true;
  Window* keyWindow = Window::keyWindow();
  if (!window() || !keyWindow || !canBecomeFirstResponder()) return false;
  // The delegate and the notification observers run outside code that may drop the field; this
  // holds it until the method returns.
  auto keep = weak_from_this().lock();
  if (auto* d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  const double h = keyWindow->bounds().height();
  if (makesPickerBeforeNotice()) m_picker = makePicker();
  keyboard::post(keyboard::kWillShowNotification, this, willShowInfo(h));
  // Here observers of the will-show notification run while the new picker does not exist yet.
  if (!makesPickerBeforeNotice()) m_picker = makePicker();
  if (m_picker) {
    m_picker->view()->layoutIfNeeded();
    keyWindow->addSubview(m_picker->viewShared());
  }
  if (auto* d = delegate()) d->textFieldDidBeginEditing(*this);
  // Set before the responder change, so that didBecomeFirstResponder skips the text field's
  // keyboard handling.
  m_pickerEditing = true;
  // The plain responder's way: no caret, no typing, no second question.
  if (Responder::becomeFirstResponder()) return true;
  m_pickerEditing = false;
  if (YVPicker* p = m_picker) p->dismissMe();
  return false;
}

bool YVPickerInput::resignFirstResponder() {
  if (!m_pickerEditing) return TextField::resignFirstResponder();
  auto keep = weak_from_this().lock();
  if (auto* d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
  if (YVPicker* p = m_picker) {
    // Forgotten first, so a didResignFirstResponder reached during dismissMe finds no picker to
    // dismiss. dismissMe calls YVPickerWillHide before it returns, and that tells the delegate
    // that editing ended.
    m_picker = nullptr;
    p->dismissMe();
  }
  Responder::resignFirstResponder();
  return true;
}

bool YVPickerInput::canResignFirstResponder() const {
  // While the picker edits, resigning asks its question itself.
  return m_pickerEditing || TextField::canResignFirstResponder();
}

void YVPickerInput::didBecomeFirstResponder() {
  if (m_pickerEditing) return;
  TextField::didBecomeFirstResponder();
}

void YVPickerInput::didResignFirstResponder() {
  if (!m_pickerEditing) {
    TextField::didResignFirstResponder();
    return;
  }
  m_pickerEditing = false;
  // Another responder took over while the picker showed: it goes too.
  if (YVPicker* p = m_picker) p->dismissMe();
}

bool YVPickerInput::YVPickerShouldReturn(YVPicker& picker) {
  auto keep = weak_from_this().lock();
  const std::string old = text();
  // The new text is in place before the question, so the delegate judges the picked value. If
  // "8:00" became "8:15" and the delegate refuses, "8:00" is put back.
  setText(textForPicker(picker));
  if (auto* d = delegate(); d && !d->textFieldShouldReturn(*this)) {
    setText(old);
    return false;
  }
  return true;
}

void YVPickerInput::YVPickerDidShow(YVPicker&) {
  keyboard::post(keyboard::kDidShowNotification, this, didShowInfo(YVPicker::keyWindowHeight()));
}

void YVPickerInput::YVPickerWillHide(YVPicker& picker) {
  auto keep = weak_from_this().lock();
  // The picker lets itself go; the field only forgets it.
  if (&picker == m_picker) m_picker = nullptr;
  // Calls the base version because this class's own override would ask textFieldShouldEndEditing
  // again.
  if (isFirstResponder()) TextField::resignFirstResponder();
  // Replaces a did-hide still waiting, so two hides in quick succession post it once.
  platform::Scheduler::main().performAfterCancellingPrevious(this, "didHide", kDidHideDelay, [this] { didHide(); });
  if (auto* d = delegate()) d->textFieldDidEndEditing(*this);
  keyboard::post(keyboard::kWillHideNotification, this, hideInfo(YVPicker::keyWindowHeight()));
}

void YVPickerInput::didHide() {
  keyboard::post(keyboard::kDidHideNotification, this, hideInfo(YVPicker::keyWindowHeight()));
}

}  // namespace yarvo
