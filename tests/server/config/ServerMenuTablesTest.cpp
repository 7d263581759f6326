// The tables with which a local server and the cloud service adapt the
// server-driven home menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/ServerFakes.h"
#include "server/config/ServerMenuTables.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/YVServer.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

// Gives the menu tests a fake shell with German texts, so that a replaced text can be told from
// the one in the menu item.
class MenuTables : public test::ServerModelTest {
 protected:
  void SetUp() override {
    ServerModelTest::SetUp();
    // Set before the tables are first used: their texts are worked out
    // then.
    screens->translations = {{"Stores", "Läden"}, {"My Apps", "Meine Apps"}, {"Radios", "Radio"}};
    // The app gallery's text comes from this dictionary and not from the shell's translations, as
    // the opmlappgallery item below shows.
    YVAppState::addGlobalDict(Value{{"APP_GUIDE", "App-Galerie"}});
    setenv("YARVO_CLOUD_BASE_URL", "http://127.0.0.1:9500", 1);
  }
  void TearDown() override {
    unsetenv("YARVO_CLOUD_BASE_URL");
    ServerModelTest::TearDown();
  }
  // updateNodeforYarvo changes the item in place, so it works on a copy. An item left without a
  // text gives an empty string.
  static std::string nodeText(const YVServer& server, const Value& item) {
    Value copy = item;
    server.updateNodeforYarvo(copy);
    return copy.value("text", "");
  }
  test::FakeModelShell* screens = &test::shell();
};

TEST_F(MenuTables, ALocalServer) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  EXPECT_EQ(server->menuItemIgnoreList(),
            (std::vector<std::string>{"myMusic", "radios", "music_services", "playerpower", "settingsRepeat",
                                      "settingsShuffle", "settingsSync", "settingsAlbumSettings",
                                      "settingsPlaylistMode"}));
  // Each replaced item has a single bit of its own; an id without a replacement, the empty one
  // included, gives 0.
  for (const auto& [id, flag] : std::vector<std::pair<std::string, uint32_t>>{
           {"myMusicNewMusic", 32}, {"myMusicMusicFolder", 64}, {"podcast", 256}, {"favorites", 512},
           {"radios", 0}, {"", 0}}) {
    EXPECT_EQ(server->menuItemReplaceYarvo(id), flag) << id;
  }
  EXPECT_EQ(nodeText(*server, {{"id", "music_stores"}, {"text", "x"}}), "Läden");
  EXPECT_EQ(nodeText(*server, {{"id", "opmlappgallery"}}), "App-Galerie");
  EXPECT_EQ(nodeText(*server, {{"id", "opmlmyapps"}}), "Meine Apps");
  // A local server keeps the text sent for radios, whereas the cloud service below puts in its
  // own.
  EXPECT_EQ(nodeText(*server, {{"id", "radios"}, {"text", "Internet Radio"}}), "Internet Radio");
  // An array is not a menu item and has to pass through unchanged, even when it contains a known
  // id.
  Value notAnItem = Value::array({"music_stores"});
  server->updateNodeforYarvo(notAnItem);
  EXPECT_EQ(notAnItem, Value::array({"music_stores"}));
  // 159 is 128 + 16 + 8 + 4 + 2 + 1, so none of the bits 32, 64, 256 and 512 returned above is in
  // it.
  EXPECT_EQ(server->getYarvoMenuItems(), 159u);

  EXPECT_TRUE(server->hasOtherConfigMenu());
  EXPECT_TRUE(server->activeConfigMenu());
  EXPECT_TRUE(server->otherConfigMenu());
  // Two entries for three calls: activeConfigMenu and otherConfigMenu each open the screen, while
  // hasOtherConfigMenu just answers.
  EXPECT_EQ(screens->configScreensFor, (std::vector<std::shared_ptr<YVServer>>{server, server}));
  EXPECT_TRUE(screens->presented.empty());
}

TEST_F(MenuTables, TheCloudService) {
  auto cloud = YVCloudService::init();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(cloud->menuItemIgnoreList(), (std::vector<std::string>{"playerpower", "settingsRepeat", "settingsShuffle",
                                                                    "settingsSync", "settingsPlaylistMode"}));
  // The same id can differ between the two tables: radios gives 128 here and 0 on a local server,
  // podcast 0 here and 256 there.
  EXPECT_EQ(cloud->menuItemReplaceYarvo("radios"), 128u);
  EXPECT_EQ(cloud->menuItemReplaceYarvo("favorites"), 512u);
  EXPECT_EQ(cloud->menuItemReplaceYarvo("podcast"), 0u);
  EXPECT_EQ(nodeText(*cloud, {{"id", "radios"}}), "Radio");
  EXPECT_EQ(nodeText(*cloud, {{"id", "music_stores"}}), "Läden");
  EXPECT_EQ(cloud->getYarvoMenuItems(), 0u);

  // No configuration screen: the registration menu instead.
  EXPECT_FALSE(cloud->hasOtherConfigMenu());
  EXPECT_FALSE(cloud->activeConfigMenu());
  EXPECT_FALSE(cloud->otherConfigMenu());
  EXPECT_TRUE(screens->configScreensFor.empty());
  // The calls returned false and still presented something: false says that no configuration
  // screen opened, not that nothing was shown.
  EXPECT_EQ(screens->presented.size(), 2u);
}

TEST_F(MenuTables, AShellWithoutTheScreensSaysSoAndTheModelShowsNothing) {
  // With both screens switched off, each attempt must return false and leave exactly one line in
  // the log.
  screens->hasConfigScreen = false;
  screens->hasServerMenu = false;
  test::LogCapture log;
  auto server = YVServer::initWithURLString("127.0.0.1");
  EXPECT_FALSE(server->activeConfigMenu());
  auto cloud = YVCloudService::init();
  ASSERT_TRUE(cloud);
  EXPECT_FALSE(cloud->activeConfigMenu());
  EXPECT_TRUE(screens->configScreensFor.empty());
  EXPECT_TRUE(screens->presented.empty());
  EXPECT_EQ(log.count("No configuration screen for 127.0.0.1: not available"), 1);
  EXPECT_EQ(log.count("The music service account menu is not shown: not available"), 1);
}

}  // namespace
}  // namespace yarvo
