// The search bar: typed text, the clear button and Search reach its
// delegate; the bar edits through its field as first responder; the
// delegate is held weakly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SearchBar.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

// Trackable goes with the weak delegate: the bar gets a plain pointer, yet must be able to see
// that the listener is gone.
struct Listener : SearchBarDelegate, Trackable {
  std::vector<std::string> texts;
  int searches = 0;
  void searchBarTextDidChange(SearchBar&, const std::string& text) override { texts.push_back(text); }
  void searchBarSearchButtonClicked(SearchBar&) override { ++searches; }
};

KeyEvent key(KeyEvent::Key k, const std::string& text = {}) {
  KeyEvent e;
  e.key = k;
  e.text = text;
  return e;
}

// Members are destroyed in reverse order, so the listener goes before the bar and window, and the
// bar briefly outlives its delegate in teardown.
struct BarFixture : testing::Test {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  // The bar spans y 20 to 64, so its middle line is y 42, where the fixed taps in these tests
  // land.
  std::shared_ptr<SearchBar> bar = std::make_shared<SearchBar>(Rect(0, 20, 320, 44));
  Listener listener;
  void SetUp() override {
    bar->setPlaceholder("Search");
    bar->setDelegate(&listener);
    window->addSubview(bar);
    // Taps go to fixed points, so the frames have to be settled before a test starts.
    window->layoutIfNeeded();
  }
};

}  // namespace

TEST_F(BarFixture, TypingTellsEachTextAndReturnIsTheSearchKey) {
  EXPECT_EQ(bar->placeholder(), "Search");
  EXPECT_EQ(bar->textField()->returnKeyType(), ReturnKeyType::Search);
  // A tap in the middle of the bar (160 = 320 / 2, 42 = 20 + 44 / 2) starts editing without a call
  // to becomeFirstResponder.
  window->injectTap({160, 42});
  ASSERT_TRUE(bar->isEditing());
  window->injectKey(key(KeyEvent::Key::Character, "b"));
  window->injectKey(key(KeyEvent::Key::Character, "e"));
  window->injectKey(key(KeyEvent::Key::Backspace));
  // Each entry is the whole text after the key, not the key itself: "e" is told as "be", and the
  // backspace as "b".
  EXPECT_EQ(listener.texts, (std::vector<std::string>{"b", "be", "b"}));
  EXPECT_EQ(bar->text(), "b");
  window->injectKey(key(KeyEvent::Key::Return));
  EXPECT_EQ(listener.searches, 1);
  // Text set from code is not a change the delegate hears of.
  bar->setText("blue");
  EXPECT_EQ(listener.texts.size(), 3u);
}

TEST_F(BarFixture, TheClearButtonEmptiesTheTextAndTellsIt) {
  ASSERT_TRUE(bar->becomeFirstResponder());
  bar->setText("blue");
  TextField* field = bar->textField();
  ASSERT_TRUE(field->isClearButtonShown());
  const Rect c = field->clearButtonRect();
  // A null target view gives window coordinates, which injectTap takes.
  const Point at = field->convertPointToView({c.midX(), c.midY()}, nullptr);
  window->injectTap(at);
  EXPECT_EQ(bar->text(), "");
  // The setText above left no entry, so the single empty string comes from the tap alone.
  EXPECT_EQ(listener.texts, (std::vector<std::string>{""}));
  EXPECT_TRUE(bar->isEditing());
}

TEST_F(BarFixture, TheBarIsFirstResponderThroughItsFieldAndForgetsAGoneDelegate) {
  EXPECT_TRUE(bar->canBecomeFirstResponder());
  ASSERT_TRUE(bar->becomeFirstResponder());
  // The window knows the field, not the bar, as first responder; the bar's own responder calls
  // pass through to it.
  EXPECT_EQ(window->firstResponder(), bar->textField());
  EXPECT_TRUE(bar->isEditing());
  EXPECT_TRUE(bar->resignFirstResponder());
  EXPECT_FALSE(bar->isEditing());
  bar->setTintColor(Color::rgb255(23, 59, 102));
  EXPECT_EQ(bar->tintColor(), Color::rgb255(23, 59, 102));
  bar->setAutocorrection(false);
  EXPECT_FALSE(bar->textField()->autocorrection());
  bar->setKeyboardAppearance(KeyboardAppearance::Alert);
  EXPECT_EQ(bar->keyboardAppearance(), KeyboardAppearance::Alert);
  {
    // This listener takes the place of the fixture's and dies at the closing brace with no
    // setDelegate(nullptr), so the bar itself must notice.
    auto gone = std::make_unique<Listener>();
    bar->setDelegate(gone.get());
  }
  EXPECT_EQ(bar->delegate(), nullptr);
  ASSERT_TRUE(bar->becomeFirstResponder());
  window->injectKey(key(KeyEvent::Key::Character, "x"));  // no one to tell: no crash
  EXPECT_EQ(bar->text(), "x");
}

namespace {
// One list takes the calls of every kind, so their order is checked along with their number.
struct EditListener : SearchBarDelegate, Trackable {
  std::vector<std::string> calls;
  void searchBarTextDidBeginEditing(SearchBar&) override { calls.push_back("begin"); }
  void searchBarTextDidEndEditing(SearchBar&) override { calls.push_back("end"); }
  void searchBarCancelButtonClicked(SearchBar&) override { calls.push_back("cancel"); }
  void searchBarBookmarkButtonClicked(SearchBar&) override { calls.push_back("bookmark"); }
};
}  // namespace

TEST_F(BarFixture, EditingBeginsAndEndsAndTheCancelAndBookmarkButtonsReachTheDelegate) {
  EditListener edits;
  bar->setDelegate(&edits);
  bar->setShowsBookmarkButton(true);
  bar->setShowsCancelButton(true);
  // The buttons came after the fixture's layout, so a second pass must place them before frames
  // are compared.
  window->layoutIfNeeded();
  ASSERT_NE(bar->cancelButton(), nullptr);
  ASSERT_NE(bar->bookmarkButton(), nullptr);
  // The field makes room for both.
  EXPECT_LE(bar->textField()->frame().maxX(), bar->bookmarkButton()->frame().x());
  // From left to right: field, bookmark, cancel, with no overlap.
  EXPECT_LE(bar->bookmarkButton()->frame().maxX(), bar->cancelButton()->frame().x());
  // The field is narrower now, so the tap lands near its left end, away from both buttons.
  window->injectTap({60, 42});
  EXPECT_TRUE(bar->isEditing());
  const Rect mark = bar->bookmarkButton()->convertRectToView(bar->bookmarkButton()->bounds(), nullptr);
  window->injectTap(mark.center());
  const Rect cancel = bar->cancelButton()->convertRectToView(bar->cancelButton()->bounds(), nullptr);
  window->injectTap(cancel.center());
  bar->resignFirstResponder();
  // "end" comes after both button calls, so the bookmark tap did not end the editing.
  EXPECT_EQ(edits.calls, (std::vector<std::string>{"begin", "bookmark", "cancel", "end"}));
  // The button is gone at once, with no layout pass between.
  bar->setShowsCancelButton(false);
  EXPECT_EQ(bar->cancelButton(), nullptr);
}
