#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "server/appstate/YVAppState.h"
#include "support/LogCapture.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::AppStateStore;

// Models a new process: the store forgets memory and reads its file again.
void restartStore() { AppStateStore::standard().reloadFromDisk(); }

using test::LogCapture;

TEST(AppState, StoreKeysTextPersistNumberInMemory) {
  YVAppState::addAppState("Kitchen", "server_name");
  EXPECT_EQ(YVAppState::getAppStateForKey("server_name"), "Kitchen");  // readable at once
  YVAppState::addAppState(Value(), "server_name");                     // nil keeps the old value
  EXPECT_EQ(YVAppState::getAppStateForKey("server_name"), "Kitchen");
  YVAppState::addAppState("ignored", Value());                         // nil key
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value()).is_null());

  YVAppState::addAppState("volatile", 17);
  EXPECT_EQ(YVAppState::getAppStateForKey(17), "volatile");
  EXPECT_TRUE(YVAppState::getAppStateForKey("17").is_null());

  YVAppState::registerDefaults(Value{{"autoNowPlaying", true}});
  EXPECT_EQ(YVAppState::getAppStateForKey("autoNowPlaying"), true);

  ASSERT_TRUE(YVAppState::storeAppStates());
  restartStore();
  EXPECT_EQ(YVAppState::getAppStateForKey("server_name"), "Kitchen");
  EXPECT_EQ(YVAppState::getAppStateForKey(17), "volatile");  // same process: memory stays

  YVAppState::removeAppStateForKey("server_name", true);
  YVAppState::removeAppStateForKey(17);
  restartStore();
  EXPECT_TRUE(YVAppState::getAppStateForKey("server_name").is_null());
  EXPECT_TRUE(YVAppState::getAppStateForKey(17).is_null());
}

TEST(AppState, MacDefaultsThenLowerCaseAcrossRestart) {
  EXPECT_EQ(YVAppState::MAC(), "00:00:00:00:00:00");
  YVAppState::setMAC("00:1A:2B:3C:4D:5E");
  EXPECT_EQ(YVAppState::MAC(), "00:1a:2b:3c:4d:5e");
  YVAppState::storeAppStates();
  restartStore();
  EXPECT_EQ(YVAppState::getAppStateForKey("MAC"), "00:1a:2b:3c:4d:5e");
}

TEST(AppState, DeviceIdentifierIsStableRandomHexWithoutDashes) {
  const std::string id = YVAppState::UUID();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find('-'), std::string::npos);
  EXPECT_EQ(YVAppState::UUID(), id);
  restartStore();
  EXPECT_EQ(YVAppState::getAppStateForKey("YarvoDeviceIdentifier").get<std::string>().size(), 36u);
}

TEST(AppState, LegacyStateImportedOnceThenGone) {
  ASSERT_TRUE(YVAppState::writeApplicationData(R"({"server_name": "Den", "openTab": "browse"})", "YVCacheApp"));
  const int& notifyCalls = test::shell().settingsAnnounced;
  const int& defaultCalls = test::shell().settingsDefaultsSet;
  {
    LogCapture log;
    EXPECT_FALSE(YVAppState::reloadAppData());  // no cached string table yet
    EXPECT_EQ(log.count("Data file not returned."), 0) << "a file missing on a first start is no failure";
  }
  EXPECT_EQ(YVAppState::getAppStateForKey("server_name"), "Den");
  EXPECT_EQ(YVAppState::getAppStateForKey("openTab"), "browse");
  EXPECT_FALSE(YVAppState::applicationDataFromFile("YVCacheApp").has_value());
  EXPECT_EQ(notifyCalls, 1);
  EXPECT_EQ(defaultCalls, 1);
  EXPECT_EQ(YVAppState::startupVolume(), -1.0);
  {
    LogCapture log;
    YVAppState::reloadAppData();
    EXPECT_EQ(log.count("Data file not returned."), 0);  // neither file is there
  }
}

TEST(AppState, AStoredFileThatCannotBeReadIsReported) {
  // A folder where the string table belongs: there, but not readable as a file.
  ASSERT_TRUE(platform::files::ensureDirectory(platform::paths::join(platform::paths::documentsDir(), "YVCacheDict")));
  LogCapture log;
  EXPECT_FALSE(YVAppState::reloadAppData());
  EXPECT_TRUE(log.mentions(" not returned")) << "a file that is there but unusable is reported";
}

TEST(AppState, UnreadableLegacyFileStaysInPlace) {
  ASSERT_TRUE(YVAppState::writeApplicationData("garbage", "YVCacheApp"));
  YVAppState::reloadAppData();
  EXPECT_EQ(YVAppState::applicationDataFromFile("YVCacheApp"), std::optional<std::string>("garbage"));
}

TEST(AppState, StringTableSurvivesStoreAndReload) {
  YVAppState::addGlobalDict(Value{{"NOW_PLAYING", "Läuft gerade"}, {"SONG_INFO", "Titelinfo"}});
  EXPECT_TRUE(YVAppState::storeAppData());
  YVAppState::removeGlobalDictStrings({"NOW_PLAYING", "SONG_INFO"});
  EXPECT_EQ(YVAppState::globalDictString("NOW_PLAYING", "Now Playing"), "Now Playing");
  EXPECT_TRUE(YVAppState::reloadAppData());
  EXPECT_EQ(YVAppState::globalDictString("NOW_PLAYING", "Now Playing"), "Läuft gerade");
  EXPECT_EQ(YVAppState::globalDictString("SONG_INFO", ""), "Titelinfo");
}

TEST(AppState, DamagedStringCacheIsReportedAndIgnored) {
  ASSERT_TRUE(YVAppState::writeApplicationData("[1,2", "YVCacheDict"));
  LogCapture log;
  EXPECT_FALSE(YVAppState::reloadAppData());
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.back().rfind("Plist not returned, error: ", 0), 0u);
}

TEST(AppState, DataFileNamesStayInsideDocuments) {
  EXPECT_FALSE(YVAppState::writeApplicationData("x", "../escape"));
  EXPECT_FALSE(YVAppState::writeApplicationData("x", "sub/dir"));
  EXPECT_FALSE(YVAppState::applicationDataFromFile("..").has_value());
  EXPECT_TRUE(YVAppState::writeApplicationData("bytes\0inside", "plain"));
  EXPECT_TRUE(YVAppState::applicationDataFromFile("plain").has_value());
  YVAppState::deleteApplicationDataFile("plain");
  EXPECT_FALSE(YVAppState::applicationDataFromFile("plain").has_value());
}

TEST(AppState, StoreAppDataAnswersWhetherBothWritesSucceeded) {
  YVAppState::addGlobalDict(Value{{"NOW_PLAYING", "Läuft gerade"}});
  EXPECT_TRUE(YVAppState::storeAppData());
  // A full disk while the app state is written.
  platform::files::failNextWriteForTesting();
  EXPECT_FALSE(YVAppState::storeAppData());
  // The string table's file cannot be replaced.
  const std::string cache = platform::paths::join(platform::paths::documentsDir(), "YVCacheDict");
  ASSERT_TRUE(platform::files::remove(cache));
  ASSERT_TRUE(platform::files::ensureDirectory(cache));
  EXPECT_FALSE(YVAppState::storeAppData());
  ASSERT_TRUE(platform::files::remove(cache));
  EXPECT_TRUE(YVAppState::storeAppData());
}

}  // namespace
}  // namespace yarvo
