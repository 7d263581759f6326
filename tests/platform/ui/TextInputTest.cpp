/*
 * Drives text fields and a text view in a test window with injected taps and keys, then checks the
 * text, the editing state and the calls made to the delegate. Most tests build a fixture holding
 * one field wired to a recording delegate, and tap the field first, because keys reach a view only
 * through the window's first responder. The delegate's flags turn single permissions off, so a
 * test can change them midway and try the same step again. Copy, cut and paste go through the
 * general pasteboard, so tests that look at it set its content first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "support/ui/UiTestSupport.h"

using namespace yarvo::platform;
using namespace yarvo::platform::ui;

namespace {

KeyEvent key(KeyEvent::Key k, const std::string& text = {}, bool control = false, bool shift = false) {
  KeyEvent e;
  e.key = k;
  e.text = text;
  e.control = control;
  e.shift = shift;
  return e;
}

// Sends one key event per byte, so it suits ASCII only: a two-byte character would arrive as two
// broken halves. Such text goes through injectText instead.
void type(Window& w, const std::string& text) {
  for (char c : text) w.injectKey(key(KeyEvent::Key::Character, std::string(1, c)));
}

// Logs each call before answering it, so refused requests show up in the log too.
struct Delegate : TextFieldDelegate, Trackable {
  std::vector<std::string> calls;
  bool allowBegin = true;
  bool allowEnd = true;
  bool allowDigitsOnly = false;
  bool textFieldShouldBeginEditing(TextField&) override {
    calls.push_back("should begin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { calls.push_back("did begin"); }
  bool textFieldShouldEndEditing(TextField&) override {
    calls.push_back("should end");
    return allowEnd;
  }
  void textFieldDidEndEditing(TextField&) override { calls.push_back("did end"); }
  bool textFieldShouldChangeCharacters(TextField&, TextRange range, const std::string& replacement) override {
    // Written as location+length and the quoted replacement: "change 1+0 'b'" inserts at 1,
    // "change 1+1 ''" deletes one byte there.
    calls.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                    replacement + "'");
    if (!allowDigitsOnly) return true;
    // A deletion has an empty replacement, so it passes the digit check.
    for (char c : replacement) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  bool textFieldShouldReturn(TextField&) override {
    calls.push_back("return");
    return true;
  }
};

// The field is given the address of this object's own delegate, so a copied fixture would still
// report to the original's.
struct Fixture {
  std::shared_ptr<Window> window = yarvo::test::makeTestWindow();
  std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect(10, 10, 200, 31));
  Delegate delegate;
  Fixture() {
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setDelegate(&delegate);
    window->addSubview(field);
  }
};

}  // namespace

TEST(TextInput, TapBeginsEditingAndKeysEditThroughTheDelegate) {
  Fixture f;
  int changed = 0;
  Trackable t;
  f.field->addTarget(ControlAction::make(&t, "changed", [&](Control*, const Event*) { ++changed; }),
                     ControlEvent::EditingChanged);
  // The field covers 10 to 210 across and 10 to 41 down, so this point lies inside it.
  f.window->injectTap({100, 25});
  ASSERT_TRUE(f.field->isEditing());
  EXPECT_EQ(f.window->firstResponder(), f.field.get());
  type(*f.window, "ab");
  f.window->injectKey(key(KeyEvent::Key::Left));
  type(*f.window, "X");
  f.window->injectKey(key(KeyEvent::Key::Backspace));
  f.window->injectKey(key(KeyEvent::Key::End));
  f.window->injectText("\xC3\xA9");  // é from the input method
  f.window->injectKey(key(KeyEvent::Key::Backspace));
  EXPECT_EQ(f.field->text(), "ab") << "backspace removes a whole character, not a byte";
  // Four insertions and two deletions; moving the caret with Left and End does not count as a
  // change.
  EXPECT_EQ(changed, 6);
  // Ranges count bytes: the accented letter goes in at 2 and is deleted as 2+2, both its bytes at
  // once.
  EXPECT_EQ(f.delegate.calls, (std::vector<std::string>{"should begin", "did begin", "change 0+0 'a'", "change 1+0 'b'",
                                                        "change 1+0 'X'", "change 1+1 ''", "change 2+0 '\xC3\xA9'",
                                                        "change 2+2 ''"}));
}

TEST(TextInput, DelegateVetoesKeepTheTextAndTheEditing) {
  Fixture f;
  f.delegate.allowDigitsOnly = true;
  f.window->injectTap({100, 25});
  // Each key is asked about separately, so only the "a" is lost.
  type(*f.window, "1a2");
  EXPECT_EQ(f.field->text(), "12");
  f.delegate.allowEnd = false;
  EXPECT_FALSE(f.field->resignFirstResponder());
  EXPECT_TRUE(f.field->isEditing());
  f.delegate.allowEnd = true;
  EXPECT_TRUE(f.field->resignFirstResponder());
  EXPECT_FALSE(f.field->isEditing());
  // Editing has ended by now, so the refused tap leaves the window with no first responder.
  f.delegate.allowBegin = false;
  f.window->injectTap({100, 25});
  EXPECT_FALSE(f.field->isEditing());
  type(*f.window, "3");
  EXPECT_EQ(f.field->text(), "12") << "keys go nowhere without a first responder";
}

// The delegate answers true to both Returns, so the added target alone makes the difference.
TEST(TextInput, ReturnEndsEditingOnlyWhenSomeoneListens) {
  Fixture f;
  f.window->injectTap({100, 25});
  f.window->injectKey(key(KeyEvent::Key::Return));
  EXPECT_TRUE(f.field->isEditing());
  Trackable t;
  int exits = 0;
  f.field->addTarget(ControlAction::make(&t, "done", [&](Control*, const Event*) { ++exits; }),
                     ControlEvent::EditingDidEndOnExit);
  f.window->injectKey(key(KeyEvent::Key::Return));
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(f.field->isEditing());
  EXPECT_EQ(f.window->firstResponder(), nullptr);
}

TEST(TextInput, SecureEntryShowsBulletsAndCopiesNothing) {
  Fixture f;
  f.field->setSecureTextEntry(true);
  // A known value beforehand makes an unwanted copy visible.
  Pasteboard::general().setString("before");
  f.window->injectTap({100, 25});
  type(*f.window, "pw");
  f.window->injectKey(key(KeyEvent::Key::Character, "a", true));
  f.window->injectKey(key(KeyEvent::Key::Character, "c", true));
  EXPECT_EQ(Pasteboard::general().string(), "before");
  // Also shows that the control keys did not type their letters over the selection.
  EXPECT_EQ(f.field->text(), "pw");
  // One three-byte UTF-8 bullet for each of the two characters.
  EXPECT_EQ(f.field->accessibilityValue(), "\xE2\x80\xA2\xE2\x80\xA2");
}

TEST(TextInput, SelectAllReplacesAndPasteInsertsOneLine) {
  Fixture f;
  f.field->setText("old text");
  f.window->injectTap({100, 25});
  f.window->injectKey(key(KeyEvent::Key::Character, "a", true));
  type(*f.window, "n");
  EXPECT_EQ(f.field->text(), "n");
  Pasteboard::general().setString("two\nlines");
  f.window->injectKey(key(KeyEvent::Key::Character, "v", true));
  // The paste lands at the caret after "n", and its line break becomes a space.
  EXPECT_EQ(f.field->text(), "ntwo lines");
  f.window->injectKey(key(KeyEvent::Key::Home));
  // Shift extends the selection over "n", which the cut then moves to the pasteboard.
  f.window->injectKey(key(KeyEvent::Key::Right, {}, false, true));
  f.window->injectKey(key(KeyEvent::Key::Character, "x", true));
  EXPECT_EQ(f.field->text(), "two lines");
  EXPECT_EQ(Pasteboard::general().string(), "n");
}

TEST(TextInput, ClearButtonEmptiesTheText) {
  Fixture f;
  f.field->setClearButtonMode(TextFieldViewMode::Always);
  f.field->setText("query");
  ASSERT_TRUE(f.field->isClearButtonShown());
  const Rect c = f.field->clearButtonRect();
  // The button's rectangle is in the field's coordinates; adding the field's origin (10, 10) gives
  // the window point.
  f.window->injectTap({10 + c.midX(), 10 + c.midY()});
  EXPECT_EQ(f.field->text(), "");
  EXPECT_TRUE(f.field->isEditing());
  EXPECT_FALSE(f.field->isClearButtonShown());
}

TEST(TextInput, FirstResponderMovesBetweenFieldsAndLeavesWithTheView) {
  Fixture f;
  auto other = std::make_shared<TextField>(Rect(10, 60, 200, 31));
  f.window->addSubview(other);
  f.window->injectTap({100, 25});
  f.window->injectTap({100, 75});
  EXPECT_FALSE(f.field->isEditing());
  EXPECT_TRUE(other->isEditing());
  // The second field has no delegate, so this last call can only come from the first.
  EXPECT_EQ(f.delegate.calls.back(), "did end");
  other->removeFromSuperview();
  EXPECT_EQ(f.window->firstResponder(), nullptr);
  EXPECT_FALSE(other->isEditing());
}

TEST(TextInput, TextViewWrapsAndMovesBetweenLines) {
  auto window = yarvo::test::makeTestWindow();
  auto view = std::make_shared<TextView>(Rect(0, 0, 120, 200));
  view->setText("alpha beta gamma delta epsilon\nzeta");
  window->addSubview(view);
  const auto lines = view->lineRanges();
  // The line break alone gives two lines, so a third proves that wrapping happened.
  ASSERT_GE(lines.size(), 3u);
  std::string rejoined;
  for (const auto& l : lines) {
    const std::string part = view->text().substr(l.location, l.length);
    EXPECT_LE(view->font().sizeOfText(part).width, 120 - 16) << part;
    rejoined += part + "|";
  }
  EXPECT_NE(rejoined.find("zeta|"), std::string::npos);
  window->injectTap({10, 10});
  ASSERT_TRUE(view->isEditing());
  view->setText(view->text());  // caret to the end: in "zeta"
  window->injectKey(key(KeyEvent::Key::Up));
  const size_t caret = view->editBuffer().caret();
  // Up must land on the line just above "zeta"; its end counts as part of it. The ranges taken
  // earlier still hold because the same text was set again.
  EXPECT_GE(caret, lines[lines.size() - 2].location);
  EXPECT_LE(caret, lines[lines.size() - 2].location + lines[lines.size() - 2].length);
  window->injectKey(key(KeyEvent::Key::Return));
  // With a single line break the first and last positions found would be equal.
  EXPECT_NE(view->text().find('\n', 0), view->text().rfind('\n')) << "Return starts a new line";
}
