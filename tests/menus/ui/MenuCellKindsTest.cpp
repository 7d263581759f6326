// The kinds of menu row: heights of the variable-height row, the choice a
// selection row shows, and the setting rows (switch, slider, text entry)
// sending their values and keeping them in the item.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuUiTestSupport.h"
#include "menus/ui/SBCellInput.h"
#include "menus/ui/SBCellSelection.h"
#include "menus/ui/SBCellSlider.h"
#include "menus/ui/SBCellSwitch.h"
#include "menus/ui/SBCellVar.h"
#include "nowplaying/NPUIArtworkView.h"
#include "nowplaying/NPUISlider.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "server/YVTimeFormatter.h"
#include "settings/ui/YVTimeInput.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Each test builds a server menu from item values, shows it and takes the cell the table made for
// a row, or makes a cell and draws it directly. It then compares three places: what the cell
// displays, which commands the recording transport received, and what the list's stored item holds
// afterwards. Tests that count commands clear the transport once the menu is shown, so that
// loading does not mix with the control's own traffic. A control is worked by setting its value
// and then sending the event by hand.
struct MenuCellKinds : test::MenuUiFixture {
  // The cast yields null when the table made another kind of cell, so the null checks in the tests
  // also prove that the item's fields chose the expected kind.
  template <class Kind>
  static Kind* cellAt(BVMenu& menu, int r) {
    return dynamic_cast<Kind*>(menu.tableView()->cellForRowAtIndexPath(row(r)));
  }
  // Refers to the item in the list itself, so a value a cell writes back is seen by the next call.
  // The entry is dereferenced unchecked: the row must be loaded, which menuWith sees to by
  // settling the list.
  static const Value& listRow(BVMenu& menu, int r) { return *menu.myList()->entryForRow(r); }
  // Expected heights are measured with the font rather than written as numbers, so the tests hold
  // whatever its metrics are. The limit is the greatest height offered to the text.
  static double measured(const std::string& text, double width, double limit) {
    return Font::systemFont(15).sizeOfText(text, Size(width, limit), LineBreakMode::WordWrap).height;
  }
  // The words of the commands sent that begin with the word.
  std::vector<Value> sentStartingWith(const std::string& word) const {
    std::vector<Value> out;
    for (const Value& words : sentWords()) {
      // The emptiness test must come first, since the first word is read right after it.
      if (!words.empty() && words[0] == word) out.push_back(words);
    }
    return out;
  }
  // Compares whole words: "level:42" is not found in a command that carries "level:42.7".
  static bool holds(const Value& words, const std::string& word) {
    return std::find(words.begin(), words.end(), Value(word)) != words.end();
  }
};

TEST_F(MenuCellKinds, EveryKindIsRegisteredUnderItsIdentifier) {
  for (const char* identifier : {"SBCellBase", "SBCellImage", "AVCellList", "SBSpecialCell", "SBCellVar",
                                 "SBCellDual", "SBCellSelection", "SBCellSwitch", "SBCellSlider", "SBCellInput"}) {
    const MenuCellRegistry::CellClass* kind = MenuCellRegistry::find(identifier);
    ASSERT_NE(kind, nullptr) << identifier;
    // The cell must report the same identifier it was produced for, so a kind registered under
    // another's name fails here.
    EXPECT_EQ(kind->produceCell(identifier)->cellIdentifier(), identifier);
  }
}

TEST_F(MenuCellKinds, TheVariableHeightRowIsAsTallAsItsTextOrItsPicture) {
  const std::string page = std::string(60, 'w') + " and on and on and on and on and on and on and on and on\nand on";
  auto menu = menuWith(Value::array({Value{{"textarea", "Short"}}, Value{{"textarea", page}},
                                     Value{{"text", ""}, {"icon", "/pic.jpg"}, {"showBigArtwork", 1}},
                                     Value{{"text", "Below"}, {"icon", "/pic.jpg"}, {"showBigArtwork", 1}},
                                     Value{{"text", "Plain"}}}));
  show(menu);
  // The rows measure their text 20 points narrower than the table; with the full width the
  // wrapping, and so the heights, could differ.
  const double width = menu->tableView()->bounds().width() - 20;
  TableView& table = *menu->tableView();
  // The text counts for at least 36 points and 10 are added: 36 + 10 = 46.
  EXPECT_EQ(menu->heightForRowAtIndexPath(table, row(0)), 46) << "a text under 36 points high";
  // Makes sure the long text really exceeds the minimum, or the next expectation could not tell a
  // measured height from the fixed one.
  ASSERT_GT(measured(page, width, 1999), 46);
  EXPECT_EQ(menu->heightForRowAtIndexPath(table, row(1)), measured(page, width, 1999) + 10);
  EXPECT_EQ(menu->heightForRowAtIndexPath(table, row(2)), 310) << "a big picture without text";
  // Text under a picture adds its bare height to the 310, without the 10 points a text row gets,
  // and is measured with the lower limit of 1699.
  EXPECT_EQ(menu->heightForRowAtIndexPath(table, row(3)), 310 + measured("Below", width, 1699));

  // A big row drawn again as a plain text row shows no picture.
  auto made = SBCellVar::produceCell();
  SBCellVar* big = made.get();
  big->drawItem(listRow(*menu, 3), menu->myList().get(), *menu);
  EXPECT_FALSE(big->artwork()->isHidden());
  // The text starts below the picture, 300 points down. Line for line, the second draw of the same
  // cell has to undo this, or a plain row would keep an empty gap above its text.
  EXPECT_EQ(big->textView()->frame().y(), 300);
  big->drawItem(listRow(*menu, 4), menu->myList().get(), *menu);
  EXPECT_TRUE(big->artwork()->isHidden());
  EXPECT_FALSE(big->flags().hasBigArtwork);
  EXPECT_EQ(big->textView()->frame().y(), 0);
  EXPECT_EQ(big->textView()->text(), "Plain");
}

TEST_F(MenuCellKinds, TheErrorRowShowsItsWholeTextInTheErrorColour) {
  // Built by hand because menuWith always sends an item_loop, while this page has a count of 0 and
  // only an error. The menu still has to show one row for it.
  auto menu = BVMenu::initWithTitle("Scrobbling", command(), Value(), Value(), SortOrderText);
  const std::string message = "The service could not be reached. Check the name and the password you gave "
                              "in the settings, then try again a little later.";
  loaders.last().page(Value{{"count", 0}, {"networkerror", message}});
  test::settle(*menu->myList());
  show(menu);
  auto* cell = cellAt<SBCellVar>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(), message);
  // Zero lifts the limit on lines, which lets a message of this length wrap instead of being cut.
  EXPECT_EQ(cell->textView()->numberOfLines(), 0);
  EXPECT_EQ(cell->textView()->textColor(), Color::rgb(0.3, 0, 0));
}

TEST_F(MenuCellKinds, ASelectionRowShowsTheChoiceAtItsIndexCountedFromOne) {
  const Value choices = Value::array({"Low", "Middle", "High"});
  const struct {
    Value selected;
    const char* shown;
  } cases[] = {{Value(1), "Low"}, {Value(3), "High"}, {Value("3"), "High"}, {Value(7), "Low"}, {Value(), "Low"}};
  for (const auto& c : cases) {
    Value item = {{"text", "Quality"}, {"choiceStrings", choices}};
    // The null case leaves the key out altogether instead of storing a null under it.
    if (!c.selected.is_null()) item["selectedIndex"] = c.selected;
    auto menu = menuWith(Value::array({item}));
    show(menu);
    auto made = SBCellSelection::produceCell();
    SBCellSelection* cell = made.get();
    cell->drawItem(listRow(*menu, 0), menu->myList().get(), *menu);
    EXPECT_EQ(cell->detailTextLabel()->text(), c.shown) << toJsonText(c.selected);
    EXPECT_EQ(cell->accessibilityLabel(), std::string("Quality. ") + c.shown);
  }
  // An index without choiceStrings gives no value at all, unlike an index out of range, which
  // gives the first choice.
  EXPECT_EQ(SBCellSelection::currentChoice(Value{{"selectedIndex", 2}}), std::nullopt) << "no choices, none shown";
}

TEST_F(MenuCellKinds, ASwitchSendsItsActionOnceAndKeepsTheState) {
  // The switch picks its action by the new state: turning it on runs "on", turning it off runs
  // "off".
  const Value actions = {{"on", {{"cmd", Value::array({"shuffle", "on"})}}},
                         {"off", {{"cmd", Value::array({"shuffle", "off"})}}}};
  auto menu = menuWith(Value::array({Value{{"text", "Shuffle"}, {"checkbox", 0}, {"actions", actions}}}));
  show(menu);
  auto* cell = cellAt<SBCellSwitch>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->theSwitch()->isOn());
  transport->clear();
  cell->theSwitch()->setOn(true);
  // Exactly one command is expected for setting the state and sending the event together, so
  // setting the state must not send one of its own.
  cell->theSwitch()->sendActionsForControlEvents(ControlEvent::ValueChanged);
  const auto sent = sentStartingWith("shuffle");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][1], "on");
  // The new state is written to the list's item as the number 1. The reload below draws from that
  // item, so without the write the switch would fall back to off.
  EXPECT_EQ(listRow(*menu, 0)["checkbox"], 1);
  menu->tableView()->reloadData();
  // The cell is fetched again, because after a reload the table may show the row with another one.
  EXPECT_TRUE(cellAt<SBCellSwitch>(*menu, 0)->theSwitch()->isOn()) << "redrawn, it shows on";
  EXPECT_EQ(cellAt<SBCellSwitch>(*menu, 0)->accessibilityLabel(), "Shuffle. On");
}

TEST_F(MenuCellKinds, ASwitchWhoseActionIsMissingGoesBack) {
  const Value onlyOff = {{"off", {{"cmd", Value::array({"shuffle", "off"})}}}};
  // The state is given as text here, so the last check can tell an untouched "0" from a rewritten
  // number 0.
  auto menu = menuWith(Value::array({Value{{"text", "Shuffle"}, {"checkbox", "0"}, {"actions", onlyOff}}}));
  show(menu);
  auto* cell = cellAt<SBCellSwitch>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  transport->clear();
  cell->theSwitch()->setOn(true);
  cell->theSwitch()->sendActionsForControlEvents(ControlEvent::ValueChanged);
  EXPECT_TRUE(sentStartingWith("shuffle").empty());
  // With no "on" action nothing can be sent, so the switch returns to off rather than show a state
  // the player was never told of.
  EXPECT_FALSE(cell->theSwitch()->isOn());
  EXPECT_EQ(listRow(*menu, 0)["checkbox"], "0") << "the stored state stays as it was";
}

TEST_F(MenuCellKinds, ASliderSendsItsWholeValueUnderItsValueTag) {
  // The valtag parameter names the tag the value is sent under: "level" and 42 become the word
  // "level:42".
  const Value volume = {{"text", "Volume"}, {"slider", 1}, {"min", 0}, {"max", 100}, {"initial", 10},
                        {"actions", {{"do", {{"cmd", Value::array({"mixer", "volume"})},
                                             {"params", {{"valtag", "level"}}}}}}}};
  auto menu = menuWith(Value::array({volume}));
  show(menu);
  auto* cell = cellAt<SBCellSlider>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->sliderFlags().isSlider);
  EXPECT_EQ(cell->slider()->value(), 10);
  EXPECT_EQ(cell->slider()->maximumValue(), 100);
  transport->clear();
  // One value, three results: 42.7 is sent as 42 with its fraction cut off, kept in the item as
  // 42.7, and spoken as 43 after rounding.
  cell->slider()->setValue(42.7);
  cell->slider()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  const auto sent = sentStartingWith("mixer");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(holds(sent[0], "level:42")) << toJsonText(sent[0]);
  // The valtag entry only tells how to build the value's word and must not go out as a parameter
  // itself.
  EXPECT_FALSE(std::any_of(sent[0].begin(), sent[0].end(), [](const Value& w) {
    return w.is_string() && w.get<std::string>().starts_with("valtag");
  }));
  EXPECT_DOUBLE_EQ(listRow(*menu, 0)["initial"].get<double>(), 42.7);
  EXPECT_EQ(cell->accessibilityLabel(), "Volume. 43");
}

TEST_F(MenuCellKinds, ASliderOfTheFirstLoopRowSendsThatRowsAction) {
  // The slider's fields sit in the first row of the item's own item_loop, not in the item. Such a
  // cell sets hasSlider, where a slider item sets isSlider.
  const Value bass = {{"slider", 1}, {"min", -10}, {"max", 10}, {"initial", 3},
                      {"actions", {{"do", {{"cmd", Value::array({"bass"})}, {"params", {{"valtag", "v"}}}}}}}};
  auto menu = menuWith(Value::array({Value{{"text", "Bass"}, {"item_loop", Value::array({bass})}}}));
  show(menu);
  auto* cell = cellAt<SBCellSlider>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->sliderFlags().hasSlider);
  EXPECT_EQ(cell->slider()->minimumValue(), -10);
  EXPECT_EQ(cell->slider()->value(), 3);
  transport->clear();
  cell->slider()->setValue(-4.5);
  cell->slider()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  const auto sent = sentStartingWith("bass");
  ASSERT_EQ(sent.size(), 1u);
  // The fraction is cut towards zero: -4.5 gives -4, where rounding down would give -5.
  EXPECT_TRUE(holds(sent[0], "v:-4")) << toJsonText(sent[0]);
  // The value goes back into the inner row it was read from, so a redraw finds it there.
  EXPECT_DOUBLE_EQ(listRow(*menu, 0)["item_loop"][0]["initial"].get<double>(), -4.5);
}

TEST_F(MenuCellKinds, ASliderWithoutValueTagSendsNothing) {
  // The action has a command and parameters but no valtag. Without a tag the value has no name to
  // travel under, so the command is not sent at all.
  const Value row = {{"text", "Volume"}, {"slider", 1}, {"max", 100},
                     {"actions", {{"do", {{"cmd", Value::array({"mixer", "volume"})}, {"params", {{"x", 1}}}}}}}};
  auto menu = menuWith(Value::array({row}));
  show(menu);
  auto* cell = cellAt<SBCellSlider>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  transport->clear();
  cell->slider()->setValue(50);
  cell->slider()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(sentStartingWith("mixer").empty());
}

TEST_F(MenuCellKinds, ATimeEntryShowsAndKeepsSecondsAfterMidnight) {
  auto menu = menuWith(Value::array({Value{{"text", "Alarm"}, {"input", {{"_inputStyle", "time"}, {"initialText", "3600"}}}}}));
  show(menu);
  auto* cell = cellAt<SBCellInput>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  // 3600 seconds are one hour after midnight. Both sides go through the formatter, so the test
  // does not depend on how a time is written.
  EXPECT_EQ(cell->textField()->text(), YVTimeFormatter::stringFromSeconds(3600));
  EXPECT_TRUE(cell->textField()->isTimePicker());
  EXPECT_EQ(cell->textField()->placeholder(), YVTimeFormatter::stringFromSeconds(0));
  cell->textField()->setText(YVTimeFormatter::stringFromSeconds(7200));
  cell->processEntry(*cell->textField());
  // The entry is turned back from the displayed time into seconds and stored as the number 7200,
  // although the initial value was text.
  EXPECT_EQ(listRow(*menu, 0)["input"]["initialText"], 7200);
}

TEST_F(MenuCellKinds, KeyboardsAndSecureEntryFollowTheInput) {
  // The keyboard comes from _kbType, the address placeholder from inputStyle. A password keeps the
  // default keyboard and differs by its secure entry alone.
  auto menu = menuWith(Value::array({Value{{"text", "Password"}, {"input", {{"_kbType", "password"}}}},
                                     Value{{"text", "Mail"}, {"input", {{"_kbType", "email"}}}},
                                     Value{{"text", "Address"}, {"input", {{"inputStyle", "ip"}}}}}));
  show(menu);
  auto* password = cellAt<SBCellInput>(*menu, 0);
  auto* mail = cellAt<SBCellInput>(*menu, 1);
  auto* address = cellAt<SBCellInput>(*menu, 2);
  ASSERT_TRUE(password && mail && address);
  EXPECT_TRUE(password->textField()->isSecureTextEntry());
  EXPECT_EQ(password->textField()->keyboardType(), KeyboardType::Default);
  EXPECT_FALSE(mail->textField()->isSecureTextEntry());
  EXPECT_EQ(mail->textField()->keyboardType(), KeyboardType::EmailAddress);
  EXPECT_EQ(address->textField()->placeholder(), "00.00.00.00");

  // The labels are asked for after typing, so they must reflect the fields' present text and not
  // the text of the last draw.
  password->textField()->setText("s3cret-typed");
  mail->textField()->setText("me@example.invalid");
  EXPECT_EQ(password->accessibilityLabel(), "Password. ...") << "what is typed in secret is never read out";
  EXPECT_EQ(mail->accessibilityLabel(), "Mail. me@example.invalid");
}

TEST_F(MenuCellKinds, AnEntryIsKeptInTheItemsInput) {
  auto menu = menuWith(Value::array({Value{{"text", "Name"}, {"input", {{"initialText", "old"}}}}}));
  show(menu);
  auto* cell = cellAt<SBCellInput>(*menu, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textField()->text(), "old");
  // Changing the field alone is not expected to store anything; processEntry is the step that
  // carries the text into the item.
  cell->textField()->setText("new");
  cell->processEntry(*cell->textField());
  EXPECT_EQ(listRow(*menu, 0)["input"]["initialText"], "new");
}

}  // namespace
}  // namespace yarvo
