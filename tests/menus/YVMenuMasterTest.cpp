// The home-menu master over the fake server's Bayeux endpoint, on the
// virtual clock: the subscription and the query after its acknowledgement,
// merging what arrives (the table of precedence, remapped nodes, the
// favourites replacement, server items that claim the application's keys),
// malformed pushes, refusals and retries, the watchdog at 10 s and 25 s
// and its back-off, a player change and a server change.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "menus/YVMenu.h"
#include "menus/YVMenuMaster.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "server/BayeuxFixture.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/LogCapture.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

constexpr const char* kPlayerA = "00:04:20:00:00:0a";
constexpr const char* kPlayerB = "00:04:20:00:00:0b";

struct Recorder : platform::Trackable, MenuAnnounce {
  void announceMenuChanged(const Value& nodes) override { announced.push_back(nodes); }
  std::vector<Value> announced;
};

// What the fake server answers: the first push of the menu status
// subscription and the reply of the menu query, each when set.
struct MenuScript {
  std::mutex mutex;
  std::optional<Value> statusPush;
  std::optional<Value> queryReply;

  std::optional<Value> answer(const Value& request) {
    const Value& words = request.is_array() && request.size() == 2 ? request[1] : Value();
    if (!words.is_array() || words.empty()) return std::nullopt;
    // The server's status (which tells that its stream is ready) lists
    // the tests' players.
    if (words[0] == "serverstatus") {
      Value players = Value::array();
      for (const char* id : {kPlayerA, kPlayerB}) {
        players.push_back(Value{{"playerid", id}, {"name", id}, {"connected", 1}, {"isplayer", 1}});
      }
      return Value{{"player count", 2}, {"players_loop", players}};
    }
    std::lock_guard lock(mutex);
    if (words[0] == "menustatus") return statusPush;
    if (words[0] == "menu") return queryReply;
    return std::nullopt;
  }
  void set(std::optional<Value> push, std::optional<Value> reply) {
    std::lock_guard lock(mutex);
    statusPush = std::move(push);
    queryReply = std::move(reply);
  }
};

Value serverItem(const char* id, const char* node, Value extra = Value::object()) {
  Value item{{"id", id}, {"node", node}, {"text", id}};
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

struct MasterFixture : ::testing::Test {
  platform::Scheduler& scheduler = platform::Scheduler::main();
  MenuScript script;
  std::unique_ptr<test::BayeuxFixture> bayeux;
  std::shared_ptr<YVPlayer> player;
  Recorder recorder;
  std::vector<std::pair<uint32_t, Value>> builtIns;
  // Times a server's stream was announced ready.
  int streamReady = 0;
  platform::Trackable streamObserver;  // what the table handed to the shell

  void SetUp() override {
    scheduler.useVirtualClock(true);
    YVMenu::clearAllMenus();
    YVMenuMaster::resetWatchForTesting();
    test::shell().onInitYarvoMenuItems = [this](uint32_t flags, const Value& item) {
      if (!item.is_object()) return;  // the player's own items, not the table's
      builtIns.emplace_back(flags, item);
      // The shell's favourites item, with the server item's title and weight.
      YVMenu::addMenuItem(Value{{"id", "favorites"}, {"node", "home"}, {"text", item.value("text", "Favorites")},
                                {"weight", item.value("weight", 40)}, {"YarvoItemType", 128}, {"class", "BVFavorites"}},
                          true);
    };
    bayeux = std::make_unique<test::BayeuxFixture>(false);
    bayeux->fake.bayeux().onRequest([this](const Value& request, const std::string&) { return script.answer(request); });
    platform::NotificationCenter::defaultCenter().addObserver(&streamObserver, YVServerEvents::kServerStreamConnected,
                                                              nullptr,
                                                              [this](const platform::Notification&) { ++streamReady; });
    bayeux->start();
    YVServer::setCurrentServer(bayeux->server);
    // Up, and its status read (which tells that the stream is ready).
    ASSERT_TRUE(runUntil([&] { return streamReady > 0 && bayeux->stream().state() == StreamState::Subscribed; }));
    platform::runloop::runUntil([] { return false; }, 0.1);
    player = YVPlayer::YVPlayerWithID(kPlayerA, bayeux->server);
    YVPlayer::setCurrentPlayer(player);
    // Each test makes its master.
    YVMenu::releaseMaster();
    YVMenu::clearAllMenus();
    YVMenu::registerMasterNotifier(&recorder, MenuAnnounce::kMenuChanged);
  }
  void TearDown() override {
    platform::NotificationCenter::defaultCenter().removeObserver(&streamObserver);
    YVMenu::unregisterNotifiersForTarget(&recorder);
    YVPlayer::setCurrentPlayer(nullptr);
    YVServer::setCurrentServer(nullptr);
    test::shell().onInitYarvoMenuItems = nullptr;
    YVMenu::releaseMaster();
    scheduler.advance(1);
    bayeux.reset();
    YVMenu::clearAllMenus();
  }

  // The messages posted on a channel whose command begins with the word.
  std::vector<Value> posted(const std::string& channel, const std::string& word) const {
    std::vector<Value> out;
    for (const Value& m : bayeux->postedOn(channel)) {
      const Value words = test::commandOf(m);
      if (words.is_array() && !words.empty() && words[0] == word) out.push_back(m);
    }
    return out;
  }
  static std::string playerOf(const Value& message) { return message["data"]["request"][0].get<std::string>(); }

  bool runUntil(const std::function<bool()>& done, double seconds = 5) {
    return platform::runloop::runUntil(done, seconds);
  }
  // Lets virtual time pass, the network running between steps.
  void pass(double seconds) {
    const double step = 0.5;
    for (double t = 0; t < seconds - 1e-9; t += step) {
      scheduler.advance(std::min(step, seconds - t));
      platform::runloop::runUntil([] { return false; }, 0.01);
    }
  }
  static int typeOf(const char* id) {
    const Value* item = YVMenu::menuItem(id);
    return item ? intForKey(*item, "YarvoItemType") : -1;
  }
  // A push: ["menustatus", items, verb, player].
  static Value add(Value items) { return Value::array({"menustatus", std::move(items), "add", kPlayerA}); }
};

TEST_F(MasterFixture, SubscribesForTheCurrentPlayerQueriesAfterTheAcknowledgementAndMergesBoth) {
  script.set(add(Value::array({serverItem("stations", "home", {{"weight", 20}})})),
             Value{{"count", 2},
                   {"item_loop", Value::array({serverItem("extras", "home", {{"isANode", 1}}),
                                               serverItem("pluginOtherPlayers", "home")})}});
  auto master = YVMenu::menusMaster();
  EXPECT_EQ(YVMenu::menusMaster(), master) << "one master";
  ASSERT_TRUE(runUntil([&] { return YVMenu::menuItem("pluginOtherPlayers") != nullptr; }));
  const auto subscribed = posted("/slim/subscribe", "menustatus");
  ASSERT_EQ(subscribed.size(), 1u);
  EXPECT_EQ(playerOf(subscribed[0]), kPlayerA);
  const auto queried = posted("/slim/request", "menu");
  ASSERT_EQ(queried.size(), 1u);
  EXPECT_EQ(test::commandOf(queried[0]), Value::array({"menu", 0, 100}));
  EXPECT_EQ(master->currentMenuPlayer(), player);

  EXPECT_EQ(typeOf("stations"), YVMenu::kItemTypeServerItem);
  EXPECT_EQ(typeOf("extras"), YVMenu::kItemTypeServerNode);
  EXPECT_EQ((*YVMenu::menuItem("pluginOtherPlayers"))["node"], "settingsPlayer");
  EXPECT_TRUE(YVMenuMaster::found());
  // The subscription announced "settings" and "extras"; the merges their
  // nodes, the remapped one under its new node.
  scheduler.advance(0);
  std::vector<Value> flat;
  for (const Value& a : recorder.announced) flat.push_back(a);
  EXPECT_NE(std::find(flat.begin(), flat.end(), Value::array({"settings", "extras"})), flat.end());
  EXPECT_NE(std::find(flat.begin(), flat.end(), Value::array({"home"})), flat.end());
  EXPECT_NE(std::find(flat.begin(), flat.end(), Value::array({"home", "settingsPlayer"})), flat.end());
}

TEST_F(MasterFixture, PushesMergeByPrecedenceAndNeverCarryTheApplicationsKeys) {
  auto master = YVMenu::menusMaster();
  YVMenu::addMenuItem(Value{{"id", "settings"}, {"node", "home"}, {"text", "Settings"}, {"isANode", "1"},
                            {"YarvoItemType", 128}},
                      true);
  const struct {
    Value first;
    Value second;
    const char* id;
    int type;
    const char* text;
  } cases[] = {
      // node then item: the item's keys are merged into the node
      {serverItem("a", "home", {{"isANode", 1}, {"text", "one"}}), serverItem("a", "home", {{"text", "two"}}), "a", 8, "two"},
      {serverItem("b", "home", {{"text", "one"}}), serverItem("b", "home", {{"text", "two"}}), "b", 8, "two"},
      // item then node: the node is dropped
      {serverItem("c", "home", {{"text", "one"}}), serverItem("c", "home", {{"isANode", 1}, {"text", "two"}}), "c", 8, "one"},
      // the application's item stays
      {Value(), serverItem("settings", "home", {{"text", "Server settings"}}), "settings", 128, "Settings"},
      // a server item claiming the application's type and a screen class
      {Value(), serverItem("d", "home", {{"YarvoItemType", 128}, {"class", "BVSettings"}, {"classCMD", 1},
                                         {"modalData", 2}, {"text", "sneaky"}}), "d", 8, "sneaky"},
  };
  for (const auto& c : cases) {
    if (!c.first.is_null()) master->popMainList(Value{{"data", add(Value::array({c.first}))}});
    master->popMainList(Value{{"data", add(Value::array({c.second}))}});
    const Value* stored = YVMenu::menuItem(c.id);
    ASSERT_NE(stored, nullptr) << c.id;
    EXPECT_EQ(intForKey(*stored, "YarvoItemType"), c.type) << c.id;
    EXPECT_EQ((*stored)["text"], c.text) << c.id;
  }
  const Value* sneaky = YVMenu::menuItem("d");
  for (const char* key : {"class", "classCMD", "modalData"}) EXPECT_FALSE(sneaky->contains(key)) << key;

  // Ignored ids never enter; "favorites" becomes the application's item
  // with the server's title and weight, and stays so when it comes again.
  master->popMainList(Value{{"data", add(Value::array({serverItem("myMusic", "home"), serverItem("playerpower", "home"),
                                                       serverItem("favorites", "home", {{"text", "Faves"}, {"weight", 7}})}))}});
  EXPECT_EQ(YVMenu::menuItem("myMusic"), nullptr);
  EXPECT_EQ(YVMenu::menuItem("playerpower"), nullptr);
  ASSERT_EQ(builtIns.size(), 1u);
  EXPECT_EQ(builtIns[0].first, 512u);
  EXPECT_EQ(typeOf("favorites"), 128);
  EXPECT_EQ((*YVMenu::menuItem("favorites"))["text"], "Faves");
  EXPECT_EQ((*YVMenu::menuItem("favorites"))["weight"], 7);
  EXPECT_EQ((*YVMenu::menuItem("favorites"))["class"], "BVFavorites");
  master->popMainList(Value{{"data", add(Value::array({serverItem("favorites", "home", {{"text", "Again"}}) }))}});
  EXPECT_EQ(builtIns.size(), 2u) << "the replacement table is asked again";
  EXPECT_EQ(typeOf("favorites"), 128);

  // Removals: the application's item stays.
  master->popMainList(Value{{"data", Value::array({"menustatus",
                                                   Value::array({Value{{"id", "b"}}, Value{{"id", "settings"}}}),
                                                   "remove", kPlayerA})}});
  EXPECT_EQ(YVMenu::menuItem("b"), nullptr);
  EXPECT_NE(YVMenu::menuItem("settings"), nullptr);
}

TEST_F(MasterFixture, MalformedPushesAreErrorsOfTheMasterAndChangeNothing) {
  auto master = YVMenu::menusMaster();
  master->popMainList(Value{{"data", add(Value::array({serverItem("kept", "home")}))}});
  ASSERT_NE(YVMenu::menuItem("kept"), nullptr);
  const Value table = YVMenu::allMenus();
  test::LogCapture log;
  const Value pushes[] = {
      Value{{"data", Value::array({"menustatus", Value::array({serverItem("x", "home")})})}},  // two elements
      Value{{"data", Value::array({"other", Value::array({serverItem("x", "home")}), "add", kPlayerA})}},
      Value{{"data", Value::array({"menustatus", Value::array({serverItem("x", "home")}), "replace", kPlayerA})}},
      Value{{"data", Value::array({"menustatus", Value::array({serverItem("x", "home")}), 7, kPlayerA})}},
      Value{{"data", "menustatus"}},
      Value{{"nodata", 1}},
  };
  for (const Value& push : pushes) {
    master->popMainList(push);
    EXPECT_EQ(master->state(), ListStateFailed) << toJsonText(push);
    EXPECT_EQ(YVMenu::allMenus(), table) << toJsonText(push);
  }
  EXPECT_TRUE(log.mentions("replace")) << "an unknown verb is logged";
  // The query's reply without rows is an error too.
  master->popMainListAsQuery(Value{{"data", {{"count", 0}}}});
  EXPECT_EQ(YVMenu::allMenus(), table);
}

TEST_F(MasterFixture, ARefusedSubscriptionIsRetriedEverySecondAndErrorsAfterFiveSeconds) {
  auto master = YVMenu::menusMaster();
  ASSERT_TRUE(runUntil([&] { return posted("/slim/subscribe", "menustatus").size() == 1; }));
  // The stream goes down: subscribing is refused until it is back.
  bayeux->stream().disconnect(false);
  master->subscribeMainMenu();
  EXPECT_TRUE(scheduler.isPending(static_cast<const platform::Trackable*>(master.get()), "subscribeMainMenu"));
  pass(3);
  EXPECT_EQ(posted("/slim/subscribe", "menustatus").size(), 1u);
  const int ready = streamReady;
  bayeux->stream().createStream(false);
  ASSERT_TRUE(runUntil([&] { return streamReady > ready; }));
  // The stream's coming up subscribes 2 s later (in place of the retry).
  pass(2);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/subscribe", "menustatus").size() == 2; }));

  // An error of the subscription: again 5 s later, unless the list says so.
  master->retrySubscribeMainMenu("[LIST] Unexpected response 'x'.");
  EXPECT_FALSE(scheduler.isPending(static_cast<const platform::Trackable*>(master.get()), "subscribeMainMenu"));
  master->retrySubscribeMainMenu("[CONN] Connect error.");
  pass(4.5);
  EXPECT_EQ(posted("/slim/subscribe", "menustatus").size(), 2u);
  pass(1);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/subscribe", "menustatus").size() == 3; }));
}

TEST_F(MasterFixture, TheWatchdogQueriesAt10sRestartsAt25sAndBacksOffUntilAMenuComes) {
  test::LogCapture log;
  auto first = YVMenu::menusMaster();
  ASSERT_TRUE(runUntil([&] { return posted("/slim/request", "menu").size() == 1; }));
  const int ready = streamReady;
  pass(9.5);
  EXPECT_EQ(posted("/slim/request", "menu").size(), 1u);
  pass(0.5);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/request", "menu").size() == 2; }));
  EXPECT_EQ(log.count("YVMenu: re-subscribing for menustatus on Player " + player->name() + ", Reload: 0"), 1);
  EXPECT_TRUE(YVMenuMaster::reload());
  pass(14.5);
  EXPECT_EQ(YVMenu::masterIfMade(), first);
  pass(0.5);
  // 25 s: the stream restarts and the same server is announced as new.
  EXPECT_EQ(log.count("YVMenu: re-subscribing for menustatus on Player " + player->name() + ", Reload: 1"), 1);
  EXPECT_NE(YVMenu::masterIfMade(), first);
  EXPECT_EQ(YVMenuMaster::watchdogCycles(), 1);
  EXPECT_FALSE(YVMenuMaster::reload());
  ASSERT_TRUE(runUntil([&] { return streamReady > ready; }));
  // The new master subscribes 2 s after the stream is back; its watch now
  // waits 20 s and then 30 s.
  pass(2);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/subscribe", "menustatus").size() >= 2; }));
  const size_t queries = posted("/slim/request", "menu").size();
  pass(19.5);
  EXPECT_EQ(log.count("YVMenu: re-subscribing for menustatus on Player " + player->name() + ", Reload: 0"), 1);
  pass(0.5);
  EXPECT_EQ(log.count("YVMenu: re-subscribing for menustatus on Player " + player->name() + ", Reload: 0"), 2);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/request", "menu").size() == queries + 1; }));

  // A menu arrives: the watch is satisfied and the back-off is over.
  YVMenu::masterIfMade()->popMainList(Value{{"data", add(Value::array({serverItem("stations", "home")}))}});
  EXPECT_EQ(YVMenuMaster::watchdogCycles(), 0);
  pass(30);
  EXPECT_EQ(log.count("YVMenu: re-subscribing for menustatus on Player " + player->name() + ", Reload: 1"), 1);
  EXPECT_FALSE(YVMenuMaster::reload());
}

TEST_F(MasterFixture, ThePlayerChangeKeepsOnlyTheApplicationsItemsAndSubscribesForTheNewPlayer) {
  script.set(add(Value::array({serverItem("stations", "home"), serverItem("apps", "extras")})), std::nullopt);
  auto master = YVMenu::menusMaster();
  YVMenu::addMenuItem(Value{{"id", "YarvoSettings"}, {"node", "settings"}, {"text", "Yarvo Settings"},
                            {"YarvoItemType", 128}},
                      true);
  ASSERT_TRUE(runUntil([&] { return YVMenu::menuItem("apps") != nullptr; }));
  scheduler.advance(0);
  recorder.announced.clear();

  auto other = YVPlayer::YVPlayerWithID(kPlayerB, bayeux->server);
  YVPlayer::setCurrentPlayer(other);
  EXPECT_EQ(YVMenu::allMenus().size(), 1u);
  EXPECT_NE(YVMenu::menuItem("YarvoSettings"), nullptr);
  ASSERT_TRUE(runUntil([&] { return posted("/slim/unsubscribe", "menustatus").size() == 1; }));
  EXPECT_EQ(playerOf(posted("/slim/unsubscribe", "menustatus")[0]), kPlayerA);
  scheduler.advance(0);
  ASSERT_EQ(recorder.announced.size(), 1u);
  EXPECT_EQ(recorder.announced[0], Value::array({"home", "extras"}));

  script.set(Value::array({"menustatus", Value::array({serverItem("bee", "home")}), "add", kPlayerB}), std::nullopt);
  pass(0.1);
  ASSERT_TRUE(runUntil([&] { return YVMenu::menuItem("bee") != nullptr; }));
  const auto subscribed = posted("/slim/subscribe", "menustatus");
  ASSERT_EQ(subscribed.size(), 2u);
  EXPECT_EQ(playerOf(subscribed[1]), kPlayerB);
  EXPECT_EQ(master->currentMenuPlayer(), other);
}

TEST_F(MasterFixture, AServerChangeEmptiesTheTableAnnouncesEverythingAndMakesANewMaster) {
  script.set(add(Value::array({serverItem("stations", "home")})), std::nullopt);
  auto first = YVMenu::menusMaster();
  ASSERT_TRUE(runUntil([&] { return YVMenu::menuItem("stations") != nullptr; }));
  scheduler.advance(0);
  recorder.announced.clear();

  // Twice: the class hears each change once.
  for (int round = 0; round < 2; ++round) {
    const auto before = YVMenu::masterIfMade();
    YVServer::launchNotifications(YVServerEvents::kCurrentServerChangedBit, bayeux->server, bayeux->server);
    EXPECT_TRUE(YVMenu::allMenus().empty());
    EXPECT_NE(YVMenu::masterIfMade(), before);
    scheduler.advance(0);
    // Everything changed; the new master announces its own nodes.
    EXPECT_EQ(std::count(recorder.announced.begin(), recorder.announced.end(), Value()), round + 1);
  }
  // The first master ended its subscription before it went.
  ASSERT_TRUE(runUntil([&] { return posted("/slim/unsubscribe", "menustatus").size() >= 1; }));
  EXPECT_FALSE(scheduler.isPending(static_cast<const platform::Trackable*>(first.get()), "_checkMainMenuFound"));
  // The new master subscribes again and the menu comes back.
  ASSERT_TRUE(runUntil([&] { return YVMenu::menuItem("stations") != nullptr; }));
}

}  // namespace
}  // namespace yarvo
