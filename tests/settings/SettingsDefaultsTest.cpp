/*
 * Checks which setting values are announced and kept at start-up, how the party mode queries read
 * the store, and that a playback change is announced before it is saved. The stored state outlives
 * a single test, so tests set or remove the keys they depend on. A Recorder listens for the change
 * notification and keeps the announced values in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/YarvoAppAppDelegate.h"
#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/BVSPlaybackSettingsBase.h"
#include "settings/BVSettingsBase.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

// Collects announcements from its construction on, so it must exist before the call under test.
// Values are read as int: a switch gives 0 or 1, bitrateLimitCell its 128.
struct Recorder : platform::Trackable {
  std::vector<std::pair<std::string, int>> seen;
  Recorder() {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kYarvoBoolSettingChanged, nullptr, [this](const platform::Notification& n) {
          seen.emplace_back(n.userInfo[kYarvoSettingName].get<std::string>(),
                            n.userInfo[kYarvoSettingValue].get<int>());
        });
  }
  // The callback captures this, so it must be gone before the object is.
  ~Recorder() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  // Keeps order and repeats; a key that was not announced gives an empty list.
  std::vector<int> valuesOf(const std::string& key) const {
    std::vector<int> out;
    for (const auto& [k, v] : seen) {
      if (k == key) out.push_back(v);
    }
    return out;
  }
};

TEST(SettingsStartUp, StoredValueThenDefaultAnnouncedStoreKeepsStored) {
  YarvoAppAppDelegate::addAppState("0", "useLandscape");
  YarvoAppAppDelegate::addAppState("1", "preventSleep");
  YarvoAppAppDelegate::addAppState(Value::array(), "keepConnection");  // no integer value: not announced
  Recorder rec;
  test::remakeModelContext(YarvoAppAppDelegate::makeModelShell());
  YarvoAppAppDelegate::reloadAppData();

  // The stored "0" is announced first, then the default 1. preventSleep has no default, so its
  // stored 1 comes alone.
  EXPECT_EQ(rec.valuesOf("useLandscape"), (std::vector<int>{0, 1}));
  EXPECT_EQ(rec.valuesOf("preventSleep"), (std::vector<int>{1}));
  EXPECT_TRUE(rec.valuesOf("keepConnection").empty());
  EXPECT_EQ(rec.valuesOf("enablePlayback"), (std::vector<int>{1}));
  EXPECT_EQ(rec.valuesOf("PartyModeBlockPlayerManagement"), (std::vector<int>{1}));
  EXPECT_EQ(rec.valuesOf("bitrateLimitWiFi"), (std::vector<int>{0}));
  EXPECT_EQ(rec.valuesOf("bitrateLimitCell"), (std::vector<int>{128}));

  // The default announced last does not replace what was stored: the text "0" stays. Keys without
  // a stored value read their default, or null if there is none.
  EXPECT_EQ(YarvoAppAppDelegate::getAppStateForKey("useLandscape"), "0");
  EXPECT_EQ(YarvoAppAppDelegate::getAppStateForKey("autoNowPlaying"), true);
  EXPECT_EQ(YarvoAppAppDelegate::getAppStateForKey("bitrateLimitCell"), 128);
  EXPECT_TRUE(YarvoAppAppDelegate::getAppStateForKey("noSyncControl").is_null());
}

TEST(SettingsStartUp, GeneralTableOrderAndDefaults) {
  const auto& table = BVSettingsBase::generalTable();
  ASSERT_EQ(table.size(), 15u);
  EXPECT_EQ(table.front().key, "preventSleep");
  EXPECT_EQ(table.back().key, "partyModeEnabled");
  EXPECT_TRUE(table.back().usePassword);
  std::vector<std::string> withDefault;
  for (const auto& row : table) {
    // Null stands for a setting without a default; the others are collected in table order.
    if (!row.defaultValue.is_null()) withDefault.push_back(row.key);
  }
  EXPECT_EQ(withDefault, (std::vector<std::string>{"useLandscape", "enablePlayback", "autoNowPlaying", "playNext"}));
  YarvoAppAppDelegate::addGlobalDict(Value{{"ENABLE_AUDIO", "Wiedergabe aktivieren"}});
  // Fills the texts of the table that the reference above already points to. The dictionary must
  // be loaded first, or there is no text to take over.
  BVSettingsBase::setDefaultTexts();
  EXPECT_EQ(table[4].text, "Wiedergabe aktivieren");
}

TEST(PartyMode, QueriesFollowTheStore) {
  BVSettingsBase::setDefaults();
  // A null Value means that the key is removed for the case, so that its default applies.
  struct Case {
    Value enabled, kids, blockPlaylist, blockPlayers;
    bool play, playlist, players;
  } cases[] = {
      {Value(), Value(), Value(), Value(), false, false, false},
      {true, Value(), Value(), Value(), true, false, true},  // player management blocked by default
      {true, "1", "1", "0", false, true, false},
      {Value(1), "0", "1", "1", true, true, true},
      {"1", Value(), Value(), Value(), true, false, true},
      {false, Value(), "1", "1", false, false, false},
  };
  for (const auto& c : cases) {
    const std::pair<const char*, const Value*> keys[] = {{"partyModeEnabled", &c.enabled},
                                                         {"PartyModeKidsMode", &c.kids},
                                                         {"PartyModeBlockPlaylistManagement", &c.blockPlaylist},
                                                         {"PartyModeBlockPlayerManagement", &c.blockPlayers}};
    // Each round sets or removes all four keys, so no value from the case before is left over.
    for (const auto& [key, v] : keys) {
      if (v->is_null()) {
        YarvoAppAppDelegate::removeAppStateForKey(key);
      } else {
        YarvoAppAppDelegate::addAppState(*v, key);
      }
    }
    SCOPED_TRACE(c.enabled.dump() + " " + c.kids.dump());
    // With party mode on, kids mode lifts the block on play: the third case has kids "1" and gives
    // false, the fourth has "0" and gives true. With party mode off nothing is blocked, even with
    // both block keys at "1".
    EXPECT_EQ(BVSPartyModeBase::blockPlay(), c.play);
    EXPECT_EQ(BVSPartyModeBase::blockPlaylist(), c.playlist);
    EXPECT_EQ(BVSPartyModeBase::blockPlayerManagement(), c.players);
    EXPECT_EQ(BVSPartyModeBase::ignoreItems().contains("settingsPlayer"), c.players);
  }
  // Only a stored number counts for partyModeEnabled, the text "1" does not.
  EXPECT_FALSE(BVSPartyModeBase::partyModeEnabled());
}

TEST(PartyMode, DefaultHiddenItemsTakeLiveMenuItems) {
  // As at a first start, also after other tests of this process.
  YarvoAppAppDelegate::removeAppStateForKey("partyModeIgnoreItems");
  // The menu has to be in place before setDefaults, which takes the text of a listed item from it.
  // An item that is not in the menu, such as pluginSynchronizer, gets a fixed text.
  test::shell().menuTable = Value{{"randomplay", {{"id", "randomplay"}, {"text", "Zufallsmix"}, {"node", "home"}}}};
  BVSPartyModeBase::setDefaults();
  const Value hidden = YarvoAppAppDelegate::getAppStateForKey("partyModeIgnoreItems");
  ASSERT_TRUE(hidden.is_object());
  EXPECT_EQ(hidden.size(), 6u);
  EXPECT_EQ(hidden["randomplay"]["text"], "Zufallsmix");
  EXPECT_EQ(hidden["pluginSynchronizer"], (Value{{"text", "The Synchronizer"}}));
  // A stored dictionary is never replaced.
  YarvoAppAppDelegate::addAppState(Value{{"x", {{"text", "mine"}}}}, "partyModeIgnoreItems");
  BVSPartyModeBase::setDefaults();
  EXPECT_EQ(YarvoAppAppDelegate::getAppStateForKey("partyModeIgnoreItems").size(), 1u);
}

TEST(PlaybackSettings, EnableAnnouncesBeforeStoring) {
  // A value left by an earlier test would otherwise be what the observer finds.
  YarvoAppAppDelegate::removeAppStateForKey("enablePlayback");
  Recorder rec;
  Value seenWhenAnnounced;
  // What is stored, whatever default an earlier test of the process registered.
  platform::NotificationCenter::defaultCenter().addObserver(&rec, kYarvoBoolSettingChanged, nullptr,
                                                            [&](const platform::Notification&) {
                                                              seenWhenAnnounced = platform::AppStateStore::standard()
                                                                                      .stored("enablePlayback")
                                                                                      .value_or(Value());
                                                            });
  BVSPlaybackSettingsBase::enablePlayback(false);
  EXPECT_EQ(rec.valuesOf("enablePlayback"), (std::vector<int>{0}));
  // Null shows that nothing was stored yet at the announcement. The variable also starts as null,
  // so it takes the recorded 0 above to prove that an announcement came.
  EXPECT_TRUE(seenWhenAnnounced.is_null());
  EXPECT_FALSE(BVSPlaybackSettingsBase::playbackEnabled());
  BVSPlaybackSettingsBase::enablePlayback(true);
  EXPECT_TRUE(BVSPlaybackSettingsBase::playbackEnabled());
  YarvoAppAppDelegate::addAppState("1", "enablePlayback");
  EXPECT_FALSE(BVSPlaybackSettingsBase::playbackEnabled());  // a text is not a stored number
}

}  // namespace
}  // namespace yarvo
