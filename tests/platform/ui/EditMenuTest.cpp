// Selecting in a read-only text view and the shared edit menu over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditMenu.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::platform::ui {
namespace {

// Puts a read-only, two-line text view into a key window for each test. The edit menu and its
// items are shared by the whole process, so they are the state that has to be put back between
// tests.
class EditMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scheduler::main().useVirtualClock(true);
    window->makeKeyAndVisible();
    text->setFont(Font::systemFont(15));
    text->setEditable(false);
    text->setText("First line\nSecond line");
    window->addSubview(text);
  }
  void TearDown() override {
    // Custom items would otherwise appear in the next test's menu, and their actions refer to
    // local variables of the test that set them.
    EditMenu::shared().setMenuItems({});
    EditMenu::shared().hide();
    window->close();
  }
  // A point on a line of the text, in window coordinates.
  Point onLine(int line, double x) const { return {x, 100 + 8 + (line + 0.5) * text->font().lineHeight()}; }
  // Finds a button by its place among the buttons of the menu bar. Subviews of other kinds are
  // skipped and not counted, because the counter moves only when the cast succeeds. Returns null
  // when no menu is up or the index is too high.
  Button* menuButton(size_t index) {
    View* bar = EditMenu::shared().menuView();
    if (!bar) return nullptr;
    size_t n = 0;
    for (const auto& v : bar->subviews()) {
      if (auto* b = dynamic_cast<Button*>(v.get()); b && n++ == index) return b;
    }
    return nullptr;
  }

  std::shared_ptr<Window> window = test::makeTestWindow();
  std::shared_ptr<TextView> text = std::make_shared<TextView>(Rect(0, 100, 320, 200));
};

TEST_F(EditMenuTest, ADragSelectsAndTheMenuComesUpAboveTheSelection) {
  int searched = 0;
  auto owner = std::make_shared<View>();
  EditMenu::shared().setMenuItems(
      {{"Search", ControlAction::make(owner.get(), "search", [&](Control*, const Event*) { ++searched; })}});
  // Drags from the left end of the second line to just inside the right edge of the 320-point
  // window, so the whole line is taken.
  test::drag(*window, onLine(1, 8.5), {onLine(1, 60), onLine(1, 319)});
  EXPECT_EQ(text->selectedText(), "Second line");
  ASSERT_TRUE(EditMenu::shared().isMenuVisible());
  EXPECT_EQ(EditMenu::shared().shownFor(), text.get());
  // Copy comes before the custom items, so Search is button 1.
  EXPECT_EQ(EditMenu::shared().visibleTitles(), (std::vector<std::string>{"Copy", "Search"}));
  const Rect bar = EditMenu::shared().menuView()->frame();
  // onLine gives the middle of a line, so half a line height less is its top edge. The next check
  // keeps the bar from floating higher than half a line above the first line.
  EXPECT_LE(bar.maxY(), onLine(1, 0).y - text->font().lineHeight() / 2) << "above the selected line";
  EXPECT_GT(bar.maxY(), onLine(0, 0).y - text->font().lineHeight()) << "close to it";

  ASSERT_NE(menuButton(1), nullptr);
  menuButton(1)->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(searched, 1);
  EXPECT_FALSE(EditMenu::shared().isMenuVisible()) << "a command closes the menu";
}

TEST_F(EditMenuTest, CopyPutsTheSelectionOnThePasteboard) {
  // A known earlier value makes sure that the text found at the end was put there by the Copy
  // command.
  Pasteboard::general().setString("before");
  test::drag(*window, onLine(0, 8.5), {onLine(0, 319)});
  ASSERT_EQ(text->selectedText(), "First line");
  ASSERT_NE(menuButton(0), nullptr);
  menuButton(0)->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(Pasteboard::general().string(), "First line");
}

TEST_F(EditMenuTest, ATapDropsTheSelectionAndLeavingTheWindowHidesTheMenu) {
  test::drag(*window, onLine(0, 8.5), {onLine(1, 319)});
  // The selection runs across the line break and includes it.
  EXPECT_EQ(text->selectedText(), "First line\nSecond line");
  window->injectTap(onLine(0, 40));
  EXPECT_EQ(text->selectedText(), "");
  EXPECT_FALSE(EditMenu::shared().isMenuVisible());

  // The range is a start and a length: four characters from position 6 of "First line".
  text->setSelectedRange({6, 4});
  EXPECT_EQ(text->selectedText(), "line");
  text->showEditMenu();
  ASSERT_TRUE(EditMenu::shared().isMenuVisible());
  // The fixture still owns the text view, so it is leaving the window that closes the menu, not
  // the view's destruction.
  text->removeFromSuperview();
  EXPECT_FALSE(EditMenu::shared().isMenuVisible());
  EXPECT_EQ(EditMenu::shared().menuView(), nullptr);
}

TEST_F(EditMenuTest, AViewThatIsNotSelectableOrEditableSelectsNothing) {
  text->setSelectable(false);
  test::drag(*window, onLine(0, 8.5), {onLine(0, 319)});
  EXPECT_EQ(text->selectedText(), "");
  EXPECT_FALSE(EditMenu::shared().isMenuVisible());
  text->setSelectable(true);
  // Selectable is on again here, so it is being editable that makes the drag start editing instead
  // of bringing up the menu.
  text->setEditable(true);
  test::drag(*window, onLine(0, 8.5), {onLine(0, 319)});
  EXPECT_TRUE(text->isEditing()) << "an editable view edits as before";
  EXPECT_FALSE(EditMenu::shared().isMenuVisible());
}

TEST_F(EditMenuTest, SelectedRangesAreCutToTheText) {
  // The text has 22 characters, 10 and 11 plus the line break, so only 4 remain from position 18
  // and the length of 100 is cut to them. A start beyond the end, as below, selects nothing.
  text->setSelectedRange({18, 100});
  EXPECT_EQ(text->selectedText(), "line");
  text->setSelectedRange({500, 3});
  EXPECT_EQ(text->selectedText(), "");
}

}  // namespace
}  // namespace yarvo::platform::ui
