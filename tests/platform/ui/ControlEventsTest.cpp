/*
 * Checks how controls turn touches into events and actions, first on a bare Control and then on
 * Button, Slider, Switch and SegmentedControl. Touches are injected into a test window, which
 * passes them to the control under the point; the control then calls the actions registered for
 * the resulting event. An EventLog registers one action per event and writes the names down in
 * order, so a test can compare whole sequences. Control actions hold their target weakly, which is
 * why the log and the test targets are Trackable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Serves as the target of its own actions, and each action also captures this. A log therefore has
// to stay at one address while a watched control can still send events.
struct EventLog : Trackable {
  std::vector<std::string> events;
  void watch(Control& c) {
    const std::pair<ControlEvents, const char*> names[] = {
        {ControlEvent::TouchDown, "down"},          {ControlEvent::TouchDownRepeat, "repeat"},
        {ControlEvent::TouchDragInside, "inside"},  {ControlEvent::TouchDragOutside, "outside"},
        {ControlEvent::TouchDragEnter, "enter"},    {ControlEvent::TouchDragExit, "exit"},
        {ControlEvent::TouchUpInside, "up-in"},     {ControlEvent::TouchUpOutside, "up-out"},
        {ControlEvent::TouchCancel, "cancel"},      {ControlEvent::ValueChanged, "value"},
    };
    for (const auto& [event, name] : names) {
      // The action needs its own copy of the name, because it runs long after this loop has ended.
      // The same text is the action's name, which keeps the entries for this target apart.
      std::string n = name;
      c.addTarget(ControlAction::make(this, n, [this, n](Control*, const Event*) { events.push_back(n); }), event);
    }
  }
};

struct Fixture {
  // Members are destroyed in reverse order, so the log goes before the control that has actions
  // pointing at it. That is allowed because the control holds its targets weakly.
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<Control> control = std::make_shared<Control>(Rect(100, 100, 50, 50));
  EventLog log;
  Fixture() {
    window->addSubview(control);
    log.watch(*control);
  }
};

}  // namespace

TEST(ControlEvents, PressDragOutDragBackReleaseSequence) {
  Fixture f;
  // The control spans 100..150; inside means within 70 points of it.
  f.window->injectTouch(TouchPhase::Began, {120, 120});
  EXPECT_TRUE(f.control->isHighlighted());
  f.window->injectTouch(TouchPhase::Moved, {130, 125});   // still on it
  f.window->injectTouch(TouchPhase::Moved, {210, 125});   // 60 beyond: slack
  f.window->injectTouch(TouchPhase::Moved, {230, 125});   // 80 beyond: out
  // The highlight follows the slack area and not the bare bounds: it is lost at x 230, beyond 150
  // + 70 = 220, and was still on at 210.
  EXPECT_FALSE(f.control->isHighlighted());
  f.window->injectTouch(TouchPhase::Moved, {260, 125});   // further out
  f.window->injectTouch(TouchPhase::Moved, {140, 125});   // back on
  EXPECT_TRUE(f.control->isHighlighted());
  f.window->injectTouch(TouchPhase::Ended, {140, 125});
  EXPECT_FALSE(f.control->isHighlighted());
  // Each of the seven touches gives one event. A move that crosses the limit reports only the exit
  // or enter, and no drag event beside it; the next move out there reports "outside".
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"down", "inside", "inside", "exit", "outside", "enter", "up-in"}));
}

TEST(ControlEvents, ReleaseOutsideAndCancel) {
  Fixture f;
  yarvo::test::drag(*f.window, {120, 120}, {{300, 400}});
  // The single move already crosses the limit, so it counts as an exit, and the release is then
  // judged by where the finger is.
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"down", "exit", "up-out"}));
  f.log.events.clear();
  f.window->injectTouch(TouchPhase::Began, {120, 120});
  // A cancel ends the tracking without any release event, so an action bound to a release does not
  // run.
  f.window->cancelTouches();
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"down", "cancel"}));
  EXPECT_FALSE(f.control->isTracking());
}

TEST(ControlEvents, DisabledControlSendsNothing) {
  Fixture f;
  f.control->setEnabled(false);
  f.window->injectTap({120, 120});
  EXPECT_TRUE(f.log.events.empty());
}

TEST(ControlEvents, QuickSecondPressIsARepeat) {
  // The gap between two presses decides whether the second is a repeat, so virtual time is needed
  // to make the gaps exactly 0.2 and 1.0.
  Scheduler::main().useVirtualClock(true);
  Fixture f;
  f.window->injectTap({120, 120});
  Scheduler::main().advance(0.2);
  f.window->injectTap({122, 121});
  Scheduler::main().advance(1.0);
  f.window->injectTap({122, 121});
  // A repeat is sent in addition to the normal press and after it. The third press comes 1.0 later
  // and counts as a fresh one.
  EXPECT_EQ(f.log.events,
            (std::vector<std::string>{"down", "up-in", "down", "repeat", "up-in", "down", "up-in"}));
}

TEST(ControlEvents, TargetsAreHeldWeakly) {
  Fixture f;
  int calls = 0;
  {
    // The target is created in a block of its own so that it is destroyed while the control, with
    // the action still registered, lives on.
    auto screen = std::make_unique<Trackable>();
    f.control->addTarget(ControlAction::make(screen.get(), "tap", [&](Control*, const Event*) { ++calls; }),
                         ControlEvent::TouchUpInside);
    f.window->injectTap({120, 120});
    EXPECT_EQ(calls, 1);
  }
  // The screen is gone; the control outlives it and calls nothing.
  f.window->injectTap({120, 120});
  EXPECT_EQ(calls, 1);
}

TEST(ControlEvents, AddingTheSamePairMergesEventsAndRemovalIsByTargetAndName) {
  Fixture f;
  Trackable target;
  int calls = 0;
  auto action = ControlAction::make(&target, "tap", [&](Control*, const Event*) { ++calls; });
  f.control->addTarget(action, ControlEvent::TouchUpInside);
  // Target and name are the key of an entry. Adding the pair again widens the event mask of the
  // existing entry and does not create a second one.
  f.control->addTarget(action, ControlEvent::TouchUpInside | ControlEvent::TouchDown);
  f.window->injectTap({120, 120});
  EXPECT_EQ(calls, 2) << "one call for down, one for up: no duplicate entry";
  EXPECT_EQ(f.control->actionsForTarget(&target, ControlEvent::TouchDown), (std::vector<std::string>{"tap"}));
  // A name that was not registered removes nothing, so the next tap still counts twice and brings
  // the total from 2 to 4.
  f.control->removeTarget(&target, "other");
  f.window->injectTap({120, 120});
  EXPECT_EQ(calls, 4);
  // Only the press is taken out of the mask; the release remains, and a tap now adds one.
  f.control->removeTarget(&target, "tap", ControlEvent::TouchDown);
  f.window->injectTap({120, 120});
  EXPECT_EQ(calls, 5);
  // Without a name, all entries of this target go, whatever their events.
  f.control->removeTarget(&target);
  f.window->injectTap({120, 120});
  EXPECT_EQ(calls, 5);
}

TEST(ControlEvents, AnActionMayTakeItsControlOffTheScreen) {
  Fixture f;
  Trackable target;
  std::weak_ptr<Control> weak = f.control;
  f.control->addTarget(ControlAction::make(&target, "close",
                                           [&](Control* sender, const Event*) { sender->removeFromSuperview(); }),
                       ControlEvent::TouchDown);
  // After this the window's view tree holds the last strong reference, so removing the control
  // from it inside the action destroys the control.
  f.control.reset();
  f.window->injectTap({120, 120});
  EXPECT_TRUE(weak.expired());
  // The release half of the tap finds no control any more, so neither "up-in" nor "cancel" is
  // logged.
  EXPECT_EQ(f.log.events, (std::vector<std::string>{"down"}));
}

TEST(ControlEvents, ButtonTitlesAndImagesFallBackToNormal) {
  auto b = std::make_shared<Button>(Rect(0, 0, 100, 40));
  b->setTitle("Play", ControlState::Normal);
  b->setTitle("Playing", ControlState::Selected);
  EXPECT_EQ(b->currentTitle(), "Play");
  b->setHighlighted(true);
  // No title was set for the highlighted state, so the normal one is shown and not an empty text.
  EXPECT_EQ(b->currentTitle(), "Play");
  b->setSelected(true);
  // The button is now highlighted and selected at once. There is no title for that combination,
  // and the one for Selected wins over the normal one.
  EXPECT_EQ(b->currentTitle(), "Playing");
  EXPECT_EQ(b->accessibilityLabel(), "Playing");
  EXPECT_TRUE(b->accessibilityTraits() & AccessibilityTrait::Button);
  EXPECT_TRUE(b->accessibilityTraits() & AccessibilityTrait::Selected);
}

TEST(ControlEvents, SliderDragsOnlyFromTheThumbAndClampsToItsRange) {
  auto window = yarvo::test::makeTestWindow();
  // The width of 223 less the thumb of 23 leaves a span of 200 points. At value 50 of 100 the
  // thumb's middle is at 11.5 + 0.5 * 200 = 111.5 in the slider's own coordinates.
  auto slider = std::make_shared<Slider>(Rect(10, 100, 223, 23));
  slider->setMinimumValue(0);
  slider->setMaximumValue(100);
  slider->setValue(50);
  window->addSubview(slider);
  EventLog log;
  log.watch(*slider);
  const Rect thumb = slider->thumbRect();
  EXPECT_DOUBLE_EQ(thumb.midX(), 111.5) << "half way along a 200 point span, 23 point thumb";
  // A tap on the track far from the thumb leaves the value alone.
  window->injectTap({20, 110});
  // The tap is at x 10 within the slider, while the thumb covers 100 to 123.
  EXPECT_DOUBLE_EQ(slider->value(), 50);
  // Grab the thumb and move it right by 50 points: the span is 200 points
  // for 100 units, so the value rises by 25.
  const Point grab{10 + thumb.midX(), 111};
  yarvo::test::drag(*window, grab, {{grab.x + 50, 111}});
  EXPECT_DOUBLE_EQ(slider->value(), 75);
  // Far beyond the end the value stops at the maximum.
  const Point grab2{10 + slider->thumbRect().midX(), 111};
  yarvo::test::drag(*window, grab2, {{grab2.x + 500, 111}});
  EXPECT_DOUBLE_EQ(slider->value(), 100);
  // One event per drag, each of which has a single move. The tap beside the thumb added none.
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "value"), 2);
  // Values set in code are clamped like dragged ones, here from -5 to the minimum 0.
  slider->setValue(-5);
  EXPECT_DOUBLE_EQ(slider->value(), 0);
  EXPECT_EQ(slider->accessibilityValue(), "0%");
}

TEST(ControlEvents, SwitchFlipsOnTapAndSegmentsSelectOnRelease) {
  auto window = yarvo::test::makeTestWindow();
  auto sw = std::make_shared<Switch>(Rect(10, 10, 1, 1));
  // The size of 1 by 1 asked for above is ignored: a switch takes its origin from the caller and
  // its size from kSize.
  EXPECT_EQ(sw->frame().size, Switch::kSize);
  window->addSubview(sw);
  EventLog log;
  log.watch(*sw);
  window->injectTap({30, 20});
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(sw->accessibilityValue(), "1");
  EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "value"), 1);

  // Three segments share 300 points, so each is 100 wide: x 50 falls on index 0, x 150 on index 1
  // and x 250 on index 2.
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"A", "B", "C"}, Rect(0, 100, 300, 40));
  window->addSubview(seg);
  EventLog segLog;
  segLog.watch(*seg);
  EXPECT_EQ(seg->selectedSegmentIndex(), SegmentedControl::kNoSegment);
  window->injectTap({150, 120});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);
  // With an index, this disables that one segment, and the rest of the control goes on working.
  seg->setEnabled(false, 2);
  window->injectTap({250, 120});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1) << "a disabled segment is not selected";
  // Pressing one segment and releasing on another selects neither.
  yarvo::test::drag(*window, {50, 120}, {{150, 120}});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);
  // Of the three gestures only the first tap changed the selection, so only that one sent an
  // event.
  EXPECT_EQ(std::count(segLog.events.begin(), segLog.events.end(), "value"), 1);
  // Every segment is an element of its own and carries its own state, so a selected one and a
  // disabled one can be told apart.
  const auto elements = seg->accessibilityElements();
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1]->label, "B");
  EXPECT_TRUE(elements[1]->traits & AccessibilityTrait::Selected);
  EXPECT_TRUE(elements[2]->traits & AccessibilityTrait::NotEnabled);
}

TEST(ControlEvents, AMomentarySegmentIsSelectedOnlyWhileItsActionRuns) {
  auto window = yarvo::test::makeTestWindow();
  auto seg = std::make_shared<SegmentedControl>(std::vector<std::string>{"Back", "Mark", "Next"}, Rect(0, 100, 300, 40));
  // A momentary control keeps no selection. The index is set just for the time of the ValueChanged
  // call, so an action must read it there and not later.
  seg->setMomentary(true);
  window->addSubview(seg);
  std::vector<int> seen;
  Trackable target;
  seg->addTarget(ControlAction::make(&target, "segment",
                                     [&](Control*, const Event*) { seen.push_back(seg->selectedSegmentIndex()); }),
                 ControlEvent::ValueChanged);
  window->injectTap({150, 120});
  window->injectTap({250, 120});
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // Once the action has returned, the selection is cleared again, the same state as in a control
  // that was never tapped.
  EXPECT_EQ(seg->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}
