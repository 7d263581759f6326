// The settings screen: its rows on each device, plain switches, the rows
// handed to a details class (party mode behind its password, the built-in
// player), a details class nobody registered, and Flush Cache.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/AppStateStore.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ProximitySensor.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "settings/ui/screens/BVSPartyMode.h"
#include "settings/ui/screens/BVSPlaybackSettings.h"
#include "settings/ui/screens/BVSettings.h"
#include "settings/ui/screens/SettingsTestSupport.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::Announcement;

// The keys come in row order, so a position in this list is also the row number in the general
// section.
std::vector<std::string> keysOf(const BVSettings& screen) {
  std::vector<std::string> keys;
  for (const auto& row : screen.general()) keys.push_back(row.key);
  return keys;
}

// A key that is missing gives the number of keys, one past the last row, and not -1. The tablet
// test uses this to show that a row is absent.
int rowOf(const BVSettings& screen, const std::string& key) {
  const auto keys = keysOf(screen);
  return static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

// Rows are addressed by key because their numbers differ between devices. open() is left to the
// tests, since some change the stored password or the registered details classes first.
struct SettingsScreen : test::SettingsScreenTest {
  std::shared_ptr<BVSettings> screen;
  void open() {
    screen = BVSettings::initWithRootTitle("Yarvo Settings", Value());
    show(screen);
  }
  TableViewCell* row(const std::string& key) {
    return cellAt(*screen, BVSettings::kGeneralSection, rowOf(*screen, key));
  }
};

TEST_F(SettingsScreen, APhoneHasEveryRowButProximitySensing) {
  ASSERT_TRUE(Device::isPhone());
  open();
  EXPECT_EQ(keysOf(*screen),
            (std::vector<std::string>{"preventSleep", "useLandscape", "keepConnection", "enablePlayback",
                                      "pauseOnCall", "useBigCover", "noSyncControl", "autoNowPlaying", "playNext",
                                      "albumsortAlbum", "inhibitPushout", "connectLastServer", "useEnglishWiki",
                                      "partyModeEnabled"}));
  // The table must show as many rows as the model has keys, 14 on a phone.
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(BVSettings::kGeneralSection), 14);
  // The probe for the sensor leaves monitoring off.
  EXPECT_FALSE(ProximitySensor::isMonitoringEnabled());
  EXPECT_EQ(screen->title(), "Yarvo Settings");
  EXPECT_EQ(BVSettings::initWithRootTitle("", Value())->title(), "Settings");
}

TEST(SettingsScreenOnATablet, HasNeitherPauseOnCallNorProximitySensing) {
  // The device kind is decided once in a process: the tablet is asked for
  // in a process of its own, the test program started anew for this test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child process and reports through its exit code, 0 if both the device
  // and the rows are right. A tablet has 13 rows, the phone's 14 without pauseOnCall, so 13 from
  // rowOf means "not there". The child leaves through _Exit, which skips destructors and exit
  // handlers, so it removes its home directory itself first.
  EXPECT_EXIT(
      {
        setenv("YARVO_DEVICE", "tablet", 1);
        // The process of its own has no test's model context yet.
        if (!ModelContext::current()) test::remakeModelContext(std::make_shared<test::FakeModelShell>());
        const auto screen = BVSettings::initWithRootTitle("", Value());
        const auto keys = keysOf(*screen);
        const bool tablet = Device::isPad();
        const bool rows = keys.size() == 13 && rowOf(*screen, "pauseOnCall") == 13 &&
                          rowOf(*screen, "useProximitySensing") == 13 && keys.back() == "partyModeEnabled";
        if (!tablet) std::fputs("not a tablet\n", stderr);
        if (!rows) std::fputs("not the tablet's rows\n", stderr);
        std::error_code ec;
        if (const char* home = std::getenv("YARVO_HOME")) std::filesystem::remove_all(home, ec);
        std::_Exit(tablet && rows ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SettingsScreen, APlainSwitchIsStoredAtOnceAndAnnouncedByTheScreen) {
  open();
  // useBigCover goes on and then off again, so both directions are seen on the same row. The
  // spoken label has to follow the switch each time.
  struct Case {
    const char* key;
    bool on;
    const char* stored;
    const char* spoken;
  } cases[] = {{"useBigCover", true, "1", "Big Cover Art. On"},
               {"useBigCover", false, "0", "Big Cover Art. Off"},
               {"useLandscape", false, "0", "Support Landscape. Off"},
               {"inhibitPushout", true, "1", "Inhibit Pushout. On"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.on ? " on" : " off"));
    // The record of announcements grows over the whole test, so it is emptied before each flip to
    // compare the list exactly.
    announced->seen.clear();
    TableViewCell* cell = row(c.key);
    flip(cell, c.on);
    // Plain rows store the strings "1" and "0", not booleans.
    EXPECT_EQ(YVAppState::getAppStateForKey(c.key), c.stored);
    // Announced before doSwitch returns, with the screen as poster.
    EXPECT_EQ(announced->seen, (std::vector<Announcement>{{screen.get(), c.key, c.on ? 1 : 0}}));
    EXPECT_EQ(cell->accessibilityLabel(), c.spoken);
  }
  // Written to disk at once: a fresh read of the file has it.
  platform::AppStateStore::standard().reloadFromDisk();
  EXPECT_EQ(platform::AppStateStore::standard().stored("inhibitPushout"), Value("1"));
}

TEST_F(SettingsScreen, PreventSleepKeepsTheScreenSaverAwayWhileOn) {
  open();
  Application* app = Application::shared();
  ASSERT_NE(app, nullptr);
  // The switch has two effects to keep in step: the idle timer is disabled at once, and "1" is
  // stored.
  flip(row("preventSleep"), true);
  EXPECT_TRUE(app->isIdleTimerDisabled());
  EXPECT_EQ(YVAppState::getAppStateForKey("preventSleep"), "1");
  flip(row("preventSleep"), false);
  EXPECT_FALSE(app->isIdleTimerDisabled());
  EXPECT_EQ(YVAppState::getAppStateForKey("preventSleep"), "0");
}

// What the Party Mode row ends in, by the password stored and the user's
// answer to the prompt.
TEST_F(SettingsScreen, ThePartyModeRowAsksThePasswordWhereOneIsSet) {
  // Two null pointers have different meanings: no password means that no prompt is expected, and
  // no typed text means that the prompt is cancelled. "guest" is a prefix of "guests", so a match
  // on part of the password would be caught.
  struct Case {
    const char* name;
    const char* password;  // stored; null for none
    const char* typed;     // null: Cancel
    bool expectOn;
  } cases[] = {
      {"no password", nullptr, nullptr, true},
      {"the right one", "guests", "guests", true},
      {"a wrong one", "guests", "guest", false},
      {"the right one, cancelled", "guests", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves party mode on. Without this removal the next cases would start with a
    // stored value, and the null check after the flip would fail.
    YVAppState::removeAppStateForKey(Value("partyModeEnabled"), true);
    BVSPartyModeBase::storePassword(c.password ? c.password : "");
    open();
    // Emptied after the screen is open, so that the values counted below come from the flip and
    // its answer.
    announced->seen.clear();
    TableViewCell* cell = row("partyModeEnabled");
    flip(cell, true);
    // Nothing changes before the answer.
    EXPECT_TRUE(YVAppState::getAppStateForKey("partyModeEnabled").is_null());
    if (c.password) {
      YVAlertPrompt* alert = prompt();
      ASSERT_NE(alert, nullptr);
      EXPECT_TRUE(BVSPartyMode::isPromptShown());
      EXPECT_EQ(alert->title(), "Password Protection");
      EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), YVAppState::globalDictString("CANCEL", "Cancel"));
      if (c.typed) {
        // Return in the text field answers the prompt with the typed text, right or wrong. No
        // button is pressed.
        typeAndReturn(*alert->textField(), c.typed);
      } else {
        alert->textField()->insertText(c.password);  // the right text, but Cancel
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
      }
      EXPECT_FALSE(BVSPartyMode::isPromptShown());
    }
    // The outcome is checked after queued work has run, because it is not complete the moment the
    // prompt closes.
    advance(0);
    if (c.expectOn) {
      EXPECT_EQ(YVAppState::getAppStateForKey("partyModeEnabled"), true);
      // Announced before it is stored, then after the settings went back
      // to their root.
      EXPECT_EQ(announced->valuesOf("partyModeEnabled"), (std::vector<int>{1, 1}));
    } else {
      EXPECT_TRUE(YVAppState::getAppStateForKey("partyModeEnabled").is_null());
      EXPECT_TRUE(announced->valuesOf("partyModeEnabled").empty());
      // A refused or cancelled prompt must also put the switch back. It was flipped on before the
      // question was asked and would otherwise show a state that is not stored.
      EXPECT_FALSE(switchIsOn(cell));
    }
    // Timed work left from this case gets a second to finish before the next case opens a screen
    // of its own.
    advance(1);
  }
}

TEST_F(SettingsScreen, TheEnablePlaybackRowIsTheBuiltInPlayersAndOpensItsSettings) {
  open();
  TableViewCell* cell = row("enablePlayback");
  EXPECT_EQ(cell->editingAccessoryType(), TableViewCellAccessoryType::DetailDisclosureButton);
  flip(cell, false);
  // The row goes through the player's own setting code, which explains the boolean and the two
  // announcements below; a plain switch would store "0" and announce once.
  EXPECT_EQ(YVAppState::getAppStateForKey("enablePlayback"), false);  // a boolean, not "0"
  EXPECT_EQ(announced->valuesOf("enablePlayback"), (std::vector<int>{0, 0}));
  // The tap on the disclosure button is delivered by a direct call, and settleUi() runs before the
  // top controller is looked at.
  screen->accessoryButtonTappedForRowWithIndexPath(*screen->tableView(),
                                                   {BVSettings::kGeneralSection, rowOf(*screen, "enablePlayback")});
  settleUi();
  EXPECT_NE(dynamic_cast<BVSPlaybackSettings*>(nav->topViewController()), nullptr);
}

TEST_F(SettingsScreen, APartyModeDetailOpensOnlyAfterThePassword) {
  BVSPartyModeBase::storePassword("guests");
  open();
  const IndexPath party{BVSettings::kGeneralSection, rowOf(*screen, "partyModeEnabled")};
  screen->accessoryButtonTappedForRowWithIndexPath(*screen->tableView(), party);
  ASSERT_NE(prompt(), nullptr);
  prompt()->dismissWithClickedButtonIndex(prompt()->cancelButtonIndex(), false);
  settleUi();
  // Cancelling leaves the settings screen on top, so the details were not pushed.
  EXPECT_EQ(nav->topViewController(), screen.get());

  // The second tap has to ask again, and this time the right password opens the details.
  screen->accessoryButtonTappedForRowWithIndexPath(*screen->tableView(), party);
  typeAndReturn(*prompt()->textField(), "guests");
  settleUi();
  EXPECT_NE(dynamic_cast<BVSPartyMode*>(nav->topViewController()), nullptr);
  // No menu item opens it by class name.
  EXPECT_FALSE(ScreenRegistry::hasScreen("BVSPartyMode"));
}

TEST_F(SettingsScreen, ADetailsClassNobodyRegisteredMakesAPlainRow) {
  // The registry is emptied and party mode alone is put back. This must happen before open(), so
  // the screen is built without a details class for enablePlayback.
  SettingsDetailsClasses::clear();
  BVSPartyMode::registerDetailsClass();
  open();
  TableViewCell* cell = row("enablePlayback");
  flip(cell, false);
  // Without its details class the same row behaves as a plain switch: the string "0" instead of
  // false, and one announcement, posted by the screen, instead of two.
  EXPECT_EQ(YVAppState::getAppStateForKey("enablePlayback"), "0");
  EXPECT_EQ(announced->seen, (std::vector<Announcement>{{screen.get(), "enablePlayback", 0}}));
  screen->accessoryButtonTappedForRowWithIndexPath(*screen->tableView(),
                                                   {BVSettings::kGeneralSection, rowOf(*screen, "enablePlayback")});
  settleUi();
  // With no class to build a screen from, the accessory tap must leave the navigation where it
  // was.
  EXPECT_EQ(nav->topViewController(), screen.get());
}

TEST_F(SettingsScreen, FlushCacheAsksFirstThenInvalidatesTheCurrentServersCaches) {
  auto server = YVServer::initWithURLString("127.0.0.1:9000");
  YVServer::setCurrentServer(server);
  // The cache state starts at 0, so the value found at the end must come from the flush.
  server->setCacheInfo(0);
  open();
  size_t invalid = 0;
  platform::Trackable observer;
  platform::NotificationCenter::defaultCenter().addObserver(&observer, YVServerEvents::kServerInvalidCache, nullptr,
                                                            [&](const platform::Notification&) { ++invalid; });
  screen->askFlush();
  auto* sheet = dynamic_cast<ActionSheet*>(ButtonDialog::topmostVisible());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->title(), "Do you want to flush the cache?");
  sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
  // Asking and then cancelling must not invalidate anything.
  EXPECT_EQ(invalid, 0u);

  screen->askFlush();
  // The first sheet was dismissed, so the pointer is looked up again for the one the second
  // askFlush() shows.
  sheet = dynamic_cast<ActionSheet*>(ButtonDialog::topmostVisible());
  ASSERT_NE(sheet, nullptr);
  // The confirming button is the destructive "OK", the first.
  ASSERT_EQ(sheet->destructiveButtonIndex(), 0);
  // The screen is told of the click directly and the sheet is dismissed afterwards. The count of
  // exactly 1 shows that the two steps together flush once, not twice.
  screen->actionSheetClickedButtonAtIndex(*sheet, 0);
  sheet->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(invalid, 1u);
  EXPECT_EQ(server->cacheInfo(), YVServer::kAllCachesInvalid);
}

}  // namespace
}  // namespace yarvo
