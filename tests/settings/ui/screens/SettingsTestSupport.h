#pragma once

// The settings screens under test: the virtual clock, the model's hooks,
// the screens and details classes registered afresh, an in-memory secret store, the
// settings as at a first start, a key window, and a record of the
// settings announcements.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/ButtonDialog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/BVSettingsBase.h"
#include "settings/ui/screens/SettingsDetailsClasses.h"
#include "settings/ui/screens/SettingsScreens.h"
#include "settings/ui/screens/SettingsSwitchCell.h"
#include "settings/ui/screens/YVAlertPrompt.h"
#include "shell/ScreenRegistry.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/ScreenStage.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::test {

// One "YarvoBoolSettingChanged" as it was posted.
struct Announcement {
  const void* poster;
  std::string key;
  int value;
  bool operator==(const Announcement&) const = default;
};

struct AnnouncementRecorder : platform::Trackable {
  std::vector<Announcement> seen;
  AnnouncementRecorder() {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kYarvoBoolSettingChanged, nullptr, [this](const platform::Notification& n) {
          seen.push_back({n.object, n.userInfo[kYarvoSettingName].get<std::string>(),
                          n.userInfo[kYarvoSettingValue].get<int>()});
        });
  }
  ~AnnouncementRecorder() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  std::vector<int> valuesOf(const std::string& key) const {
    std::vector<int> out;
    for (const auto& a : seen) {
      if (a.key == key) out.push_back(a.value);
    }
    return out;
  }
};

// Every key the settings screens read or write.
inline const std::vector<std::string>& settingsKeys() {
  static const std::vector<std::string> keys = {
      "preventSleep", "useProximitySensing", "useLandscape", "keepConnection", "enablePlayback", "pauseOnCall",
      "useBigCover", "noSyncControl", "autoNowPlaying", "playNext", "albumsortAlbum", "inhibitPushout",
      "connectLastServer", "useEnglishWiki", "partyModeEnabled", "PartyModeBlockPlayerManagement",
      "PartyModeBlockPlaylistManagement", "PartyModeKidsMode", "partyModeIgnoreItems", "PartyModePassword",
      "bitrateLimitWiFi", "bitrateLimitCell", "additionalServers", "serverconfigs"};
  return keys;
}

struct SettingsScreenTest : ::testing::Test, ScreenStage {
  std::unique_ptr<AnnouncementRecorder> announced;
  // The seams of the application's shell the test's context is made with
  // (a fixture sets them before this SetUp).
  AppModelShell::Seams shellSeams;

  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    ScreenRegistry::clear();
    SettingsDetailsClasses::clear();
    // The model's shell as the application makes it (the server's settings
    // screen comes from the registry through it).
    remakeModelContext(YarvoAppAppDelegate::makeModelShell(shellSeams));
    registerSettingsScreens();
    platform::CredentialStore::useInMemoryStore();
    for (const auto& key : settingsKeys()) YVAppState::removeAppStateForKey(Value(key));
    BVSettingsBase::setDefaults();
    window = makeTestWindow();
    window->makeKeyAndVisible();
    announced = std::make_unique<AnnouncementRecorder>();
  }
  void TearDown() override {
    announced.reset();
    if (window) window->close();
    window.reset();
    nav.reset();
    advance(2);
    platform::Scheduler::main().useVirtualClock(false);
    ScreenRegistry::clear();
  }

  static platform::ui::TableViewCell* cellAt(platform::ui::TableViewController& screen, int section, int row) {
    platform::ui::TableView* table = screen.tableView();
    table->scrollToRowAtIndexPath({section, row}, platform::ui::TableViewScrollPosition::Middle, false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath({section, row});
  }
  // The user flips a row's switch.
  static void flip(platform::ui::TableViewCell* cell, bool on) {
    auto* row = dynamic_cast<SettingsSwitchCell*>(cell);
    ASSERT_NE(row, nullptr);
    row->switchControl()->setOn(on);
    row->switchControl()->sendActionsForControlEvents(platform::ui::ControlEvent::ValueChanged);
  }
  static bool switchIsOn(platform::ui::TableViewCell* cell) {
    auto* row = dynamic_cast<SettingsSwitchCell*>(cell);
    return row && row->switchControl()->isOn();
  }
  // The party-mode prompt on screen, or null.
  static YVAlertPrompt* prompt() { return dynamic_cast<YVAlertPrompt*>(platform::ui::ButtonDialog::topmostVisible()); }
  // Types the text and presses Return in the field, as a user would.
  static void typeAndReturn(platform::ui::TextField& field, const std::string& text) {
    field.becomeFirstResponder();
    field.setText("");
    if (!text.empty()) field.insertText(text);
    platform::ui::KeyEvent returnKey;
    returnKey.key = platform::ui::KeyEvent::Key::Return;
    field.keyDown(returnKey);
  }
};

}  // namespace yarvo::test
