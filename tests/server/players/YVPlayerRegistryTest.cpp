/*
 * Checks the registry that holds one player per id, from the first sighting to removal. Players
 * come in through a lookup by id or a server's list entry, and the server a player belongs to
 * depends on which server is current and which is local. Changes go out as events to registered
 * targets, recorded here as texts such as "added:" plus the id, so the tests compare order as well
 * as content. The last tests feed whole player lists to the reconciler, which adds and removes
 * players to match. Expiry is tested by advancing the main scheduler.
 */
#include <gtest/gtest.h>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "server/players/PlayerTestSupport.h"
#include "server/discovery/ServerDiscoveryDelegate.h"
#include "server/players/YVLocalAudioController.h"
#include "server/players/YVPlayerListReconciler.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::Scheduler;
using test::EventRecorder;
using test::PlayersTest;

TEST_F(PlayersTest, OnePlayerPerIdHoweverWrittenAndOneAddedEvent) {
  EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kPlayerAdded);
  const auto current = server(9101);
  const auto first = YVPlayer::YVPlayerWithID("00:04:20:01:02:03", current);
  ASSERT_TRUE(first);
  EXPECT_EQ(YVPlayer::YVPlayerWithID("00:04:20:01:02:03", current), first);
  // Ids are padded before the lookup, so "0:4:20:1:2:3" finds the player stored as
  // "00:04:20:01:02:03". A null server does not stop the lookup.
  EXPECT_EQ(YVPlayer::YVPlayerWithID("0:4:20:1:2:3", nullptr), first);
  EXPECT_EQ(YVPlayer::YVPlayerWithID("00:04:20:01:02:03", server(9102)), first);
  EXPECT_EQ(YVPlayer::findPlayer("00:04:20:01:02:03"), first);
  EXPECT_EQ(YVPlayer::allPlayers().size(), 1u);
  EXPECT_EQ(events.own, (std::vector<std::string>{"added:00:04:20:01:02:03"}));
  // An empty id yields no player, so callers have to expect null from a call that otherwise
  // creates one.
  EXPECT_FALSE(YVPlayer::YVPlayerWithID("", current));
  EXPECT_FALSE(YVPlayer::findPlayer("00:04:20:09:09:09"));
}

TEST_F(PlayersTest, TheCurrentServerKeepsItsPlayersAndOthersTakeTheRest) {
  const auto current = server(9101);
  const auto other = server(9102);
  const auto third = server(9103);
  ASSERT_EQ(YVServer::currentServer(), current);
  EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kPlayersReordered);

  const auto mine = YVPlayer::YVPlayerWithID("00:04:20:00:00:01", current);
  // The current server has the stronger claim: a sighting by another server finds the player but
  // does not move it.
  EXPECT_EQ(YVPlayer::YVPlayerWithID("00:04:20:00:00:01", other)->server(), current);

  const auto roaming = YVPlayer::YVPlayerWithID("00:04:20:00:00:02", other);
  EXPECT_EQ(roaming->server(), other);
  EXPECT_FALSE(roaming->isplayer());  // a player of another server is not followed
  // Between two servers that are not current the latest sighting wins, apart from the preference
  // for local servers tested below, so roaming goes from other to third.
  YVPlayer::YVPlayerWithID("00:04:20:00:00:02", third);
  EXPECT_EQ(roaming->server(), third);
  YVPlayer::YVPlayerWithID("00:04:20:00:00:02", current);
  EXPECT_EQ(roaming->server(), current);
  // Two events for the two moves of roaming, to third and then to current; the refused claim on
  // mine adds none.
  EXPECT_EQ(events.own.size(), 2u);
  EXPECT_EQ(YVPlayer::playersForServer(current), (std::vector<std::shared_ptr<YVPlayer>>{mine, roaming}));
  EXPECT_TRUE(YVPlayer::playersForServer(other).empty());
}

// Remembers the subnet of a loopback /16, so 127.0.x.x is local and
// 127.1.x.x is not.
struct SilentDelegate : ServerDiscoveryDelegate {
  // The overrides do nothing: the test needs the discoverer for the interfaces it remembers, not
  // for its answers.
  void serverAnswered(const std::string&, const std::optional<std::string>&) override {}
  void wakeServers() override {}
  bool currentServerConnected() override { return false; }
};

TEST_F(PlayersTest, APlayerOfALocalServerStaysUnlessTheRemoteServerIsCurrent) {
  ServerDiscovererSettings settings;
  settings.network.bindAddress = test::kLoopbackAddress;
  settings.network.interfaces = [] {
    return std::vector<platform::net::Ipv4InterfaceAddress>{{"lo", test::kLoopbackAddress, 0xFFFF0000u, true}};
  };
  YVServerDiscoverer discoverer(std::make_shared<SilentDelegate>(), settings);
  // isOnSubnet is static and still answers after the cancel, so the remembered subnet does not
  // depend on a running discovery.
  discoverer.cancel();
  ASSERT_TRUE(YVServerDiscoverer::isOnSubnet("http://127.0.0.1:9000"));
  ASSERT_FALSE(YVServerDiscoverer::isOnSubnet("http://127.1.0.1:9000"));

  // Made first so that it takes the current slot. Neither local nor remote may be current here, or
  // the rule for the current server would decide instead of the subnet.
  const auto current = server(9101, "127.0.0.1");
  const auto local = server(9102, "127.0.0.1");
  const auto remote = server(9103, "127.1.0.1");
  const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:00:03", local);
  YVPlayer::YVPlayerWithID("00:04:20:00:00:03", remote);
  EXPECT_EQ(player->server(), local);
  // The other way round there is no such preference.
  const auto other = YVPlayer::YVPlayerWithID("00:04:20:00:00:04", remote);
  YVPlayer::YVPlayerWithID("00:04:20:00:00:04", local);
  EXPECT_EQ(other->server(), local);
  (void)current;
}

TEST_F(PlayersTest, TheDevicesOwnPlayerExistsOnlyForTheCurrentServer) {
  const auto current = server(9101);
  const auto other = server(9102);
  // Both ways in, lookup and list entry, refuse the device's own id for a server that is not
  // current, and the refusal leaves nothing in the registry.
  EXPECT_FALSE(YVPlayer::YVPlayerWithID(test::kOwnMAC, other));
  EXPECT_FALSE(YVPlayer::validateNewPlayer(entry(test::kOwnMAC, "Phone"), other));
  EXPECT_TRUE(YVPlayer::allPlayers().empty());
  // The id is written out here instead of using the constant: the player it yields must still
  // report exactly kOwnMAC, letter case included.
  const auto own = YVPlayer::YVPlayerWithID("00:04:20:AA:BB:CC", current);
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->isMyself());
  EXPECT_EQ(own->playerID(), test::kOwnMAC);
  EXPECT_FALSE(YVPlayer::YVPlayerWithID("00:04:20:00:00:05", current)->isMyself());
}

TEST_F(PlayersTest, TheCurrentPlayerIsStoredForTheNextStart) {
  const auto current = server(9101);
  const auto a = YVPlayer::YVPlayerWithID("00:04:20:00:00:0a", current);
  const auto b = YVPlayer::YVPlayerWithID("00:04:20:00:00:0b", current);
  EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kCurrentPlayerChanged);

  YVPlayer::setCurrentPlayer(a);
  // Setting the player that is already current announces nothing: the expected list below has a
  // single change for :0a.
  YVPlayer::setCurrentPlayer(a);
  YVPlayer::setCurrentPlayer(b);
  EXPECT_EQ(YVPlayer::currentPlayer(), b);
  ASSERT_TRUE(YVAppState::storeAppStates());
  // Reading the store back from disk makes the next check see what was written and not a value
  // left in memory.
  platform::AppStateStore::standard().reloadFromDisk();
  EXPECT_EQ(YVAppState::getAppStateForKey("currentPlayer"), Value("00:04:20:00:00:0b"));

  YVPlayer::setCurrentPlayer(nullptr);
  EXPECT_FALSE(YVPlayer::currentPlayer());
  EXPECT_EQ(events.own, (std::vector<std::string>{"change:00:04:20:00:00:0a", "change:00:04:20:00:00:0b",
                                                  "change:-"}));
  // Emptying the slot forgets nothing stored.
  EXPECT_EQ(YVAppState::getAppStateForKey("currentPlayer"), Value("00:04:20:00:00:0b"));
}

TEST_F(PlayersTest, RemovingTheCurrentPlayerMakesTheFirstRemainingCurrent) {
  const auto current = server(9101);
  const auto a = YVPlayer::YVPlayerWithID("00:04:20:00:00:0a", current);
  const auto b = YVPlayer::YVPlayerWithID("00:04:20:00:00:0b", current);
  const auto c = YVPlayer::YVPlayerWithID("00:04:20:00:00:0c", current);
  YVPlayer::setCurrentPlayer(b);
  EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kCurrentPlayerChanged | YVPlayerEvent::kPlayerRemoved);

  // The successor is the first player left in registry order: a when b goes, c when a goes, then
  // none.
  b->removeFromPlayers();
  EXPECT_EQ(YVPlayer::currentPlayer(), a);
  EXPECT_FALSE(YVPlayer::findPlayer(b->playerID()));
  a->removeFromPlayers();
  EXPECT_EQ(YVPlayer::currentPlayer(), c);
  c->removeFromPlayers();
  EXPECT_FALSE(YVPlayer::currentPlayer());
  EXPECT_TRUE(YVPlayer::allPlayers().empty());
  // The change of the current player comes before the removal that caused it, so a target told of
  // the removal can already ask for the new current player.
  EXPECT_EQ(events.own, (std::vector<std::string>{"change:00:04:20:00:00:0a", "removed:00:04:20:00:00:0b",
                                                  "change:00:04:20:00:00:0c", "removed:00:04:20:00:00:0a",
                                                  "change:-", "removed:00:04:20:00:00:0c"}));
}

TEST_F(PlayersTest, EventsGoInRegistrationOrderToTheTargetsWhoseMaskHoldsThem) {
  std::vector<std::string> log;
  // The shared log makes the order between targets visible; the prefix tells which target wrote a
  // line.
  EventRecorder menu("menu-", &log), nowPlaying("np-", &log), multi("mp-", &log), gone("gone-", &log);
  YVPlayer::registerPlayerNotifier(&menu, 0x1);
  YVPlayer::registerPlayerNotifier(&nowPlaying, 0x1);
  // 0x17 is 0x10 + 0x4 + 0x2 + 0x1 and takes in the four kinds of event expected below, while 0x1
  // alone stands for the change of the current player.
  YVPlayer::registerPlayerNotifier(&multi, 0x17);
  YVPlayer::registerPlayerNotifier(&nowPlaying, 0x4);  // adds a bit, keeps its place
  {
    // This target is destroyed without unregistering. Its registration has to lapse with it, or
    // the events below would reach a dead object.
    EventRecorder shortLived("x-", &log);
    YVPlayer::registerPlayerNotifier(&shortLived, 0x17);
  }
  YVPlayer::registerPlayerNotifier(&gone, 0x17);
  // Dropping a target clears its whole mask at once; no event bits are passed.
  YVPlayer::unregisterNotifiersForTarget(&gone);

  const auto current = server(9101);
  const auto p = YVPlayer::YVPlayerWithID("00:04:20:00:00:0d", current);
  YVPlayer::setCurrentPlayer(p);
  YVPlayer::launchClassNotifications(YVPlayerEvent::kPlayersReordered);
  p->removeFromPlayers();
  // Within one event the targets follow their first registration, so np- stands before mp- in the
  // removal although its 0x4 bit was added after mp- was registered. The reordered event was
  // launched for the class, not for a player, and so shows "-". Nothing from x- or gone- may
  // appear.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "mp-added:00:04:20:00:00:0d",
                     "menu-change:00:04:20:00:00:0d", "np-change:00:04:20:00:00:0d", "mp-change:00:04:20:00:00:0d",
                     "mp-reordered:-",
                     "menu-change:-", "np-change:-", "mp-change:-",
                     "np-removed:00:04:20:00:00:0d", "mp-removed:00:04:20:00:00:0d"}));
}

TEST_F(PlayersTest, PlayersNotSeenForTwoMinutesAreRemoved) {
  const auto current = server(9101);
  const auto listed = YVPlayer::validateNewPlayer(entry("00:04:20:00:00:11", "Kitchen"), current);
  const auto waiting = YVPlayer::YVPlayerWithID("00:04:20:00:00:12", nullptr);
  waiting->updateFromUdapPacket(Value{{"ucp", {{"name", "Den"}}}});
  // No list entry or UDAP answer reaches this player, so it has no sighting time and the cleanup
  // passes it over.
  const auto neverSeen = YVPlayer::YVPlayerWithID("00:04:20:00:00:13", current);
  Scheduler::main().advance(100);
  waiting->updateFromUdapPacket(Value{{"ucp", {{"name", "Den"}}}});
  Scheduler::main().advance(21);
  // The clock is at 121 s. listed was last seen at 0 s and is past the 120 s limit, while waiting
  // was seen at 100 s, 21 s ago.
  YVPlayer::cleanupPlayers();
  EXPECT_FALSE(YVPlayer::findPlayer(listed->playerID()));
  EXPECT_TRUE(YVPlayer::findPlayer(waiting->playerID()));
  EXPECT_TRUE(YVPlayer::findPlayer(neverSeen->playerID()));
  YVPlayer::touchAllPlayersOnServers();  // the one with a server
  Scheduler::main().advance(100);
  // The clock is at 221 s. The touch at 121 s makes neverSeen 100 s old, but waiting has no
  // server, was not touched and is now 121 s old.
  YVPlayer::cleanupPlayers();
  EXPECT_FALSE(YVPlayer::findPlayer(waiting->playerID()));
  EXPECT_TRUE(YVPlayer::findPlayer(neverSeen->playerID()));
}

TEST_F(PlayersTest, UdapAnswersSetNameAndModel) {
  struct Case {
    Value ucp;
    std::string name;
    std::string model;
  };
  // A known type wins over the device id: "baby" stands although "c" alone gives "squeezeplay". An
  // unknown type falls back to the id, and an id that gives no model leaves the old one, here
  // "start". The name is taken as it comes, even when empty.
  const std::vector<Case> cases = {
      {{{"name", "Den"}, {"type", "baby"}, {"device_id", "c"}}, "Den", "baby"},
      {{{"name", ""}, {"type", "fab4"}}, "", "fab4"},
      {{{"name", "Hall"}, {"device_id", "c"}}, "Hall", "squeezeplay"},
      {{{"name", "Hall"}, {"type", "other"}, {"device_id", "4"}}, "Hall", "squeezebox2"},
      {{{"name", "Hall"}, {"device_id", "1"}}, "Hall", "start"},   // an id of no model
      {{{"name", "Hall"}, {"device_id", "1f"}}, "Hall", "start"},  // outside the table
      {{{"name", "Hall"}, {"device_id", "zz"}}, "Hall", "start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.ucp));
    // The same id returns the same player in each round, so name and model are set back to "start"
    // to keep one case from leaking into the next.
    const auto player = YVPlayer::YVPlayerWithID("00:04:20:00:00:21", nullptr);
    player->setName("start");
    player->setModel("start");
    player->updateFromUdapPacket(Value{{"ucp", c.ucp}});
    EXPECT_EQ(player->name(), c.name);
    EXPECT_EQ(player->model(), c.model);
  }
}

TEST_F(PlayersTest, AServerListEntryFillsThePlayer) {
  const auto current = server(9101);
  // Set so that the fallback for play-other-tracks is true and can be told apart from the explicit
  // "0" of the first entry.
  current->setCanContextMenu(true);
  // Flags may come as numbers or as texts: "0" for playtrackalbum reads as false and overrides the
  // server's capability.
  const auto p = YVPlayer::validateNewPlayer(
      entry("00:04:20:00:00:31", "Kitchen",
            {{"uuid", "abc"}, {"canpoweroff", 1}, {"digitalVolumeControl", 0}, {"playtrackalbum", "0"}}),
      current);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name(), "Kitchen");
  EXPECT_EQ(p->model(), "baby");
  EXPECT_EQ(p->uuid(), "abc");
  EXPECT_TRUE(p->isplayer());
  EXPECT_TRUE(p->canpoweroff());
  EXPECT_FALSE(p->digitalVolumeControl());
  EXPECT_FALSE(p->playothertracks());

  // Without the flags: digital volume follows isplayer, play-other-tracks
  // the server's context-menu capability; the name falls back to the model,
  // then to "Player".
  Value bare = {{"playerid", "00:04:20:00:00:32"}, {"isplayer", 1}, {"model", "receiver"}, {"name", Value()}};
  const auto q = YVPlayer::validateNewPlayer(bare, current);
  EXPECT_TRUE(q->digitalVolumeControl());
  EXPECT_TRUE(q->playothertracks());
  EXPECT_EQ(q->name(), "receiver");
  // The name 7 is not a text and there is no model either, so the last fallback applies.
  const auto r = YVPlayer::validateNewPlayer(Value{{"playerid", "00:04:20:00:00:33"}, {"name", 7}}, current);
  EXPECT_EQ(r->name(), "Player");
  // An entry without an id, or one that is no dictionary, makes no player.
  EXPECT_FALSE(YVPlayer::validateNewPlayer(Value{{"name", "x"}}, current));
  EXPECT_FALSE(YVPlayer::validateNewPlayer(Value("players"), current));
}

TEST_F(PlayersTest, TheOwnPlayerUnderAGenericNameIsRenamedToTheDevice) {
  const auto current = server(9101);
  const auto own = YVPlayer::validateNewPlayer(entry(test::kOwnMAC, "SqueezePlay-1"), current);
  ASSERT_TRUE(own);
  // The device's name depends on the machine running the test, so the check asks for a different,
  // non-empty name and not for a fixed text.
  EXPECT_NE(own->name(), "SqueezePlay-1");
  EXPECT_FALSE(own->name().empty());
  const std::string renamed = toJsonText(Value::array({"name", own->name()}));
  const auto sent = transport->sentCommands();
  // The new name has to be sent to the server as well, not just set on the player.
  EXPECT_NE(std::find(sent.begin(), sent.end(), renamed), sent.end());
  transport->clear();
  YVPlayer::validateNewPlayer(entry(test::kOwnMAC, "Phone"), current);
  EXPECT_EQ(own->name(), "Phone");
  // A name that is not generic is taken over as given, and no name command goes out.
  for (const auto& s : transport->sentCommands()) EXPECT_EQ(s.find("\"name\""), std::string::npos) << s;
}

TEST_F(PlayersTest, TheOwnPlayerSendsTheBitrateLimitOfItsNetwork) {
  const auto current = server(9101);
  ASSERT_FALSE(current->useLossless());
  const auto own = YVPlayer::YVPlayerWithID(test::kOwnMAC, current);
  // No limit is stored yet, so the limit falls back to 128.
  EXPECT_EQ(transport->sentCommands().back(), R"(["playerpref","maxBitrate",128])");
  // addAppState takes the value first and the key second. One limit is stored as a number and the
  // other as a text; both go out as numbers.
  YVAppState::addAppState(Value(256), Value("bitrateLimitWiFi"));
  YVAppState::addAppState(Value("96"), Value("bitrateLimitCell"));
  // The notification alone makes the own player send its limit again: 96, the cell value. After
  // setUseLossless(true) the WiFi value, 256, is sent instead.
  platform::NotificationCenter::defaultCenter().post("YarvoBoolSettingChanged", nullptr,
                                                     Value{{"YarvoSettingName", "bitrateLimitCell"}});
  EXPECT_EQ(transport->sentCommands().back(), R"(["playerpref","maxBitrate",96])");
  own->setUseLossless(true);
  own->setBitrateLimit();
  EXPECT_EQ(transport->sentCommands().back(), R"(["playerpref","maxBitrate",256])");
  // Taken before an unrelated setting change and a call on a foreign player, neither of which may
  // send a command. The subscriptions made for the new player do not count among sentCommands.
  const size_t before = transport->sentCommands().size();
  platform::NotificationCenter::defaultCenter().post("YarvoBoolSettingChanged", nullptr,
                                                     Value{{"YarvoSettingName", "keepConnection"}});
  YVPlayer::YVPlayerWithID("00:04:20:00:00:41", current)->setBitrateLimit();  // not the device's own
  EXPECT_EQ(transport->sentCommands().size(), before);
}

// Stands in for the built-in player and writes down each init and disconnect in order, with the
// lossless flag spelled out, so a test can compare the whole sequence at once.
struct FakeLocalAudio : YVLocalAudioController {
  std::vector<std::string> calls;
  bool isConnected = false;
  void initSingleton(const std::string& address, bool lossless) override {
    calls.push_back("init " + address + (lossless ? " lossless" : " lossy"));
    isConnected = true;
  }
  void disconnect() override {
    calls.push_back("disconnect");
    isConnected = false;
  }
  bool connected() const override { return isConnected; }
  bool isPlaying() const override { return false; }
};

TEST_F(PlayersTest, TheBuiltInPlayerIsTakenOnceAndAlwaysStartedLossless) {
  EXPECT_FALSE(YVPlayer::initLocalAudioWithIPString("127.0.0.1", true));  // no controller installed yet
  auto fake = std::make_shared<FakeLocalAudio>();
  test::shell().localAudio = fake;
  const int askedBefore = test::shell().localAudioAsked;
  // A controller offered by the shell is not enough: none is held until the first init takes it.
  EXPECT_FALSE(YVPlayer::localAudioController());
  EXPECT_EQ(YVPlayer::initLocalAudioWithIPString("127.0.0.1", false), fake);
  EXPECT_EQ(YVPlayer::initLocalAudioWithIPString("127.0.0.2", true), fake);
  EXPECT_EQ(YVPlayer::localAudioController(), fake);
  // Measured as a difference so that the count covers just the two inits: the first asks the
  // shell, the second uses the controller already held.
  EXPECT_EQ(test::shell().localAudioAsked - askedBefore, 1);
  // The single disconnect belongs to taking the controller over; the second init follows without
  // one. The first init was asked for false and still starts lossless.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"disconnect", "init 127.0.0.1 lossless", "init 127.0.0.2 lossless"}));
}

TEST_F(PlayersTest, TheOwnPlayerBringsItsMenuItemsWhileCurrent) {
  // A reference, not a copy: the list grows while the current player changes and is compared at
  // the end.
  const std::vector<std::string>& calls = test::shell().menuItemCalls;
  const auto current = server(9101);
  const auto own = YVPlayer::YVPlayerWithID(test::kOwnMAC, current);
  const auto other = YVPlayer::YVPlayerWithID("00:04:20:00:00:51", current);
  YVPlayer::setCurrentPlayer(own);
  YVPlayer::setCurrentPlayer(other);
  YVPlayer::setCurrentPlayer(own);
  // The list ends with two adds and no remove between them, so adds and removes do not come in
  // strict pairs and a repeated add has to be accepted.
  EXPECT_EQ(calls, (std::vector<std::string>{"add 65536", "remove 65536", "add 65536", "add 65536"}));
}

// --- the server status's player list ---

TEST_F(PlayersTest, PlayersAppearAndDisappearWithTheServersStatus) {
  const auto current = server(9101);
  const auto other = server(9102);
  EventRecorder events;
  YVPlayer::registerPlayerNotifier(&events, YVPlayerEvent::kPlayerAdded | YVPlayerEvent::kPlayerRemoved);
  // Den is listed but not connected, so it gets no player and cannot be chosen.
  Value status = {{"players_loop", Value::array({entry("00:04:20:00:00:61", "Kitchen"),
                                                  entry("00:04:20:00:00:62", "Den", {{"connected", 0}}),
                                                  entry("00:04:20:00:00:63", "Hall")})}};
  const auto first = YVPlayerListReconciler::reconcile(current, status);
  ASSERT_TRUE(first.chosen);
  EXPECT_EQ(first.chosen->name(), "Kitchen");
  EXPECT_EQ(YVPlayer::playersForServer(current).size(), 2u);
  EXPECT_FALSE(YVPlayer::findPlayer("00:04:20:00:00:62"));

  // Another server's list leaves these alone.
  YVPlayerListReconciler::reconcile(other, Value{{"players_loop", Value::array()}});
  EXPECT_EQ(YVPlayer::playersForServer(current).size(), 2u);

  // Kitchen goes from the front, leaving Den and Hall. Den is still not connected, so Hall becomes
  // the choice.
  status["players_loop"].erase(0);
  const auto second = YVPlayerListReconciler::reconcile(current, status);
  EXPECT_EQ(second.chosen->name(), "Hall");
  EXPECT_FALSE(YVPlayer::findPlayer("00:04:20:00:00:61"));
  // A status with no players_loop counts as an empty list, so Hall goes too.
  YVPlayerListReconciler::reconcile(current, Value{{"player count", 0}});
  EXPECT_TRUE(YVPlayer::playersForServer(current).empty());
  EXPECT_EQ(events.own, (std::vector<std::string>{"added:00:04:20:00:00:61", "added:00:04:20:00:00:63",
                                                  "removed:00:04:20:00:00:61", "removed:00:04:20:00:00:63"}));
}

TEST_F(PlayersTest, TheOwnPlayerGoesOnlyAfterAMinuteMissing) {
  const auto current = server(9101);
  const auto other = server(9102);
  // Another server lists the device's player, which exists only for the
  // current one: that server should ask again.
  const auto refused = YVPlayerListReconciler::reconcile(
      other, Value{{"players_loop", Value::array({entry(test::kOwnMAC, "Phone")})}});
  EXPECT_TRUE(refused.ownPlayerRefused);
  EXPECT_FALSE(refused.chosen);

  YVPlayerListReconciler::reconcile(current, Value{{"players_loop", Value::array({entry(test::kOwnMAC, "Phone")})}});
  ASSERT_TRUE(YVPlayer::findPlayer(test::kOwnMAC));
  const Value empty = {{"players_loop", Value::array()}};
  // The first list without the player starts the minute. At 59 s it is still kept; at exactly 60 s
  // the next list removes it.
  YVPlayerListReconciler::reconcile(current, empty);
  Scheduler::main().advance(59);
  YVPlayerListReconciler::reconcile(current, empty);
  EXPECT_TRUE(YVPlayer::findPlayer(test::kOwnMAC));
  Scheduler::main().advance(1);
  YVPlayerListReconciler::reconcile(current, empty);
  EXPECT_FALSE(YVPlayer::findPlayer(test::kOwnMAC));

  // Listed again, then missing: the minute starts afresh.
  YVPlayerListReconciler::reconcile(current, Value{{"players_loop", Value::array({entry(test::kOwnMAC, "Phone")})}});
  // This starts a new minute. Had the start of the earlier absence been kept, 90 s would have
  // passed at the last list and the player would be gone.
  YVPlayerListReconciler::reconcile(current, empty);
  Scheduler::main().advance(30);
  YVPlayerListReconciler::reconcile(current, empty);
  EXPECT_TRUE(YVPlayer::findPlayer(test::kOwnMAC));
}

}  // namespace
}  // namespace yarvo
