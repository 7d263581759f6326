// The shell against the fake music server, headless: the library tabs come
// with the server, and a restart opens the tab stored at the last one.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "app/MainMenu.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;

std::vector<std::string> tabIds(YarvoAppAppDelegate& delegate) {
  std::vector<std::string> ids;
  for (const auto& c : delegate.tabBarController()->viewControllers()) {
    ids.push_back(delegate.mainMenu().menuIdFor(c.get()));
  }
  return ids;
}

bool hasTab(YarvoAppAppDelegate& delegate, const std::string& id) {
  const auto ids = tabIds(delegate);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

struct FakeServerTabs : test::ShellFixture {
  FakeServerTabs() : ShellFixture(false) {}  // a server on loopback answers on the real clock
};

TEST_F(FakeServerTabs, TheLibraryTabsComeWithTheServerAndARestartOpensTheStoredTab) {
  YarvoAppAppDelegate::removeAppStateForKey("openTab");

  test::FakeMusicServer fake;
  fake.bayeux().onRequest([](const Value& request, const std::string&) -> std::optional<Value> {
    const Value& words = request.size() > 1 ? request[1] : Value::array();
    if (!words.empty() && words[0] == "serverstatus") {
      return Value{{"players_loop", Value::array({Value{{"playerid", "00:04:20:12:00:01"},
                                                        {"name", "Living Room"},
                                                        {"isplayer", 1},
                                                        {"connected", 1}}})},
                   {"player count", 1},
                   {"version", "7.9.0"}};
    }
    return Value::object();
  });

  ASSERT_TRUE(launch());
  ASSERT_TRUE(runUntil([&] { return hasTab(*delegate, "settings"); }, 5));
  EXPECT_FALSE(hasTab(*delegate, "myMusicAlbums")) << "no server, no library";

  // The search found the server.
  YVServer::setCurrentServer(YVServer::initWithURLString(fake.baseURL()));
  ASSERT_TRUE(runUntil([&] { return hasTab(*delegate, "myMusicAlbums"); }, 10));
  EXPECT_EQ(tabIds(*delegate),
            (std::vector<std::string>{"myMusicArtists", "myMusicAlbums", "myMusicGenres", "myMusicSearch",
                                      "myMusicPlaylists", "iradios", "extras", "settings", "YarvoHelp"}))
      << "the library before the home items (Internet Radio among them); New Music only where the server's "
         "menu offers it";

  // The user picks Albums and leaves.
  delegate->tabBarController()->setSelectedIndex(1);
  delegate->applicationWillResignActive();
  delegate->applicationDidEnterBackground();
  EXPECT_EQ(YarvoAppAppDelegate::getAppStateForKey("openTab"), "myMusicAlbums");
  delegate.reset();

  ASSERT_TRUE(launch());
  ASSERT_TRUE(runUntil(
      [&] { return hasTab(*delegate, "myMusicAlbums") && delegate->tabBarController()->selectedViewController(); }, 5));
  EXPECT_EQ(delegate->mainMenu().menuIdFor(delegate->tabBarController()->selectedViewController()), "myMusicAlbums");
  auto* open = dynamic_cast<platform::ui::NavigationController*>(delegate->tabBarController()->selectedViewController());
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->topViewController(), delegate->NPviewController().get()) << "Now Playing on top of it";
}

}  // namespace
}  // namespace yarvo
