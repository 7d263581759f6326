/*
 * Drives the modal dialogs, the wheel pickers and the keyboard notifications through a real
 * window, with injected taps, drags and text. Time runs on the scheduler's virtual clock, so an
 * animation moves on only when a test advances it, and the order of delegate calls can be checked
 * before and after. The helpers supply the window and record what the delegates are told. The
 * keyboard test needs no window: it posts notifications and reads their values back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GeometryValue.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using yarvo::Value;
using namespace yarvo::platform::ui;

namespace {

using Log = std::vector<std::string>;

// Serves alerts and action sheets alike and writes both in the same words, so a test compares one
// list to check which calls came, in what order and with which button index. Only alerts log a
// presentation; a sheet's list starts with the click or the dismissal.
struct AlertWatcher : Trackable, AlertViewDelegate, ActionSheetDelegate {
  Log calls;
  void willPresentAlertView(AlertView&) override { calls.push_back("will present"); }
  void didPresentAlertView(AlertView&) override { calls.push_back("did present"); }
  void alertViewClickedButtonAtIndex(AlertView&, int i) override { calls.push_back("clicked " + std::to_string(i)); }
  void alertViewWillDismissWithButtonIndex(AlertView&, int i) override {
    calls.push_back("will dismiss " + std::to_string(i));
  }
  void alertViewDidDismissWithButtonIndex(AlertView&, int i) override {
    calls.push_back("did dismiss " + std::to_string(i));
  }
  void actionSheetClickedButtonAtIndex(ActionSheet&, int i) override { calls.push_back("clicked " + std::to_string(i)); }
  void actionSheetWillDismissWithButtonIndex(ActionSheet&, int i) override {
    calls.push_back("will dismiss " + std::to_string(i));
  }
  void actionSheetDidDismissWithButtonIndex(ActionSheet&, int i) override {
    calls.push_back("did dismiss " + std::to_string(i));
  }
};

// Keeps a key window open for the length of a test and closes it at the end. The virtual clock is
// switched on before the window is shown and is not switched off again.
struct Shown {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  Shown() {
    Scheduler::main().useVirtualClock(true);
    window->makeKeyAndVisible();
  }
  ~Shown() { window->close(); }
  // Lays the window out first, since the frame of a newly shown button may not be set yet. The
  // centre of the view is then converted to window coordinates for the injected tap. A null view
  // fails the test and ends only this helper, not the calling test.
  void tap(View* v) {
    ASSERT_NE(v, nullptr);
    window->layoutIfNeeded();
    window->injectTap(v->convertPointToView(v->bounds().center(), nullptr));
  }
};

// The length of counts is the number of wheels, and each entry is the number of rows on that
// wheel. Changing counts has to be followed by a reload of the picker. The picked list holds pairs
// of row and component, in that order.
struct Rows : Trackable, PickerViewDataSource, PickerViewDelegate {
  std::vector<int> counts{10};
  std::vector<std::pair<int, int>> picked;
  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(counts.size()); }
  int numberOfRowsInComponent(PickerView&, int c) override { return counts[static_cast<size_t>(c)]; }
  std::string titleForRow(PickerView&, int row, int c) override { return std::to_string(c) + ":" + std::to_string(row); }
  void didSelectRow(PickerView&, int row, int c) override { picked.emplace_back(row, c); }
};

}  // namespace

TEST(AlertView, ButtonIndicesPutCancelFirstAndTellTheDelegateInOrder) {
  Shown s;
  AlertWatcher watcher;
  std::weak_ptr<AlertView> weak;
  {
    // The only strong reference of the test ends with this block, so whatever keeps the alert
    // alive afterwards is the alert's own doing.
    auto alert = std::make_shared<AlertView>("Title", "A message", "Cancel", std::vector<std::string>{"One", "Two"});
    alert->setDelegate(&watcher);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    // Cancel takes 0, One and Two take 1 and 2, so the added button gets 3 and the count becomes
    // 4.
    EXPECT_EQ(alert->addButtonWithTitle("Three"), 3);
    EXPECT_EQ(alert->numberOfButtons(), 4);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Two");
    // An index past the last button gives an empty title.
    EXPECT_EQ(alert->buttonTitleAtIndex(9), "");
    alert->show();
    weak = alert;
  }
  ASSERT_FALSE(weak.expired()) << "a shown alert keeps itself";
  Scheduler::main().advance(0.3);
  EXPECT_EQ(watcher.calls, (Log{"will present", "did present"}));
  // This strong reference is needed to reach the buttons. It has to be dropped again before the
  // check that the alert is gone, or the weak pointer could not expire.
  auto alert = weak.lock();
  s.window->layoutIfNeeded();
  // Stacked: One, Two, Three, then Cancel at the bottom.
  EXPECT_LT(alert->buttonViewAtIndex(1)->frame().y(), alert->buttonViewAtIndex(3)->frame().y());
  EXPECT_GT(alert->buttonViewAtIndex(0)->frame().y(), alert->buttonViewAtIndex(3)->frame().y());
  s.tap(alert->buttonViewAtIndex(2));
  alert.reset();
  // The click and the coming dismissal are told at once. The end of the dismissal waits for the
  // animation, so it is logged only after the clock has moved on.
  EXPECT_EQ(watcher.calls, (Log{"will present", "did present", "clicked 2", "will dismiss 2"}));
  Scheduler::main().advance(0.3);
  EXPECT_EQ(watcher.calls.back(), "did dismiss 2");
  EXPECT_TRUE(weak.expired()) << "gone once dismissed";
  EXPECT_EQ(ButtonDialog::visibleCount(), 0u);
}

TEST(AlertView, TwoButtonsSideBySideAndDismissalFromCodeIsNoClick) {
  Shown s;
  AlertWatcher watcher;
  auto alert = std::make_shared<AlertView>("Connect?", "", "Cancel", std::vector<std::string>{"OK"});
  alert->setDelegate(&watcher);
  alert->show();
  s.window->layoutIfNeeded();
  const Rect cancel = alert->buttonViewAtIndex(0)->frame();
  const Rect ok = alert->buttonViewAtIndex(1)->frame();
  EXPECT_EQ(cancel.y(), ok.y());
  EXPECT_LT(cancel.x(), ok.x()) << "cancel on the left";
  // Without animation both dismissal calls arrive before this returns. The list has no click, as
  // no button was tapped, and no "did present", as the clock never advanced after the alert was
  // shown.
  alert->dismissWithClickedButtonIndex(1, false);
  EXPECT_EQ(watcher.calls, (Log{"will present", "will dismiss 1", "did dismiss 1"}));
  EXPECT_FALSE(alert->isVisible());
  // The test still owns the alert, so the button exists and can be aimed at although the dialog is
  // gone from view.
  s.tap(alert->buttonViewAtIndex(0));
  EXPECT_EQ(watcher.calls.size(), 3u) << "a dismissed alert takes no taps";
}

TEST(AlertView, ATextInputStyleCarriesFieldsAndTheFirstOneEdits) {
  Shown s;
  auto alert = std::make_shared<AlertView>("Log in", "", "Cancel", std::vector<std::string>{"OK"});
  alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
  ASSERT_NE(alert->textFieldAtIndex(0), nullptr);
  ASSERT_NE(alert->textFieldAtIndex(1), nullptr);
  EXPECT_EQ(alert->textFieldAtIndex(2), nullptr);
  EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
  // Showing the alert starts editing in its first field, which is why the text injected into the
  // window below lands there without a tap.
  alert->show();
  EXPECT_TRUE(alert->textFieldAtIndex(0)->isEditing());
  s.window->injectText("me");
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "me");
  alert->dismissWithClickedButtonIndex(0, false);
  EXPECT_FALSE(alert->textFieldAtIndex(0)->isEditing());
}

TEST(ActionSheet, DestructiveFirstCancelLastAndTheIndexReachesTheDelegate) {
  Shown s;
  AlertWatcher watcher;
  auto view = std::make_shared<View>(Rect(0, 20, 320, 460));
  s.window->addSubview(view);
  auto sheet = std::make_shared<ActionSheet>("Clear Playlist?", "CANCEL", "CLEAR", std::vector<std::string>{"Save"});
  sheet->setDelegate(&watcher);
  // The destructive button takes 0, Save takes 1 and Cancel comes last with 2. This differs from
  // an alert, where Cancel is 0.
  EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  sheet->showInView(*view);
  // Lets the sheet finish moving in before its resting place is measured.
  Scheduler::main().advance(0.4);
  s.window->layoutIfNeeded();
  EXPECT_EQ(sheet->frame().maxY(), 480) << "at the bottom of the window";
  EXPECT_GT(sheet->buttonViewAtIndex(2)->frame().y(), sheet->buttonViewAtIndex(1)->frame().y());
  s.tap(sheet->buttonViewAtIndex(0));
  Scheduler::main().advance(0.3);
  EXPECT_EQ(watcher.calls, (Log{"clicked 0", "will dismiss 0", "did dismiss 0"}));

  // An empty destructive title makes no button, so the others move up: A is 0, B is 1 and Cancel
  // is 2.
  auto plain = std::make_shared<ActionSheet>("", "Cancel", "", std::vector<std::string>{"A", "B"});
  EXPECT_EQ(plain->destructiveButtonIndex(), ButtonDialog::kNoButton);
  EXPECT_EQ(plain->firstOtherButtonIndex(), 0);
  EXPECT_EQ(plain->cancelButtonIndex(), 2);
}

TEST(PickerView, SelectionsFromCodeAndFromTheWheel) {
  Shown s;
  Rows rows;
  // The second wheel has no rows, to show that it has no selection instead of row 0.
  rows.counts = {10, 0};
  auto picker = std::make_shared<PickerView>(Rect(0, 264, 320, PickerView::kHeight));
  picker->setDelegate(&rows);
  picker->setDataSource(&rows);
  s.window->addSubview(picker);
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0) << "a wheel with rows starts on its first";
  EXPECT_EQ(picker->selectedRowInComponent(1), -1) << "none without rows";
  picker->selectRow(7, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 7);
  EXPECT_TRUE(rows.picked.empty()) << "no delegate call for code";
  picker->selectRow(40, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 9) << "clamped";
  // A tap one row above the band turns the wheel there.
  const Rect col = picker->rectForComponent(0);
  // The middle of the picker is the selection band, so a point one row height above it is on row 8
  // while row 9 is selected.
  s.window->injectTap(picker->convertPointToView({col.midX(), picker->bounds().midY() - PickerView::kRowHeight}, nullptr));
  // The wheel has to come to rest before the new row is final; the extra 0.05 seconds puts the
  // clock safely past that moment.
  Scheduler::main().advance(PickerView::kSettleSeconds + 0.05);
  EXPECT_EQ(picker->selectedRowInComponent(0), 8);
  ASSERT_EQ(rows.picked.size(), 1u);
  EXPECT_EQ(rows.picked[0], std::make_pair(8, 0));
  // A drag of three rows down shows three rows earlier.
  const Point at = picker->convertPointToView({col.midX(), picker->bounds().midY()}, nullptr);
  // Passes through a point 60 down before reaching the full distance, as a finger would. From row
  // 8, three rows earlier is row 5.
  yarvo::test::drag(*s.window, at, {{at.x, at.y + 60}, {at.x, at.y + 3 * PickerView::kRowHeight}});
  Scheduler::main().advance(PickerView::kSettleSeconds + 0.05);
  EXPECT_EQ(picker->selectedRowInComponent(0), 5);
  rows.counts = {3, 2};
  picker->reloadAllComponents();
  // Row 5 no longer exists among three rows, so the selection falls to the last one, 2. The second
  // wheel has rows now and goes from no selection to its first.
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

TEST(DatePicker, ShowsTheTimeInStepsOfTheIntervalAndMovesTheDateOnTheSameDay) {
  // Comes before the picker is made, which is given no zone or clock style of its own and so shows
  // Vienna time on a 24-hour clock.
  locale::setFormattingLocale("de_AT", "Europe/Vienna");
  Shown s;
  auto picker = std::make_shared<DatePicker>(Rect(0, 264, 320, 216));
  s.window->addSubview(picker);
  EXPECT_FALSE(picker->usesTwelveHourClock());
  // 2021-03-01 10:07:30 in Vienna (UTC+1).
  const double instant = 1614589650;
  picker->setMinuteInterval(5);
  picker->setDate(instant);
  // The date keeps its exact minute and seconds. Only the wheel is rounded down to the interval,
  // from 7 to 5.
  EXPECT_EQ(picker->date(), instant);
  EXPECT_EQ(picker->shownHour(), 10);
  EXPECT_EQ(picker->shownMinute(), 5);
  picker->setMinuteInterval(7);
  EXPECT_EQ(picker->minuteInterval(), 1) << "not a divisor of 60";
  // With steps of 15 the minute 7 is shown as 0, so one row further is 15.
  picker->setMinuteInterval(15);
  int changes = 0;
  picker->addTarget(ControlAction::make(nullptr, "changed", [&](Control*, const Event*) { ++changes; }),
                    ControlEvent::ValueChanged);
  // The minute wheel one row down: 10:15.
  PickerView* wheels = picker->pickerView();
  const Rect minutes = wheels->rectForComponent(1);
  s.window->injectTap(wheels->convertPointToView({minutes.midX(), wheels->bounds().midY() + PickerView::kRowHeight}, nullptr));
  Scheduler::main().advance(PickerView::kSettleSeconds + 0.05);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(picker->shownMinute(), 15);
  // Taking off 7 minutes and 30 seconds gives 10:00:00, and adding 15 minutes gives 10:15:00.
  // Turning the wheel thus clears the seconds that setDate had kept.
  EXPECT_EQ(picker->date(), 1614589650.0 - 7 * 60 - 30 + 15 * 60) << "10:15:00 that day";
  picker->setTimeZone("UTC");
  // The instant stays the same and only its display moves: 10:15 in Vienna is 09:15 in UTC.
  EXPECT_EQ(picker->shownHour(), 9);
  locale::setFormattingLocale("en_US", "America/New_York");
  auto american = std::make_shared<DatePicker>();
  EXPECT_TRUE(american->usesTwelveHourClock());
  EXPECT_EQ(american->pickerView()->numberOfComponents(), 3);
  american->setDate(instant);  // 04:07 in New York
  EXPECT_EQ(american->shownHour(), 4);
}

TEST(Keyboard, NotificationFramesTravelAsValues) {
  struct Observer : Trackable {
  } observer;
  std::vector<keyboard::Info> seen;
  std::vector<const void*> objects;
  // The null object accepts posts from any sender. Only the will-show name is observed, so of the
  // two posts below just the first is recorded.
  NotificationCenter::defaultCenter().addObserver(&observer, keyboard::kWillShowNotification, nullptr,
                                                  [&](const Notification& n) {
                                                    seen.push_back(keyboard::infoFromUserInfo(n.userInfo));
                                                    objects.push_back(n.object);
                                                  });
  keyboard::Info info;
  info.curve = 0;
  info.duration = 0.3;
  info.centerBegin = Point{160, 610};
  info.centerEnd = Point{160, 350};
  info.bounds = Rect(0, 0, 320, 260);
  // Serves only as an address to identify the sender.
  int poster = 0;
  keyboard::post(keyboard::kWillShowNotification, &poster, info);
  keyboard::post(keyboard::kDidShowNotification, &poster, info);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], info);
  EXPECT_EQ(objects[0], &poster);
  // A field that was not set before posting stays absent and does not come back as an empty
  // rectangle.
  EXPECT_FALSE(seen[0].frameEnd.has_value());
  // Malformed user info reads as nothing, never as garbage.
  Value bad = Value::object();
  bad[keyboard::kCenterEndKey] = "160, 350";
  // One member of the wrong type is enough to discard the whole rectangle, though the other three
  // are numbers.
  bad[keyboard::kBoundsKey] = Value{{"x", 0}, {"y", 0}, {"width", "wide"}, {"height", 1}};
  bad[keyboard::kAnimationDurationKey] = Value::array();
  const keyboard::Info none = keyboard::infoFromUserInfo(bad);
  EXPECT_EQ(none, keyboard::Info{});
  EXPECT_EQ(rectFromValue(rectValue(Rect(1, 2, 3, 4))), Rect(1, 2, 3, 4));
}
