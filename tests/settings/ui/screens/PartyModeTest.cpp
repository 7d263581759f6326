// Party mode: the password's move out of the app state, the prompt's
// queries, the items that can be hidden, and the screen's switches,
// password and hidden items with what leaving it stores.
#include <fstream>
#include <sstream>

#include "platform/foundation/AppStateStore.h"
#include "platform/ui/TextView.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "settings/ui/YVOptionsPicker.h"
#include "settings/ui/screens/BVSPartyMode.h"
#include "settings/ui/screens/SettingsPages.h"
#include "settings/ui/screens/SettingsTestSupport.h"
#include "shell/ShellLayouts.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Checks party mode both through the static functions that keep the password, guard an action and
// list the items that can be hidden, and through the live screen. The fixture feeds in a menu
// table and a page for help texts, and open() puts the screen above a root page so that popping it
// really leaves it. Tests and screen share the app state entries "partyModeEnabled" and
// "partyModeIgnoreItems" and the password in the credential store. Callbacks, pickers and
// refreshes finish later, so a test advances the clock before it checks their effect.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A menu table as the menus would hold it.
Value menuTable() {
  // Of these entries just "podcast", "radio_1" and "alarm" can be hidden. "settings" shares the
  // node "home" with "podcast", and "YarvoSettings" shares "settings" with "alarm", so those two
  // must be left out by something other than their node. The others cover an empty, null or absent
  // node and nodes whose entries stay visible.
  return Value{
      {"settings", {{"id", "settings"}, {"text", "Settings"}, {"node", "home"}}},
      {"YarvoSettings", {{"id", "YarvoSettings"}, {"text", "Yarvo Settings"}, {"node", "settings"}}},
      {"podcast", {{"id", "podcast"}, {"text", "Podcasts"}, {"node", "home"}, {"weight", 40}, {"icon", "p.png"}}},
      {"radio_1", {{"id", "radio_1"}, {"text", "Jazz"}, {"homeMenuText", "Jazz Radio"}, {"node", "home"}}},
      {"alarm", {{"id", "alarm"}, {"text", "Alarm"}, {"node", "settings"}, {"homeMenuText", Value()}}},
      {"station", {{"id", "station"}, {"text", "A station"}, {"node", "radios"}}},
      {"service", {{"id", "service"}, {"text", "A service"}, {"node", "music_services"}}},
      {"top", {{"id", "top"}, {"text", "Top"}, {"node", ""}}},
      {"bitrate", {{"id", "bitrate"}, {"text", "Bitrate"}, {"node", "settingsPlayer"}}},
      {"audio", {{"id", "audio"}, {"text", "Audio"}, {"node", "settingsAudio"}}},
      {"search", {{"id", "search"}, {"text", "Search"}, {"node", "myMusicSearch"}}},
      {"display", {{"id", "display"}, {"text", "Display"}, {"node", "squeezeboxDisplaySettings"}}},
      {"mix", {{"id", "mix"}, {"text", "Mix"}, {"node", "randomplay"}}},
      {"orphan", {{"id", "orphan"}, {"text", "No node"}, {"node", Value()}}},
      {"nodeless", {{"id", "nodeless"}, {"text", "Nodeless"}}},
  };
}

// A bare page with a text view, served for the text layout so that tests can see which help page
// was opened.
struct TextPage : ViewController {
  TextPage() { setView(std::make_shared<TextView>()); }
};

// Adds to the settings fixture a menu table, a current server and a root page below the party mode
// screen.
struct PartyMode : test::SettingsScreenTest {
  std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
  std::shared_ptr<BVSPartyMode> screen;
  // The help pages in the order they were made. Holding them here keeps them alive after they are
  // popped.
  std::vector<std::shared_ptr<ViewController>> pages;

  // False: the shell has no menu table (yet).
  bool hasMenuTable = true;

  void SetUp() override {
    // The flag is read when the table is asked for, so a test can clear it halfway through and the
    // next call sees an empty table.
    shellSeams.menuTable = [this] { return hasMenuTable ? menuTable() : Value::object(); };
    test::SettingsScreenTest::SetUp();
    ScreenRegistry::registerLayout(settings::kTextLayout, layouts::ScreenFactory([this] {
                                     pages.push_back(std::make_shared<TextPage>());
                                     return pages.back();
                                   }));
    server = YVServer::initWithURLString("127.0.0.1:9000");
    YVServer::setCurrentServer(server);
  }
  void open() {
    // The root page has to be shown first: with the screen itself at the bottom of the stack, a
    // pop could not leave it and nothing would be stored.
    show(root);
    screen = std::make_shared<BVSPartyMode>(std::string(), Value());
    push(screen);
  }
  // Needs open() to have run, because the cell is used without a null check. The result is null if
  // the tagged view is no text field.
  TextField* passwordField() {
    TableViewCell* cell = cellAt(*screen, BVSPartyMode::kPasswordSection, 0);
    return dynamic_cast<TextField*>(cell->contentView()->viewWithTag(BVSPartyMode::kPasswordFieldTag));
  }
  // Counts the hidden items shown plus the closing "Add Menu" row, so 1 means that no item is
  // shown.
  int itemRows() { return screen->tableView()->numberOfRowsInSection(BVSPartyMode::kItemsSection); }
  std::string itemText(int row) { return cellAt(*screen, BVSPartyMode::kItemsSection, row)->textLabel()->text(); }

  std::shared_ptr<YVServer> server;
};

TEST_F(PartyMode, APasswordLeftInTheAppStateMovesToTheProtectedStoreAndLeavesTheDisk) {
  YVAppState::addAppState("secret", "PartyModePassword", true);
  // The text must be in the file at this point, or its absence further down would prove nothing.
  ASSERT_NE(fileText(platform::AppStateStore::standard().filePath()).find("secret"), std::string::npos);
  // Reading the password is what triggers the move: this one call returns the text, writes it to
  // the credential store and clears the app state entry, as the next three checks show.
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), "secret");
  EXPECT_EQ(platform::CredentialStore::shared().read("partymode", "password"), "secret");
  EXPECT_TRUE(YVAppState::getAppStateForKey("PartyModePassword").is_null());
  EXPECT_EQ(fileText(platform::AppStateStore::standard().filePath()).find("secret"), std::string::npos);

  // It still unlocks the prompt.
  int done = 0;
  platform::Trackable target;
  BVSPartyMode::queryPasswordForTarget(&target, [&] { ++done; }, [] {});
  ASSERT_NE(prompt(), nullptr);
  typeAndReturn(*prompt()->textField(), "secret");
  advance(0);
  // The prompt is answered from the credential store now, since the app state no longer holds the
  // password.
  EXPECT_EQ(done, 1);
  // An empty text left behind is no password; it goes too.
  platform::CredentialStore::shared().remove("partymode", "password");
  YVAppState::addAppState("", "PartyModePassword", true);
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), std::nullopt);
  EXPECT_TRUE(YVAppState::getAppStateForKey("PartyModePassword").is_null());
}

TEST_F(PartyMode, WithoutAPasswordTheActionRunsOnTheNextTurnWhileItsTargetLives) {
  std::vector<std::string> ran;
  // Held by a unique pointer so that the test can destroy the target while an action is still
  // pending.
  auto target = std::make_unique<platform::Trackable>();
  BVSPartyMode::queryPasswordForTarget(target.get(), [&] { ran.push_back("action"); }, [&] { ran.push_back("error"); });
  // Even with no password to ask for, the action must not run inside the call itself; callers can
  // rely on it coming later.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(prompt(), nullptr);
  advance(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"action"}));

  BVSPartyMode::queryPasswordForTarget(target.get(), [&] { ran.push_back("late"); }, {});
  // The target dies between the query and the next turn, so the pending action is dropped: the
  // list stays at one entry and "late" is never added.
  target.reset();
  advance(0);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(PartyMode, AReplacedQueryIsRefusedAndTheNewOneTakesTheAnswer) {
  BVSPartyModeBase::storePassword("guests");
  std::vector<std::string> ran;
  platform::Trackable target;
  BVSPartyMode::queryPasswordForTarget(&target, [&] { ran.push_back("first"); }, [&] { ran.push_back("first refused"); });
  // Kept just to compare with the prompt that follows; it is not used again after the second query
  // replaces it.
  YVAlertPrompt* first = prompt();
  ASSERT_NE(first, nullptr);
  BVSPartyMode::queryPasswordForTarget(&target, [&] { ran.push_back("second"); },
                                       [&] { ran.push_back("second refused"); });
  // The refusal of the first query arrives on the next turn, like an ordinary answer, while the
  // second query is still open and has reported nothing.
  advance(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first refused"}));
  ASSERT_NE(prompt(), nullptr);
  EXPECT_NE(prompt(), first);
  // The cancel button refuses even the right text.
  prompt()->textField()->insertText("guests");
  prompt()->dismissWithClickedButtonIndex(prompt()->cancelButtonIndex(), false);
  advance(0);
  EXPECT_EQ(ran, (std::vector<std::string>{"first refused", "second refused"}));
  EXPECT_FALSE(BVSPartyMode::isPromptShown());
}

TEST_F(PartyMode, EligibleItemsLeaveOutTheSettingsAndTheNodesThatStay) {
  const Value eligible = BVSPartyModeBase::_allMenuItems();
  std::vector<std::string> ids;
  for (const auto& [id, entry] : eligible.items()) ids.push_back(id);
  // The ids come in the order of the menu table.
  EXPECT_EQ(ids, (std::vector<std::string>{"podcast", "radio_1", "alarm"}));
  // Only the fields needed to name and place an item are carried over; the weight and the icon of
  // "podcast" are dropped.
  EXPECT_EQ(eligible["podcast"], (Value{{"text", "Podcasts"}, {"id", "podcast"}, {"node", "home"}}));
  EXPECT_EQ(eligible["radio_1"],
            (Value{{"text", "Jazz"}, {"homeMenuText", "Jazz Radio"}, {"id", "radio_1"}, {"node", "home"}}));
  // The table has this key with a null value, and a null is left out rather than copied.
  EXPECT_FALSE(eligible["alarm"].contains("homeMenuText"));
  // Without a menu table nothing can be hidden.
  hasMenuTable = false;
  EXPECT_TRUE(BVSPartyModeBase::_allMenuItems().empty());
}

TEST_F(PartyMode, TheScreensSwitchesAreStoredAndAnnouncedWithoutAPassword) {
  BVSPartyModeBase::storePassword("guests");
  open();
  EXPECT_EQ(screen->title(), "Party Mode");
  // A password is stored, yet opening the screen directly asks for nothing.
  EXPECT_EQ(prompt(), nullptr);
  TableViewCell* kids = cellAt(*screen, BVSPartyMode::kSwitchSection, 2);
  EXPECT_FALSE(switchIsOn(kids));
  EXPECT_TRUE(switchIsOn(cellAt(*screen, BVSPartyMode::kSwitchSection, 0)));  // its default
  flip(kids, true);
  // The setting is stored as the text "1", while the announcement below carries the number 1.
  EXPECT_EQ(YVAppState::getAppStateForKey("PartyModeKidsMode"), "1");
  EXPECT_EQ(announced->seen,
            (std::vector<test::Announcement>{{BVSPartyModeBase::classIdentity(), "PartyModeKidsMode", 1}}));
  EXPECT_EQ(kids->accessibilityLabel(), "Only Block Certain Menu Items. On");
}

TEST_F(PartyMode, LeavingWithAChangedPasswordStoresItAndSwitchesPartyModeOff) {
  // Party mode starts switched on, so that the change to off on leaving can be observed.
  YVAppState::addAppState(Value(true), "partyModeEnabled", true);
  open();
  TextField* field = passwordField();
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(field->placeholder(), "Password");
  typeAndReturn(*field, "guests");
  EXPECT_FALSE(field->isFirstResponder());
  // The screen keeps the typed text to itself until it is left.
  EXPECT_EQ(screen->password(), "guests");
  // Nothing is stored before the screen is left; a help page over it is
  // no leaving.
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), std::nullopt);
  auto* info = dynamic_cast<SettingsSwitchCell*>(cellAt(*screen, BVSPartyMode::kSwitchSection, 1))->infoButton();
  info->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  settleUi();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->title(), "Block Playlist Management");
  EXPECT_EQ(nav->topViewController(), pages[0].get());
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), std::nullopt);
  // This pop closes the help page and returns to the party mode screen; the next one leaves that
  // screen and stores the password.
  pop();

  pop();
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), "guests");
  EXPECT_EQ(YVAppState::getAppStateForKey("partyModeEnabled"), false);
  // Exactly one announcement, with the value 0: the help page that came and went must not have
  // caused another.
  EXPECT_EQ(announced->valuesOf("partyModeEnabled"), (std::vector<int>{0}));
}

TEST_F(PartyMode, AnEmptyPasswordFieldVisitedChangesNothing) {
  YVAppState::addAppState(Value(true), "partyModeEnabled", true);
  open();
  TextField* field = passwordField();
  // Taking and giving up the focus commits the field. Its text is still empty and no password is
  // stored, so this is no change and party mode must stay on.
  field->becomeFirstResponder();
  field->resignFirstResponder();
  pop();
  EXPECT_EQ(YVAppState::getAppStateForKey("partyModeEnabled"), true);
  EXPECT_TRUE(announced->valuesOf("partyModeEnabled").empty());

  // Emptying a stored password removes it, and party mode goes off.
  BVSPartyModeBase::storePassword("guests");
  // A new screen is made after the password is stored, so that it starts with "guests" as the
  // password to compare with.
  screen = std::make_shared<BVSPartyMode>(std::string(), Value());
  push(screen);
  typeAndReturn(*passwordField(), "");
  pop();
  EXPECT_EQ(BVSPartyModeBase::storedPassword(), std::nullopt);
  EXPECT_EQ(YVAppState::getAppStateForKey("partyModeEnabled"), false);
}

TEST_F(PartyMode, HiddenItemsShowWhileEligibleAndAChangeRefreshesTheScreensLater) {
  // The seed covers three cases: a stale title, an item the menu table does not have, and one that
  // is up to date.
  YVAppState::addAppState(Value{{"radio_1", {{"text", "Old title"}}}, {"gone", {{"text", "Gone"}}},
                                {"podcast", {{"text", "Podcasts"}}}},
                          "partyModeIgnoreItems");
  open();
  EXPECT_EQ(screen->myIgnoredItems(), (std::vector<std::string>{"radio_1", "podcast"}));
  // Two eligible items and the "Add Menu" row; "gone" is stored but gets no row.
  ASSERT_EQ(itemRows(), 3);
  EXPECT_EQ(itemText(0), "Jazz Radio");  // the menus' name now, by its home-menu text
  EXPECT_EQ(itemText(2), "Add Menu");
  // Opening the screen also refreshes the stored entry: the seed had no home-menu text for this
  // item.
  EXPECT_EQ(YVAppState::getAppStateForKey("partyModeIgnoreItems")["radio_1"]["homeMenuText"], "Jazz Radio");

  // Removing one: gone from the store, the item that is not eligible stays.
  screen->commitEditingStyle(*screen->tableView(), TableViewCellEditingStyle::Delete, {BVSPartyMode::kItemsSection, 1});
  EXPECT_EQ(itemRows(), 2);
  // The removal marks the screen as changed, which is what leads to the refresh after it is left.
  EXPECT_TRUE(screen->enforceReload());
  const Value hidden = YVAppState::getAppStateForKey("partyModeIgnoreItems");
  EXPECT_FALSE(hidden.contains("podcast"));
  EXPECT_TRUE(hidden.contains("gone"));

  size_t refreshes = 0;
  platform::Trackable observer;
  platform::NotificationCenter::defaultCenter().addObserver(&observer, YVServerEvents::kCurrentServerChanged, nullptr,
                                                            [&](const platform::Notification&) { ++refreshes; });
  nav->popViewControllerAnimated(false);
  // The two steps bracket the delay: nothing has come at 0.69, and at 0.69 + 0.02 = 0.71 exactly
  // one refresh has.
  advance(0.69);
  EXPECT_EQ(refreshes, 0u);
  advance(0.02);
  EXPECT_EQ(refreshes, 1u);
}

TEST_F(PartyMode, AddMenuOffersTheItemsNotHiddenYet) {
  YVAppState::addAppState(Value{{"podcast", {{"text", "Podcasts"}}}}, "partyModeIgnoreItems");
  open();
  screen->tableView()->selectRowAtIndexPath(std::nullopt, false, TableViewScrollPosition::None);
  // One item is hidden, so it has row 0 and the "Add Menu" row is row 1.
  screen->didSelectRowAtIndexPath(*screen->tableView(), {BVSPartyMode::kItemsSection, 1});
  YVOptionsPicker* picker = screen->picker();
  ASSERT_NE(picker, nullptr);
  // The picker maps ids to titles. The home-menu text wins over the plain text, so "radio_1" is
  // offered as "Jazz Radio", and "podcast" is missing because it is hidden already.
  EXPECT_EQ(picker->dict(), (Value{{"radio_1", "Jazz Radio"}, {"alarm", "Alarm"}}));
  // The choice is made by title, not by id; the screen has to find "alarm" from "Alarm".
  picker->setValue("Alarm");
  picker->doDone();
  advance(1);
  EXPECT_EQ(screen->picker(), nullptr);
  EXPECT_EQ(screen->myIgnoredItems(), (std::vector<std::string>{"podcast", "alarm"}));
  ASSERT_EQ(itemRows(), 3);
  EXPECT_EQ(itemText(1), "Alarm");
  EXPECT_TRUE(YVAppState::getAppStateForKey("partyModeIgnoreItems").contains("alarm"));

  // With every item hidden nothing is offered.
  screen->addMenuItem();
  picker = screen->picker();
  ASSERT_NE(picker, nullptr);
  picker->setValue("Jazz Radio");
  picker->doDone();
  advance(1);
  screen->addMenuItem();
  EXPECT_EQ(screen->picker(), nullptr);
  // All three eligible items and the "Add Menu" row.
  EXPECT_EQ(itemRows(), 4);
}

TEST_F(PartyMode, AnItemHiddenAlreadyAddsNoRow) {
  open();
  // The picker is opened while "radio_1" can still be chosen, so its offer is out of date once the
  // store changes below.
  screen->addMenuItem();
  YVOptionsPicker* picker = screen->picker();
  ASSERT_NE(picker, nullptr);
  // The item got hidden meanwhile (another screen).
  YVAppState::addAppState(Value{{"radio_1", {{"text", "Jazz"}}}}, "partyModeIgnoreItems");
  picker->setValue("Jazz Radio");
  picker->doDone();
  advance(1);
  // The choice is checked against the store when the picker is done, not when it opened. The item
  // is there already, so the screen's own list stays empty, no row is added and no reload is asked
  // for.
  EXPECT_TRUE(screen->myIgnoredItems().empty());
  EXPECT_EQ(itemRows(), 1);
  EXPECT_FALSE(screen->enforceReload());
}

}  // namespace
}  // namespace yarvo
