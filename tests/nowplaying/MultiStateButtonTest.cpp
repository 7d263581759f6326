/*
 * Checks a button that holds several states, each with a mode, an image and an action, and shows
 * one at a time. Fixture adds three states and puts the button in a test window; the tests choose
 * a state with setMode, tap through injected touches and read the names that TargetScreen has
 * recorded. A virtual clock times the hold. A change of state has to leave a single action wired,
 * so that a tap is recorded once and under the right name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo;
using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Each state gets an image rendered for it, so isSameImage can tell which state the button shows.
Image swatch(double grey) {
  return Image::render({10, 10}, 1, [grey](DrawContext& ctx) {
    ctx.setFillColor(Color::white(grey));
    ctx.fillRect(Rect(0, 0, 10, 10));
  });
}

struct TargetScreen : Trackable {
  std::vector<std::string> taps;
  int holds = 0;
  // The action has this screen as its owner and keeps a copy of the name, so a tap shows up under
  // the name of the state it came from.
  ControlAction tap(const std::string& name) {
    return ControlAction::make(this, name, [this, name](Control*, const Event*) { taps.push_back(name); });
  }
};

struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<NPUIMultiStateButton> button = std::make_shared<NPUIMultiStateButton>(Rect(0, 0, 44, 44));
  TargetScreen screen;
  Image load = swatch(0.1), add = swatch(0.5), insert = swatch(0.9);
  Fixture() {
    Scheduler::main().useVirtualClock(true);
    window->addSubview(button);
    // Adding a state does not show it; a test must call setMode before a tap does anything.
    button->addStateWithMode("load", screen.tap("load"), load);
    button->addStateWithMode("add", screen.tap("add"), add);
    button->addStateWithMode("insert", screen.tap("insert"), insert);
  }
  void tap() { window->injectTap({22, 22}); }
};

}  // namespace

TEST(MultiStateButton, ShowsNoStateUntilSetModeThenTheChosenOne) {
  Fixture f;
  EXPECT_TRUE(f.button->mode().is_null());
  f.tap();
  EXPECT_TRUE(f.screen.taps.empty());
  f.button->setMode("add");
  EXPECT_EQ(f.button->mode(), "add");
  EXPECT_TRUE(f.button->imageForState(ControlState::Normal).isSameImage(f.add));
  f.tap();
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"add"}));
  f.button->setMode("add");
  // A mode that was never added is ignored and the button keeps its state.
  f.button->setMode("nothing of the kind");
  EXPECT_EQ(f.button->mode(), "add");
  f.tap();
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"add", "add"})) << "still one action, no second wiring";
  f.button->setMode("insert");
  f.tap();
  EXPECT_EQ(f.screen.taps.back(), "insert");
  EXPECT_EQ(f.screen.taps.size(), 3u) << "the previous state's action is gone";
  EXPECT_TRUE(f.button->showsTouchWhenHighlighted());
}

TEST(MultiStateButton, ModesCompareByValueNumbersToo) {
  Fixture f;
  // The state is added under an integer and chosen by a double; 2 and 2.0 have to count as one
  // mode.
  f.button->addStateWithMode(2, f.screen.tap("two"), f.insert);
  f.button->setMode(2.0);
  EXPECT_EQ(f.button->mode(), 2);
  f.tap();
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"two"}));
}

TEST(MultiStateButton, AddingTheShownModeAgainAppliesItAtOnce) {
  Fixture f;
  f.button->setMode("add");
  const Image fresh = swatch(0.7);
  // No setMode follows: because "add" is showing, its new image and action must replace the old
  // ones within this call.
  f.button->addStateWithMode("add", f.screen.tap("add again"), fresh);
  EXPECT_TRUE(f.button->imageForState(ControlState::Normal).isSameImage(fresh));
  f.tap();
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"add again"})) << "the replaced action no longer fires";
}

TEST(MultiStateButton, HoldFiresAfterHalfASecondAndTheTapStillFollows) {
  Fixture f;
  f.button->setHoldTarget(ControlAction::make(&f.screen, "hold", [&](Control*, const Event*) { ++f.screen.holds; }));
  f.button->setMode("load");  // the hold is wired when a state is applied
  f.window->injectTouch(TouchPhase::Began, {22, 22});
  // 0.4 seconds is short of the hold; the 0.5 further down is just enough.
  Scheduler::main().advance(0.4);
  f.window->injectTouch(TouchPhase::Ended, {22, 22});
  EXPECT_EQ(f.screen.holds, 0);
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"load"}));
  Scheduler::main().advance(1.0);
  EXPECT_EQ(f.screen.holds, 0) << "the release cancelled the hold";

  f.window->injectTouch(TouchPhase::Began, {22, 22});
  Scheduler::main().advance(0.5);
  EXPECT_EQ(f.screen.holds, 1);
  f.window->injectTouch(TouchPhase::Ended, {22, 22});
  EXPECT_EQ(f.screen.taps, (std::vector<std::string>{"load", "load"}));

  // Dragging out cancels a hold too.
  f.window->injectTouch(TouchPhase::Began, {22, 22});
  f.window->injectTouch(TouchPhase::Moved, {200, 200});
  Scheduler::main().advance(1.0);
  f.window->injectTouch(TouchPhase::Ended, {200, 200});
  EXPECT_EQ(f.screen.holds, 1);
}

TEST(MultiStateButton, SpokenLabelsPerState) {
  Fixture f;
  f.button->setAccessibilityLabel("Play", "load");
  f.button->setAccessibilityLabel("Pause", "add");
  // No state has this mode, and the labels of the others must stay as they are.
  f.button->setAccessibilityLabel("x", "missing");
  f.button->setMode("load");
  EXPECT_EQ(f.button->accessibilityLabel(), "Play");
  f.button->setAccessibilityMode("add");
  EXPECT_EQ(f.button->accessibilityLabel(), "Pause");
  EXPECT_EQ(f.button->mode(), "load") << "speaking a mode does not show it";
  f.button->setMode("insert");  // no label of its own: the last one stays
  EXPECT_EQ(f.button->accessibilityLabel(), "Pause");
}

TEST(MultiStateButton, AScreenThatIsGoneIsNotCalled) {
  Fixture f;
  {
    TargetScreen gone;
    // The action keeps a plain pointer to gone, whose life ends with this block while the button
    // still shows the state. The tap has to notice that the owner is gone, since running the
    // handler would write to a destroyed vector.
    f.button->addStateWithMode("gone", gone.tap("gone"), f.load);
    f.button->setMode("gone");
  }
  f.tap();
  EXPECT_TRUE(f.screen.taps.empty());
}
