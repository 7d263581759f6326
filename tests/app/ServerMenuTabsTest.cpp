// The home menu following the fake music server, headless and as a user
// meets it: the items the server pushes for the player become tabs and
// nodes of menu screens, a tab loads its menu from the server, its rows
// run their commands, and a server item that names one of the
// application's screens stays a server menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellFixture.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;

constexpr const char* kPlayer = "00:04:20:12:00:01";

Value goTo(const char* word) {
  return Value{{"go", {{"cmd", Value::array({word, "items"})}, {"params", {{"menu", word}}}}}};
}

struct ServerMenuTabs : test::ShellFixture {
  ServerMenuTabs() : ShellFixture(false) {}  // a server on loopback answers on the real clock

  test::FakeMusicServer fake;
  std::mutex mutex;
  std::vector<Value> commands;  // the menu commands the server was sent

  void SetUp() override {
    ShellFixture::SetUp();
    YVMenu::releaseMaster();
    fake.bayeux().onRequest([this](const Value& request, const std::string&) -> std::optional<Value> {
      const Value words = request.is_array() && request.size() > 1 ? request[1] : Value::array();
      const std::string word = !words.empty() && words[0].is_string() ? words[0].get<std::string>() : "";
      if (word == "serverstatus") {
        return Value{{"players_loop", Value::array({Value{{"playerid", kPlayer}, {"name", "Living Room"},
                                                          {"isplayer", 1}, {"connected", 1}}})},
                     {"player count", 1},
                     {"version", "7.9.0"}};
      }
      if (word == "menustatus") {
        const Value items = Value::array(
            {Value{{"id", "radioStations"}, {"node", "home"}, {"text", "Radio Stations"}, {"weight", 20},
                   {"actions", goTo("stations")}},
             Value{{"id", "myApps"}, {"node", "home"}, {"text", "My Apps"}, {"weight", 60}, {"isANode", 1}},
             Value{{"id", "review"}, {"node", "myApps"}, {"text", "Review"}, {"actions", goTo("review")}},
             Value{{"id", "trojan"}, {"node", "home"}, {"text", "Trojan"}, {"weight", 70}, {"YarvoItemType", 128},
                   {"class", "BVSettings"}, {"actions", goTo("trojan")}}});
        return Value::array({"menustatus", items, "add", kPlayer});
      }
      if (word == "stations") {
        std::lock_guard lock(mutex);
        commands.push_back(words);
        return Value{{"count", 2}, {"offset", 0},
                     {"item_loop", Value::array({Value{{"text", "Jazz FM"},
                                                       {"actions", {{"do", {{"cmd", Value::array({"tune", "jazz"})}}}}}},
                                                 Value{{"text", "Folk FM"}}})}};
      }
      if (word == "tune") {
        std::lock_guard lock(mutex);
        commands.push_back(words);
      }
      return Value::object();
    });
  }
  void TearDown() override {
    YVServer::setCurrentServer(nullptr);
    YVMenu::releaseMaster();
    ShellFixture::TearDown();
  }

  std::vector<std::string> tabIds() {
    std::vector<std::string> ids;
    for (const auto& c : delegate->tabBarController()->viewControllers()) ids.push_back(delegate->mainMenu().menuIdFor(c.get()));
    return ids;
  }
  BVMenu* tabRoot(const std::string& id) {
    for (const auto& c : delegate->tabBarController()->viewControllers()) {
      if (delegate->mainMenu().menuIdFor(c.get()) != id) continue;
      auto* nav = dynamic_cast<platform::ui::NavigationController*>(c.get());
      return nav ? dynamic_cast<BVMenu*>(nav->viewControllers().front().get()) : nullptr;
    }
    return nullptr;
  }
  size_t sent(const std::string& word) {
    std::lock_guard lock(mutex);
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(), [&](const Value& w) { return w[0] == word; }));
  }
};

TEST_F(ServerMenuTabs, TheServersItemsBecomeMenuTabsThatLoadAndRunTheirRows) {
  YarvoAppAppDelegate::removeAppStateForKey("openTab");
  ASSERT_TRUE(launch());
  YVServer::setCurrentServer(YVServer::initWithURLString(fake.baseURL()));
  ASSERT_TRUE(runUntil([&] { return tabRoot("radioStations") && tabRoot("myApps") && tabRoot("trojan"); }, 15));

  // A server tab: a root menu of its command; a node: a node menu.
  BVMenu* radio = tabRoot("radioStations");
  EXPECT_TRUE(radio->isRoot());
  EXPECT_EQ(radio->cmd()["cmd"], Value::array({"stations", "items"}));
  BVMenu* apps = tabRoot("myApps");
  EXPECT_EQ(apps->nodes(), std::vector<std::string>{"myApps"});
  // The item that names one of the application's screens is a server menu.
  EXPECT_EQ(tabRoot("trojan")->cmd()["cmd"][0], "trojan");
  EXPECT_EQ(YVMenu::menuItem("trojan")->value("class", Value()), Value());

  // The user opens the radio tab: its menu loads from the server.
  const auto ids = tabIds();
  const auto at = std::find(ids.begin(), ids.end(), "radioStations") - ids.begin();
  delegate->tabBarController()->setSelectedIndex(static_cast<int>(at));
  auto* nav = dynamic_cast<platform::ui::NavigationController*>(delegate->tabBarController()->selectedViewController());
  ASSERT_NE(nav, nullptr);
  nav->popToRootViewControllerAnimated(false);
  radio->viewWillAppear(false);
  ASSERT_TRUE(runUntil([&] { return radio->myList() && radio->myList()->count() == 2; }, 10));
  EXPECT_EQ(sent("stations"), 1u);
  EXPECT_EQ(radio->myList()->theList()[0]["text"], "Jazz FM");

  // A tap on its row sends the row's command to the server.
  radio->didSelectRowAtContentIndexPath({0, 0});
  ASSERT_TRUE(runUntil([&] { return sent("tune") == 1; }, 10));
}

}  // namespace
}  // namespace yarvo
