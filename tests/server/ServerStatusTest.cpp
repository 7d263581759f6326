// What a server does with its status: the first status of a connection,
// the capability queries, the version rule, the library-cache verdict, the
// preferences and the players.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::kOwnMAC;
using test::NotificationRecorder;
using test::playerEntry;
using test::statusListing;

// Tests compare against the whole mask, so a verdict that set only some of the bits would fail.
constexpr uint32_t kAll = YVServer::kAllCachesInvalid;

// A test here drives a server through its fake stream: it subscribes, pushes status values, and
// reads the effect from the server's getters, the stored app state, the recorded notifications or
// the requests sent.
class ServerStatus : public test::ServerModelTest {
 protected:
  // The current server, connected.
  std::shared_ptr<YVServer> connectedServer(const std::string& url = "127.0.0.1:9001") {
    // The first server registered in a test becomes the current one, so a test that needs both
    // kinds must create the current server first.
    auto server = YVServer::initWithURLString(url);
    streams.of(server).subscribe();
    return server;
  }
  void push(const std::shared_ptr<YVServer>& server, const Value& status) { streams.of(server).pushStatus(status); }
  static std::vector<std::string> playerIDs(const std::shared_ptr<YVServer>& server) {
    std::vector<std::string> ids;
    for (const auto& p : YVPlayer::playersForServer(server)) ids.push_back(p->playerID());
    return ids;
  }
};

// Two statuses on one connection give one connected announcement but two player checks, since the
// check belongs to every status and the announcement only to the first.
TEST_F(ServerStatus, TheFirstStatusOfEachConnectionRefreshesAndAnnouncesOnce) {
  auto server = connectedServer();
  NotificationRecorder connected(YVServerEvents::kServerStreamConnected);
  NotificationRecorder checked(YVServerEvents::kPlayersCheckNumber);
  push(server, Value::object());
  push(server, Value::object());
  EXPECT_TRUE(server->hasSubscription());
  EXPECT_EQ(connected.count(), 1u);
  EXPECT_EQ(checked.count(), 2u);
  // Both queries come from the first status. The second status adds none, so the count stays at 2
  // until a new connection brings it to 4.
  EXPECT_EQ(sent(server, "can").size(), 2u);

  streams.of(server).createStream(false);  // a new connection
  streams.of(server).subscribe();
  push(server, Value::object());
  EXPECT_EQ(connected.count(), 2u);
  // The notification carries the server itself as its object, so an observer can tell which server
  // connected.
  EXPECT_EQ(connected.objects[1], server.get());
  EXPECT_EQ(sent(server, "can").size(), 4u);

  // A value that is not a status is ignored.
  for (const Value& junk : {Value("status"), Value::array({1, 2}), Value(7)}) push(server, junk);
  // Three real statuses made three checks. The text, the array and the number pushed above added
  // none.
  EXPECT_EQ(checked.count(), 3u);
}

TEST_F(ServerStatus, CapabilityQueriesAndTheirReplies) {
  auto server = connectedServer();
  push(server, Value::object());
  // The ids of these two requests are what ties a reply to its question, so they are kept for the
  // replies made below.
  const auto queries = sent(server, "can");
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[0].fragment, Value::parse(R"(["can","globalsearch","items","?"])"));
  EXPECT_EQ(queries[1].fragment, Value::parse(R"(["can","playlist","playtrackalbum","?"])"));
  EXPECT_FALSE(server->canGlobalsearch());
  // An empty format string means that no answer has come yet. It differs from the answer 0, which
  // yields a command of its own further down.
  EXPECT_EQ(server->playtrackalbumFormatString(), "");

  // Malformed or unknown replies change nothing.
  server->canCometCallback(Value{{"id", queries[0].id}});
  // The reply has data but no id, so there is no query to credit it to; the next one has an id
  // that no query used.
  server->canCometCallback(Value{{"data", {{"_can", 1}}}});
  server->canCometCallback(Value{{"id", 999}, {"data", {{"_can", 1}}}});
  EXPECT_FALSE(server->canGlobalsearch());

  transport->reply(queries[0].id, Value{{"_can", 1}});
  EXPECT_TRUE(server->canGlobalsearch());
  // A refusal still selects a usable command: the playlistcontrol form with a play_index instead
  // of the playtrackalbum form.
  transport->reply(queries[1].id, Value{{"_can", 0}});
  EXPECT_EQ(server->playtrackalbumFormatString(), R"(["playlistcontrol","cmd:load"%@,"play_index:%d"])");
  // An id given as text finds its query too.
  server->canCometCallback(Value{{"id", std::to_string(queries[1].id)}, {"data", {{"_can", "1"}}}});
  // This was the second reply to the same query, so the id must stay known after the first one.
  // The later answer replaces the earlier, and the text "1" counts as yes.
  EXPECT_EQ(server->playtrackalbumFormatString(), R"(["playlist","playtrackalbum"%@,"list_index:%d"])");
}

TEST_F(ServerStatus, NothingIsQueriedWhileTheStreamIsNotSubscribed) {
  auto server = connectedServer();
  // The server is marked as unsubscribed at the transport after it has connected, so a status that
  // arrives anyway must not send either query.
  transport->unsubscribed.insert(server.get());
  push(server, Value::object());
  EXPECT_TRUE(sent(server, "can").empty());
  EXPECT_FALSE(server->canGlobalsearch());
}

// Version parts compare as numbers: 7.10.1 and 10.0 lie above 7.4, although as text both would
// sort before it. A text that does not start with a number, or a version that is not text, teaches
// nothing, which is kept apart from the learnt 0.
TEST_F(ServerStatus, TheVersionTeachesTheContextMenuCapabilityOnce) {
  struct Case {
    Value version;
    int32_t capability;
  } cases[] = {
      {"7.3.9", 0}, {"7.4", YVServer::kYes}, {"7.10.1", YVServer::kYes}, {"10.0", YVServer::kYes},
      {"SN 1.0", YVServer::kNotLearnt}, {7.9, YVServer::kNotLearnt},
  };
  // Because the capability is learnt once per server, each of the six cases needs a server of its
  // own, on ports 9100 to 9105. The server after the loop uses 9199 to stay clear of them.
  int port = 9100;
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.version));
    auto server = connectedServer("127.0.0.1:" + std::to_string(port++));
    push(server, Value{{"version", c.version}});
    EXPECT_EQ(server->capabilities().canContextMenu, c.capability);
    // The case 7.9 is a JSON number, so there is no text to compare the version with.
    if (c.version.is_string()) {
      EXPECT_EQ(server->version(), c.version.get<std::string>());
    }
  }
  // Learnt once: a later version leaves it.
  auto server = connectedServer("127.0.0.1:9199");
  push(server, Value{{"version", "7.3"}});
  push(server, Value{{"version", "8.0"}});
  EXPECT_EQ(server->capabilities().canContextMenu, 0);
  // Only the capability is frozen by the first version; the version text itself follows the latest
  // status.
  EXPECT_EQ(server->version(), "8.0");
}

struct CacheCase {
  const char* what;
  Value stored;  // the "serverinfo" of the previous validation; null: none
  Value status;
  bool invalid;
};

class CacheValidation : public ServerStatus, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheValidation, TheVerdict) {
  const CacheCase& c = GetParam();
  if (!c.stored.is_null()) {
    Value stored = c.stored;
    // The marker "self" in a case stands for the address of the server under test, written in the
    // full form with scheme and port that the validation stores.
    if (stored.contains("server_URL") && stored["server_URL"] == "self") stored["server_URL"] = "http://127.0.0.1:9001";
    YVAppState::addAppState(stored, "serverinfo");
  }
  // The stored state has to be in place before the push, because the status is judged against it
  // and then replaces it.
  auto server = connectedServer();
  // The bit 0x4 is a marker. A good verdict must leave it as it is rather than clear it to 0, and
  // a bad one must replace it with the full mask.
  server->setCacheInfo(0x4);
  NotificationRecorder invalidated(YVServerEvents::kServerInvalidCache);
  push(server, c.status);
  EXPECT_EQ(server->cacheInfo(), c.invalid ? kAll : 0x4u);
  EXPECT_EQ(invalidated.count(), c.invalid ? 1u : 0u);
  // The state of this validation is kept for the next.
  EXPECT_EQ(YVAppState::getAppStateForKey("serverinfo"), server->serverinfo());
  // The address is kept beside the totals, so that the next validation can tell whether they
  // belong to this server.
  EXPECT_EQ(server->serverinfo()["server_URL"], "http://127.0.0.1:9001");
}

// This must stay above kCacheCases: objects in one source file are initialised in the order of
// their definition, and the cases copy these values.
const Value kTotals = {{"info total albums", 10}, {"info total artists", 4}, {"info total genres", 2},
                       {"info total songs", 120}, {"lastscan", 1000}};

// The base is taken by value, so the shared totals stay unchanged. A null change removes its key:
// with "info total genres" set to null, the other four keys remain.
Value with(Value base, const Value& changes) {
  for (auto& [k, v] : changes.items()) {
    if (v.is_null())
      base.erase(k);
    else
      base[k] = v;
  }
  return base;
}

// The totals decide first of all by equality: 121 songs against a stored 120 is invalid, and so is
// a stored total that the status lacks, while a total that only the status has does no harm. The
// scan time may grow, from 1000 to 2000, but not fall to 999, and a stored 0 is not compared with
// the 5 that follows.
const CacheCase kCacheCases[] = {
    {"nothing stored", Value(), kTotals, true},
    {"another server's state", with(kTotals, {{"server_URL", "http://127.0.0.2:9000"}}), kTotals, true},
    {"no server stored", kTotals, kTotals, true},
    {"the same library", with(kTotals, {{"server_URL", "self"}}), kTotals, false},
    {"totals as number texts", with(kTotals, {{"server_URL", "self"}}),
     with(kTotals, {{"info total songs", "120"}, {"lastscan", "1000"}}), false},
    {"a newer scan", with(kTotals, {{"server_URL", "self"}}), with(kTotals, {{"lastscan", 2000}}), false},
    {"an older scan", with(kTotals, {{"server_URL", "self"}}), with(kTotals, {{"lastscan", 999}}), true},
    {"no scan stored", with(kTotals, {{"server_URL", "self"}, {"lastscan", 0}}), with(kTotals, {{"lastscan", 5}}),
     false},
    {"more songs", with(kTotals, {{"server_URL", "self"}}), with(kTotals, {{"info total songs", 121}}), true},
    {"a total gone", with(kTotals, {{"server_URL", "self"}}), with(kTotals, {{"info total genres", nullptr}}), true},
    {"a total not stored", with(kTotals, {{"server_URL", "self"}, {"info total genres", nullptr}}),
     with(kTotals, {{"info total genres", 3}}), false},
};

INSTANTIATE_TEST_SUITE_P(Table, CacheValidation, ::testing::ValuesIn(kCacheCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so "another
                           // server's state" becomes "another_server_s_state". Two descriptions
                           // must not become equal this way, since names within a suite have to be
                           // unique.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(ServerStatus, OnlyTheCurrentServerKeepsLibraryState) {
  auto current = connectedServer("127.0.0.1:9001");
  auto other = connectedServer("127.0.0.1:9002");
  NotificationRecorder invalidated(YVServerEvents::kServerInvalidCache);
  // These totals would make the current server invalidate its caches, as nothing is stored yet.
  // From the other server they are neither announced, copied nor stored.
  push(other, kTotals);
  EXPECT_EQ(invalidated.count(), 0u);
  EXPECT_FALSE(other->serverinfo().contains("info total songs"));
  EXPECT_TRUE(YVAppState::getAppStateForKey("serverinfo").is_null());
  push(current, with(kTotals, {{"info total songs", Value::array({1})}}));  // a total of the wrong kind is not copied
  EXPECT_FALSE(current->serverinfo().contains("info total songs"));
  // One total of the wrong kind is dropped by itself; the rest of the same status is still taken.
  EXPECT_EQ(current->serverinfo()["info total albums"], 10);
}

TEST_F(ServerStatus, AFullRescanEndsWithEveryCacheInvalid) {
  auto server = connectedServer();
  // The stored totals equal those pushed below, so ordinary validation finds nothing wrong and a
  // full mask at the end can come only from the rescan.
  YVAppState::addAppState(with(kTotals, {{"server_URL", "http://127.0.0.1:9001"}}), "serverinfo");
  push(server, kTotals);
  ASSERT_EQ(server->cacheInfo(), 0u);

  auto other = connectedServer("127.0.0.1:9002");
  other->triggerFullRescan();  // not current: nothing
  EXPECT_FALSE(other->doingFullRescan());

  server->triggerFullRescan();
  push(server, with(kTotals, {{"rescan", 1}}));
  EXPECT_EQ(server->cacheInfo(), 0u);  // still running: validated as usual
  EXPECT_TRUE(server->doingFullRescan());
  NotificationRecorder invalidated(YVServerEvents::kServerInvalidCache);
  // The change from 1 to 0 marks the end of the rescan. The totals are still the same, yet every
  // cache is given up.
  push(server, with(kTotals, {{"rescan", 0}}));
  EXPECT_EQ(server->cacheInfo(), kAll);
  EXPECT_FALSE(server->doingFullRescan());
  EXPECT_EQ(invalidated.count(), 1u);
}

TEST_F(ServerStatus, FlushingReplacesTheBitsAndAlwaysAnnounces) {
  auto server = connectedServer();
  NotificationRecorder invalidated(YVServerEvents::kServerInvalidCache);
  server->flushCache();
  EXPECT_EQ(server->cacheInfo(), kAll);
  // The argument replaces the mask instead of being added to it, so 0 clears all bits, and even
  // that is announced.
  server->flushCache(0);
  EXPECT_EQ(server->cacheInfo(), 0u);
  server->flushCache(0x12);
  EXPECT_EQ(server->cacheInfo(), 0x12u);
  EXPECT_EQ(invalidated.count(), 3u);
  for (const void* object : invalidated.objects) EXPECT_EQ(object, server.get());
}

TEST_F(ServerStatus, PreferencesOfTheStatus) {
  auto server = connectedServer();
  // The double space between the first two articles must not produce an empty article.
  push(server, Value{{"ignoredarticles", "The  Die Les"}, {"browseagelimit", 30}, {"noGenreFilter", 1},
                     {"player count", 3}});
  EXPECT_EQ(server->ignoredarticles(), (std::vector<std::string>{"The", "Die", "Les"}));
  EXPECT_EQ(YVAppState::getAppStateForKey("ignoredarticles"), Value::array({"The", "Die", "Les"}));
  EXPECT_EQ(server->browseagelimit(), 30);
  EXPECT_TRUE(server->noGenreFilter());
  EXPECT_EQ(server->numplayers(), 3);

  // A status that omits a preference resets it: the filter goes off and the player count to 0. An
  // age limit of 0 gives the default of 100, and only the articles survive.
  push(server, Value{{"browseagelimit", 0}});
  EXPECT_EQ(server->browseagelimit(), 100);
  EXPECT_FALSE(server->noGenreFilter());
  EXPECT_EQ(server->numplayers(), 0);
  EXPECT_EQ(server->ignoredarticles(), (std::vector<std::string>{"The", "Die", "Les"}));  // the stored list

  // A server that is not current leaves the stored articles alone.
  auto other = connectedServer("127.0.0.1:9002");
  push(other, Value{{"ignoredarticles", "Le"}, {"browseagelimit", 7}});
  EXPECT_EQ(YVAppState::getAppStateForKey("ignoredarticles"), Value::array({"The", "Die", "Les"}));
  // The age limit belongs to each server, so the other one takes its 7 even though its articles
  // are not stored.
  EXPECT_EQ(other->browseagelimit(), 7);
}

TEST_F(ServerStatus, PlayersAreCreatedUpdatedAndRemovedAsTheListSays) {
  auto server = connectedServer();
  push(server, statusListing({"00:04:20:00:00:01", "00:04:20:00:00:02"}));
  EXPECT_EQ(playerIDs(server), (std::vector<std::string>{"00:04:20:00:00:01", "00:04:20:00:00:02"}));

  // A player not listed goes at once; one listed as not connected too.
  Value status = statusListing({"00:04:20:00:00:01"});
  Value gone = playerEntry("00:04:20:00:00:03");
  // This id is new to the server, so the entry must not leave a player behind.
  gone["connected"] = 0;
  status["players_loop"].push_back(gone);
  push(server, status);
  EXPECT_EQ(playerIDs(server), std::vector<std::string>{"00:04:20:00:00:01"});

  // A status without a list removes every player.
  push(server, Value{{"player count", 0}});
  EXPECT_TRUE(playerIDs(server).empty());
}

TEST_F(ServerStatus, TheDevicesOwnPlayerGoesOnlyAfterAMinuteMissing) {
  auto server = connectedServer();
  push(server, statusListing({kOwnMAC, "00:04:20:00:00:01"}));
  ASSERT_TRUE(YVPlayer::findPlayer(kOwnMAC));
  EXPECT_TRUE(YVPlayer::findPlayer(kOwnMAC)->isMyself());

  // The minute counts from this status. At 59 s the player is still there; at 60 s the next status
  // that lacks it removes it.
  push(server, statusListing({"00:04:20:00:00:01"}));  // missing from now on
  advance(59);
  push(server, statusListing({"00:04:20:00:00:01"}));
  EXPECT_TRUE(YVPlayer::findPlayer(kOwnMAC));
  advance(1);
  push(server, statusListing({"00:04:20:00:00:01"}));
  EXPECT_FALSE(YVPlayer::findPlayer(kOwnMAC));
}

TEST_F(ServerStatus, ANonCurrentServerListingThisDeviceIsAskedAgainAtMostOnceASecond) {
  auto current = connectedServer("127.0.0.1:9001");
  auto other = connectedServer("127.0.0.1:9002");
  const Value listing = statusListing({kOwnMAC});
  // No time is advanced between the five statuses, so they share one instant and only the first
  // may lead to a request.
  for (int i = 0; i < 5; ++i) push(other, listing);  // each reply would ask again
  EXPECT_FALSE(YVPlayer::findPlayer(kOwnMAC));
  ASSERT_EQ(sent(other, "serverstatus").size(), 1u);
  EXPECT_EQ(sent(other, "serverstatus")[0].fragment, YVServer::statusCommand());
  advance(1);
  push(other, listing);
  EXPECT_EQ(sent(other, "serverstatus").size(), 2u);
  // The current server is never asked for that reason.
  push(current, listing);
  EXPECT_TRUE(sent(current, "serverstatus").empty());
}

TEST(ServerStatusCommand, AsksForThePreferencesTheModelReads) {
  // Both sides are compared as parsed JSON: spacing does not matter, but the order of the elements
  // and of the names inside each text does.
  EXPECT_EQ(YVServer::statusCommand(),
            Value::parse(R"(["serverstatus",0,255,"prefs:ignoredarticles,browseagelimit,noGenreFilter,PLUGIN_TRACKSTAT,audiodir","playerprefs:playtrackalbum,digitalVolumeControl"])"));
}

}  // namespace
}  // namespace yarvo
