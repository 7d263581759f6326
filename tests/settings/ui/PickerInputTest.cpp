/*
 * Tests text fields that are edited with a picker in place of the keyboard, and the pickers
 * themselves. Becoming first responder makes the field open a picker, Done writes the chosen value
 * into the field and asks its delegate, and resigning dismisses the picker. During this the field
 * posts the keyboard notifications, so observers can treat the picker like a keyboard. The tests
 * record delegate calls and notifications in order and step a virtual clock to check when each
 * comes; pickers outlive their dismissal by a slide-out, which YVPicker::livingCount() shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "server/YVTimeFormatter.h"
#include "settings/ui/YVOptionsInput.h"
#include "settings/ui/YVTimeInput.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

using Log = std::vector<std::string>;

// The field's delegate, with answers to set and a record of the calls.
struct FieldDelegate : Trackable, TextFieldDelegate {
  Log calls;
  // Everything is allowed by default; a test turns one answer to false to see what a refusal
  // leaves behind.
  bool begin = true, end = true, ret = true;
  bool textFieldShouldBeginEditing(TextField&) override {
    calls.push_back("should begin");
    return begin;
  }
  void textFieldDidBeginEditing(TextField&) override { calls.push_back("did begin"); }
  bool textFieldShouldEndEditing(TextField&) override {
    calls.push_back("should end");
    return end;
  }
  void textFieldDidEndEditing(TextField&) override { calls.push_back("did end"); }
  bool textFieldShouldReturn(TextField& f) override {
    // Logs the text as it is at the moment of the question, which shows whether the field already
    // holds the new value when the delegate is asked.
    calls.push_back("should return " + f.text());
    return ret;
  }
};

// The keyboard notifications with their time, object and frames.
struct KeyboardWatch : Trackable {
  struct Seen {
    std::string name;
    double at;
    const void* object;
    keyboard::Info info;
  };
  std::vector<Seen> seen;
  // Listens with a null object, meaning any sender, so the tests can check which object each
  // notification names.
  KeyboardWatch() {
    for (const auto& name : {keyboard::kWillShowNotification, keyboard::kDidShowNotification,
                             keyboard::kWillHideNotification, keyboard::kDidHideNotification}) {
      NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const Notification& n) {
        // The time is taken on delivery from the same virtual clock the tests advance, so delays
        // can be compared with fixed numbers.
        seen.push_back({n.name, Scheduler::main().now(), n.object, keyboard::infoFromUserInfo(n.userInfo)});
      });
    }
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.name);
    return out;
  }
};

// Tests make this before their fields, so the virtual clock runs and a key window exists before a
// picker needs either.
struct Desk {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<View> content = std::make_shared<View>(Rect(0, 20, 320, 460));
  Desk() {
    Scheduler::main().useVirtualClock(true);
    window->makeKeyAndVisible();
    window->addSubview(content);
  }
  ~Desk() { window->close(); }
  // The content view holds the field as well as the caller, so dropping the returned pointer alone
  // does not destroy the field.
  template <class F>
  std::shared_ptr<F> field() {
    auto f = std::make_shared<F>(Rect(10, 100, 300, 31));
    content->addSubview(f);
    return f;
  }
};

// Keys and titles differ on purpose, so a test can tell which of the two ends up in a field.
Value bitrates() {
  Value v = Value::object();
  v["0"] = "No limit";
  v["128"] = "128 kbps";
  v["320"] = "320 kbps";
  return v;
}

}  // namespace

TEST(YVOptionsInput, ADictionaryShowsItsTitlesAndDoneStoresTheKey) {
  Desk s;
  auto field = s.field<YVOptionsInput>();
  FieldDelegate d;
  field->setDelegate(&d);
  field->setOptions(bitrates());
  // This is the key of row 2, yet the picker opens on row 0, so pressing Done without turning the
  // wheel would store "0".
  field->setText("320");
  ASSERT_TRUE(field->becomeFirstResponder());
  YVOptionsPicker* picker = field->picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->picker()->numberOfRowsInComponent(0), 3);
  EXPECT_EQ(picker->picker()->titleForRow(2, 0), "320 kbps");
  EXPECT_EQ(picker->row(), 0) << "an options picker opens on its first row, whatever the text";
  picker->picker()->selectRow(1, 0, false);
  picker->doDone();
  EXPECT_EQ(field->text(), "128") << "the key, not the title";
  // The delegate already sees the new text when it is asked, and no "should end" follows because
  // Done leaves the field first responder.
  EXPECT_EQ(d.calls, (Log{"should begin", "did begin", "should return 128"}));
  EXPECT_TRUE(field->isFirstResponder()) << "Done alone does not end the edit";
}

TEST(YVOptionsPicker, SetValueMatchesTitlesOnly) {
  Desk s;
  YVOptionsPicker* picker = YVOptionsPicker::initWithDictionary(bitrates());
  // Setting and reading are not symmetric for a dictionary: setValue() compares titles, while
  // value() returns the key. Setting "320 kbps" selects row 2 and reads back "320", but setting
  // "320" leaves the row as it was.
  picker->setValue(std::string("320"));
  EXPECT_EQ(picker->row(), 0) << "a key selects nothing";
  picker->setValue(std::string("320 kbps"));
  EXPECT_EQ(picker->row(), 2);
  picker->setValue(std::nullopt);
  EXPECT_EQ(picker->row(), 2) << "nothing changes nothing";
  EXPECT_EQ(picker->value(), std::optional<std::string>("320"));
  picker->dismissMe();

  // In a list the title is also the value. The number 7 is shown as "7" and the null as an empty
  // title, so both keep their rows and later entries do not shift.
  YVOptionsPicker* list = YVOptionsPicker::initWithArray(Value{"Albums", 7, nullptr});
  EXPECT_EQ(list->picker()->titleForRow(1, 0), "7") << "read as the null-safe accessors read it";
  EXPECT_EQ(list->picker()->titleForRow(2, 0), "");
  list->setValue(std::string("Albums"), true);
  EXPECT_EQ(list->value(), std::optional<std::string>("Albums"));
  EXPECT_TRUE(list->dict().empty());

  // Without entries the row is -1, which callers must expect before using it as an index.
  YVOptionsPicker* empty = YVOptionsPicker::initWithArray(Value::array());
  EXPECT_EQ(empty->row(), -1);
  EXPECT_EQ(empty->value(), std::nullopt) << "no row: no value";
}

TEST(YVOptionsInput, DoneWithNoRowGivesAnEmptyTextAndARefusedReturnKeepsTheOld) {
  Desk s;
  auto field = s.field<YVOptionsInput>();
  FieldDelegate d;
  field->setDelegate(&d);
  field->setText("old");
  field->setOptions(Value::array());
  ASSERT_TRUE(field->becomeFirstResponder());
  // With no row there is no value, and the field takes that as an empty text instead of keeping
  // "old".
  field->picker()->doDone();
  EXPECT_EQ(field->text(), "");
  field->setText("old");
  d.ret = false;
  field->setOptions(Value{"a", "b"});
  // Ends the first edit, so that the next one opens a picker after the new options were set.
  field->resignFirstResponder();
  ASSERT_TRUE(field->becomeFirstResponder());
  field->picker()->doDone();
  // Row 0 would have given "a"; the refused return leaves the earlier text in place.
  EXPECT_EQ(field->text(), "old");
  EXPECT_NE(field->picker(), nullptr) << "the picker stays open";
}

TEST(YVTimeInput, WithoutTheTimePickerItEditsWithTheKeyboard) {
  Desk s;
  KeyboardWatch watch;
  // The time picker is off unless setIsTimePicker(true) is called, so this field behaves like an
  // ordinary text field.
  auto field = s.field<YVTimeInput>();
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(field->isEditing());
  EXPECT_EQ(field->picker(), nullptr);
  s.window->injectText("7:30");
  EXPECT_EQ(field->text(), "7:30");
  EXPECT_TRUE(watch.seen.empty()) << "no keyboard of the platform's to announce";
  EXPECT_EQ(YVPicker::livingCount(), 0u);
}

TEST(YVTimeInput, ThePickerOpensOnTheFieldsTimeAndDoneWritesThePickedTime) {
  // The formatter is set up again after the locale changes, so that it reads and writes times such
  // as "10:30" in the new format.
  locale::setFormattingLocale("de_AT", "Europe/Vienna");
  YVTimeFormatter::reinitialise();
  Desk s;
  auto field = s.field<YVTimeInput>();
  field->setIsTimePicker(true);
  field->setText("10:30");
  FieldDelegate d;
  field->setDelegate(&d);
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_NE(field->picker(), nullptr);
  DatePicker* wheels = field->picker()->picker();
  EXPECT_EQ(wheels->minuteInterval(), 5);
  EXPECT_EQ(wheels->shownHour(), 10);
  EXPECT_EQ(wheels->shownMinute(), 30);
  EXPECT_FALSE(field->isEditing()) << "no caret: the picker edits";
  s.window->injectText("x");
  EXPECT_EQ(field->text(), "10:30") << "typing does not reach the field";
  // Only changes the wheels; the field's text stays as it is until Done.
  field->picker()->setDate(*YVTimeFormatter::dateFromString("11:45"));
  d.ret = false;
  field->picker()->doDone();
  // The log below holds "should return 11:45" for this refused attempt too: the field takes the
  // new text, asks, and puts the old one back on a refusal.
  EXPECT_EQ(field->text(), "10:30") << "a refused return keeps the text it had";
  d.ret = true;
  field->picker()->doDone();
  EXPECT_EQ(field->text(), "11:45");
  EXPECT_EQ(d.calls, (Log{"should begin", "did begin", "should return 11:45", "should return 11:45"}));
}

TEST(YVTimeInput, TheObserversSeeThePickerComeAndGoLikeAKeyboard) {
  Desk s;
  KeyboardWatch watch;
  auto field = s.field<YVTimeInput>();
  field->setIsTimePicker(true);
  FieldDelegate d;
  field->setDelegate(&d);
  // The expected course is: will-show at once, did-show after 0.5 s, will-hide at once on
  // resigning, did-hide 0.3 s later, and the picker released 0.5 s after its dismissal.
  const double start = Scheduler::main().now();
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_EQ(watch.names(), (Log{keyboard::kWillShowNotification}));
  EXPECT_EQ(watch.seen[0].object, field.get());
  EXPECT_EQ(watch.seen[0].info, YVPickerInput::willShowInfo(480));
  // The picker is 260 high in a window of 480, so its centre comes to rest at 480 - 130 = 350.
  EXPECT_EQ(watch.seen[0].info.centerEnd, (Point{160, 350}));
  EXPECT_EQ(watch.seen[0].info.duration, 0.3);
  View* pickerView = field->picker()->view();
  // Held weakly beside the raw pointer, so the end of the view can be checked after the picker has
  // gone.
  std::weak_ptr<View> pickerViewLife = field->picker()->viewShared();
  EXPECT_EQ(pickerView->superview(), s.window.get()) << "put into the key window";
  // Drawn from just below the bottom edge at first; the slide ends at y = 480 - 260 = 220.
  EXPECT_EQ(pickerView->presentationFrame().y(), 480);
  Scheduler::main().advance(0.49);
  EXPECT_EQ(watch.seen.size(), 1u);
  // Brings the time since opening to 0.51 s, just past the did-show. Its recorded time must still
  // be 0.5 s, as the notice carries the time it was due.
  Scheduler::main().advance(0.02);
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[1].name, keyboard::kDidShowNotification);
  EXPECT_NEAR(watch.seen[1].at - start, 0.5, 1e-9);
  EXPECT_EQ(watch.seen[1].info, YVPickerInput::didShowInfo(480));
  EXPECT_EQ(pickerView->frame(), Rect(0, 480 - 260, 320, 260));

  const double closing = Scheduler::main().now();
  ASSERT_TRUE(field->resignFirstResponder());
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(field->picker(), nullptr) << "forgotten; it lets itself go";
  ASSERT_EQ(watch.seen.size(), 3u);
  EXPECT_EQ(watch.seen[2].name, keyboard::kWillHideNotification);
  EXPECT_EQ(watch.seen[2].info.bounds, Rect(0, 480 - 260, 320, 260));
  // Half a picker's height below the window, 480 + 130 = 610, so the picker is fully out of sight.
  EXPECT_EQ(watch.seen[2].info.centerEnd, (Point{160, 610}));
  Scheduler::main().advance(0.31);
  ASSERT_EQ(watch.seen.size(), 4u);
  EXPECT_EQ(watch.seen[3].name, keyboard::kDidHideNotification);
  EXPECT_NEAR(watch.seen[3].at - closing, 0.3, 1e-9);
  // The field is named as the sender throughout, even in the did-hide that comes after it has let
  // go of its picker.
  for (const auto& seen : watch.seen) EXPECT_EQ(seen.object, field.get());
  EXPECT_EQ(d.calls, (Log{"should begin", "did begin", "should end", "did end"}));
  EXPECT_EQ(YVPicker::livingCount(), 1u);
  // The clock stands 0.51 s after the resignation. The picker was still counted at 0.31 s, so
  // did-hide does not mean that it is gone.
  Scheduler::main().advance(0.2);
  EXPECT_EQ(YVPicker::livingCount(), 0u) << "gone 0.5 s after its dismissal";
  EXPECT_TRUE(pickerViewLife.expired()) << "its view left the window with it";
}

TEST(YVTimeInput, ARefusalToBeginOrEndKeepsTheFieldAsItIs) {
  Desk s;
  KeyboardWatch watch;
  auto field = s.field<YVTimeInput>();
  field->setIsTimePicker(true);
  FieldDelegate d;
  d.begin = false;
  field->setDelegate(&d);
  // A refusal comes before anything is opened: no picker is made and no notification is posted.
  EXPECT_FALSE(field->becomeFirstResponder());
  EXPECT_EQ(YVPicker::livingCount(), 0u);
  EXPECT_TRUE(watch.seen.empty());
  d.begin = true;
  ASSERT_TRUE(field->becomeFirstResponder());
  // Refusing to end must leave the open picker untouched, not merely keep the field first
  // responder.
  d.end = false;
  EXPECT_FALSE(field->resignFirstResponder());
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_NE(field->picker(), nullptr);
  EXPECT_FALSE(field->picker()->isDismissing());
  // A tap on another field takes over all the same: the picker goes.
  auto other = s.field<TextField>();
  other->setFrame(Rect(10, 300, 300, 31));
  d.end = true;
  // Another field becoming first responder ends this field's edit, which dismisses the picker and
  // posts will-hide just as a direct resignation does.
  ASSERT_TRUE(other->becomeFirstResponder());
  EXPECT_EQ(field->picker(), nullptr);
  EXPECT_EQ(watch.names().back(), keyboard::kWillHideNotification);
}

TEST(YVPicker, ADelegateThatIsNoFieldHearsOfEveryDismissal) {
  struct Chooser : Trackable, YVPickerDelegate {
    Log calls;
    // Dismisses the picker from inside its own callback, so doDone() has to cope with a picker
    // that is already leaving when the answer comes back.
    bool YVPickerShouldReturn(YVPicker& p) override {
      calls.push_back("return");
      p.dismissMe();
      return true;
    }
    void YVPickerDidShow(YVPicker&) override { calls.push_back("shown"); }
    void YVPickerWillHide(YVPicker&) override { calls.push_back("will hide"); }
  } chooser;
  Desk s;
  for (int round = 0; round < 2; ++round) {
    // The second round places the picker against the root view controller's view, 460 high, so its
    // top is at 200 instead of 220.
    if (round == 1) s.window->setRootViewController(std::make_shared<ViewController>());
    YVOptionsPicker* p = YVOptionsPicker::initWithArray(Value{"Radios", "Podcasts"});
    p->setDelegate(&chooser);
    s.window->addSubview(p->viewShared());
    // Against the root screen (the tab bar controller, below the status
    // bar), else against the window.
    EXPECT_EQ(p->view()->frame().y(), (round == 0 ? 480 : 460) - 260);
    // Past the 0.5 s after which the picker reports that it is shown; dismissing earlier would
    // leave "shown" out of the log.
    Scheduler::main().advance(0.6);
    // The chooser dismisses the picker during this call, so the explicit dismissMe() after it is
    // already the second and adds no further "will hide".
    p->doDone();
    p->dismissMe();  // a second dismissal changes nothing
  }
  EXPECT_EQ(chooser.calls, (Log{"shown", "return", "will hide", "shown", "return", "will hide"}));
  // Lets the second round's picker finish its slide-out; the first one ended during the second
  // round's wait.
  Scheduler::main().advance(0.6);
  EXPECT_EQ(YVPicker::livingCount(), 0u);
}

TEST(YVTimeInput, AFieldThatGoesTakesItsPickerWithoutCallbacks) {
  Desk s;
  KeyboardWatch watch;
  auto field = s.field<YVTimeInput>();
  field->setIsTimePicker(true);
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_EQ(YVPicker::livingCount(), 1u);
  // Off the window the field stops editing and its picker goes; once the
  // field is gone, nothing it scheduled comes.
  field->removeFromSuperview();
  EXPECT_EQ(watch.names(), (Log{keyboard::kWillShowNotification, keyboard::kWillHideNotification}));
  // The content view gave up its reference when the field was removed, so this releases the field
  // before its did-hide is due at 0.3 s.
  field.reset();
  // Far beyond both the did-hide at 0.3 s and the picker's release at 0.5 s, so whatever was still
  // scheduled would have shown up by now.
  Scheduler::main().advance(2);
  EXPECT_EQ(watch.names().size(), 2u) << "no did-hide from a field that is gone";
  EXPECT_EQ(YVPicker::livingCount(), 0u);
  EXPECT_EQ(YVPicker::livingCount(), 0u);
}
