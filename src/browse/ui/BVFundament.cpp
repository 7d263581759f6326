/*
 * Gives table screens their shared behaviour around text fields, the keyboard and confirmation
 * sheets. A field that begins editing is remembered through a weak reference, which the touch,
 * swipe and endEditing code then consults. Keyboard notifications are observed from viewWillAppear
 * to viewWillDisappear and count when their object is a time input below this view; the root view
 * then changes its height and the field is scrolled into sight. A confirmation sheet runs an
 * action that has to be stored before button 0 is pressed.
 */
#include "browse/ui/BVFundament.h"

#include "browse/ui/BVTableCategories.h"
#include "browse/ui/BVTableView.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationItem.h"
#include "settings/ui/YVTimeInput.h"

namespace yarvo {

using namespace platform::ui;

namespace {

const Color kBackground = Color::rgb255(243, 247, 252);

// Every time input below the view, depth first.
void collectTimeInputs(View& view, std::vector<YVTimeInput*>& out) {
  // The walk goes on below a match, so a time input nested inside another one is collected too.
  if (auto* input = dynamic_cast<YVTimeInput*>(&view)) out.push_back(input);
  for (const auto& sub : view.subviews()) collectTimeInputs(*sub, out);
}

}  // namespace

BVFundament::BVFundament(const std::string&, const Value&) : BVFundament(TableViewStyle::Plain) {}

BVFundament::BVFundament(TableViewStyle style) : TableViewController(style) {}

BVFundament::~BVFundament() {
  // No notification name is given, unlike in viewWillDisappear, so this covers a screen destroyed
  // while still observing. The observer lambdas hold a raw this and must not outlive it.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  // Asked first so that destruction does not reach for view() when none was loaded. The table is
  // held by shared pointer and may outlive the screen, hence the cleared delegate.
  if (isViewLoaded()) {
    if (auto* table = dynamic_cast<TableView*>(view())) table->clearDelegate();
  }
}

// The table is made grouped here whatever style the constructor was given.
void BVFundament::loadView() {
  auto table = std::make_shared<BVTableView>(Rect(), TableViewStyle::Grouped);
  table->setAutoresizingMask(Autoresize::FlexibleSize);
  table->setBackgroundColor(kBackground);
  table->setOpaque(true);
  setTableView(table);
  // Editing mode lets rows hold input controls; rows are still tapped, and
  // show no editing controls unless a screen asks for them.
  table->setAllowsSelectionDuringEditing(true);
  table->setEditing(true);
}

TableViewCellEditingStyle BVFundament::editingStyleForRowAtIndexPath(TableView&, IndexPath) {
  return TableViewCellEditingStyle::None;
}

bool BVFundament::shouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath) { return false; }

BVTableView* BVFundament::bvTableView() { return dynamic_cast<BVTableView*>(tableView()); }

void BVFundament::createRightBarButton() {
  auto button = YVZinnekButton::createButton();
  button->addTarget(ControlAction::make(this, "showNowPlaying:", [this](Control*, const Event*) { showNowPlaying(); }),
                    ControlEvent::TouchUpInside);
  Rect frame = button->frame();
  // The origin follows from the width: a button 40 wide starts at 55.
  frame.origin.x = 95 - frame.width();
  button->setFrame(frame);
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(button), false);
}

// The qualified name reaches the free function; unqualified, the lookup would stop at this member,
// which takes no argument.
void BVFundament::showNowPlaying() { yarvo::showNowPlaying(*this); }

void BVFundament::viewWillAppear(bool animated) {
  endEditing();
  // The flag keeps two appearances in a row from registering twice, which would resize the view
  // twice for one notification.
  if (!m_hasNotifiers) {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, keyboard::kWillShowNotification, nullptr,
                       [this](const platform::Notification& n) { keyboardWillShow(n); });
    center.addObserver(this, keyboard::kWillHideNotification, nullptr,
                       [this](const platform::Notification& n) { keyboardWillHide(n); });
    m_hasNotifiers = true;
  }
  TableViewController::viewWillAppear(animated);
}

void BVFundament::viewWillDisappear(bool animated) {
  if (m_hasNotifiers) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Removed by name, so other registrations of the screen stay in place.
    center.removeObserver(this, keyboard::kWillShowNotification);
    center.removeObserver(this, keyboard::kWillHideNotification);
    m_hasNotifiers = false;
  }
  endEditing();
  TableViewController::viewWillDisappear(animated);
}

// A destroyed field reads as no edit. The lock ends with this expression, so the raw pointer
// relies on the view tree to own the field: use it at once and do not store it.
TextField* BVFundament::currentEdit() const { return dynamic_cast<TextField*>(m_currentEdit.lock().get()); }

void BVFundament::endEditing() {
  if (TextField* field = currentEdit()) field->resignFirstResponder();
  m_currentEdit.reset();
}

void BVFundament::textFieldDidBeginEditing(TextField& field) { m_currentEdit = field.weak_from_this(); }

void BVFundament::textFieldDidEndEditing(TextField&) {}

bool BVFundament::textFieldShouldReturn(TextField& field) {
  // The row is found by going from field to cell to index path. A field outside a cell, or a cell
  // the table does not know, leads to no tap.
  TableViewCell* cell = cellForSubview(&field);
  TableView* table = isViewLoaded() ? tableView() : nullptr;
  if (!cell || !table) return false;
  if (auto indexPath = table->indexPathForCell(cell)) didSelectRowAtIndexPath(*table, *indexPath);
  return false;
}

void BVFundament::hitNotification(const Touches& touches, const Event& event) {
  TextField* field = currentEdit();
  if (!field || touches.empty()) return;
  const Point inField = touches.front()->locationInView(field);
  // The first touch is judged in the field's own coordinates. A hit on a subview of the field,
  // such as a button inside it, still counts as inside and keeps the edit.
  View* hit = field->hitTest(inField, &event);
  if (hit == field || (hit && hit->isDescendantOf(field))) return;
  field->resignFirstResponder();
  m_currentEdit.reset();
}

bool BVFundament::willSwipe(int, const Event&) { return currentEdit() == nullptr; }

TextField* BVFundament::timeInputOf(const platform::Notification& notification) {
  if (!notification.object || !isViewLoaded()) return nullptr;
  std::vector<YVTimeInput*> inputs;
  collectTimeInputs(*view(), inputs);
  for (YVTimeInput* input : inputs) {
    // The object is an untyped address, so it is compared with that of the YVPickerInput part.
    // Under multiple inheritance this can differ from the address of the YVTimeInput itself.
    if (static_cast<const void*>(static_cast<const YVPickerInput*>(input)) == notification.object) return input;
  }
  return nullptr;
}

void BVFundament::keyboardWillShow(const platform::Notification& notification) {
  if (TextField* field = timeInputOf(notification)) setViewMovedUp(true, kTimePickerHeight, field);
}

void BVFundament::keyboardWillHide(const platform::Notification& notification) {
  if (TextField* field = timeInputOf(notification)) setViewMovedUp(false, kTimePickerHeight, field);
}

void BVFundament::setViewMovedUp(bool up, double height, TextField* field) {
  View* root = view();
  std::weak_ptr<View> fieldLife = field ? field->weak_from_this() : std::weak_ptr<View>();
  Animation::animate(kMoveSeconds, 0, AnimationCurve::EaseInOut, [this, root, up, height, fieldLife] {
    // The change is relative to the current frame, so a move up needs one move down to cancel it:
    // 416 becomes 206, then 416 again.
    Rect frame = root->frame();
    frame.size.height += up ? -height : height;
    root->setFrame(frame);
    auto field = fieldLife.lock();
    TableView* table = tableView();
    // A field that has gone away skips the scrolling, while the new height stands.
    if (!field || !table) return;
    Rect around = field->convertRectToView(field->bounds(), table);
    around.origin.y -= 5;
    around.size.height += 10;
    table->scrollRectToVisible(around, true);
  });
}

void BVFundament::setConfirmationAction(std::function<void(const Value&)> action, Value parameter) {
  m_actionSelector = std::move(action);
  m_actionParameter = std::move(parameter);
}

void BVFundament::actionSheetClickedButtonAtIndex(ActionSheet&, int index) {
  if (index != 0 || !m_actionSelector) return;
  const auto action = m_actionSelector;
  // The argument is moved out and the member cleared before the call, so an action that stores a
  // new confirmation does not have its argument wiped afterwards.
  Value parameter = std::move(m_actionParameter);
  m_actionParameter = Value();
  action(parameter);
}

double BVFundament::getKeyboardHeight(const TextField& field) {
  const auto* input = dynamic_cast<const YVTimeInput*>(&field);
  return input && input->isTimePicker() ? kTimePickerHeight : kKeyboardHeight;
}

void BVFundament::setViewMovedDown(View& view, bool state, double height) {
  // Held weakly because the block may run after the view is gone.
  std::weak_ptr<View> life = view.weak_from_this();
  Animation::animate(kMoveSeconds, 0, AnimationCurve::EaseInOut, [life, state, height] {
    auto v = life.lock();
    if (!v) return;
    Rect frame = v->frame();
    frame.size.height += state ? height : -height;
    v->setFrame(frame);
  });
}

}  // namespace yarvo
