/*
 * Runs the player model over real Bayeux requests and a real stream against a scripted server on
 * loopback. SetUp installs the reply script, starts the server and waits for the subscription; a
 * test then passes a player list to the reconciler and watches the players it made. Replies and
 * pushes arrive asynchronously, so the tests wait with runUntil before they check state. What the
 * server received is read back from its posts as JSON text.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "server/BayeuxFixture.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerListReconciler.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;
using test::BayeuxFixture;
using test::commandOf;

constexpr const char* kKitchen = "00:04:20:00:50:01";
constexpr const char* kDen = "00:04:20:00:50:02";

// The player model over the real Bayeux requests and stream, against the
// fake server on loopback.
class PlayersAgainstTheFakeServer : public ::testing::Test {
 protected:
  void SetUp() override {
    YVAppState::setMAC("00:04:20:aa:bb:cc");
    // The server status gets no data: the tests hand the player lists over
    // themselves.
    f.script([this](const Value& request, const std::string&) -> std::optional<Value> {
      // A request is a pair: the player id first, then the command words.
      const std::string player = request[0].get<std::string>();
      const Value& words = request[1];
      if (words[0] == "status" && player == kKitchen) {
        // The script runs on the fake server's thread, so the status is copied out under the lock.
        std::lock_guard lock(m_mutex);
        return m_kitchenStatus;
      }
      if (words[0] == "getexternalvolumeinfo") return Value::array({"getexternalvolumeinfo", "precise:1"});
      if (words[0] == "trackstat") return Value{{"rating", 60}};
      if (words[0] == "playerpref") return Value{{"_p2", "0"}};
      return Value::object();
    });
    // The script is in place before the server starts, so even the first request finds its
    // answers. The fatal check below keeps a test body from running without a subscription.
    f.start();
    ASSERT_TRUE(f.waitSubscribed());
  }

  Value listing(const std::vector<std::string>& ids) {
    Value loop = Value::array();
    for (const auto& id : ids) {
      // The name comes from the last two characters of the id: "00:04:20:00:50:01" gives "P01".
      loop.push_back({{"playerid", id}, {"name", "P" + id.substr(15)}, {"isplayer", 1}, {"connected", 1}});
    }
    return Value{{"players_loop", loop}};
  }
  // The commands the server received for the player, as JSON text.
  std::vector<std::string> commandsFor(const std::string& player) {
    std::vector<std::string> out;
    for (const auto& m : f.postedOn("/slim/request")) {
      if (m["data"]["request"][0] == player) out.push_back(toJsonText(commandOf(m)));
    }
    return out;
  }
  bool waitForCommand(const std::string& player, const std::string& command) {
    // A post arrives some time after the call that made it, so the list is read again until the
    // command turns up. The match is on the exact JSON text, at any position among the player's
    // commands.
    return runUntil(
        [&] {
          const auto sent = commandsFor(player);
          return std::find(sent.begin(), sent.end(), command) != sent.end();
        },
        5);
  }

  // Declared before the fixture: the fake server's thread reads them until
  // the fixture is destroyed.
  std::mutex m_mutex;
  Value m_kitchenStatus = {{"mode", "play"},
                           {"mixer volume", 35},
                           {"power", 1},
                           {"playlist_tracks", 2},
                           {"playlist_loop", Value::array({{{"id", 77}, {"title", "Song"}}})}};
  BayeuxFixture f{false};
};

TEST_F(PlayersAgainstTheFakeServer, PlayersFollowTheirPushedStatusAndTheirCommandsArriveAsSent) {
  YVPlayerListReconciler::reconcile(f.server, listing({kKitchen, kDen}));
  const auto kitchen = YVPlayer::findPlayer(kKitchen);
  ASSERT_TRUE(kitchen);
  YVPlayer::setCurrentPlayer(kitchen);
  // The status and the trackstat answer come back as separate replies, so both conditions have to
  // hold before the values are checked.
  ASSERT_TRUE(runUntil([&] { return kitchen->mode() == "play" && kitchen->useTrackStat(); }, 5));
  EXPECT_EQ(kitchen->volume(), 35);
  EXPECT_EQ(kitchen->power(), YVSyncedFeatures::kOn);
  EXPECT_EQ(kitchen->currentTrack()["id"], 77);
  EXPECT_EQ(kitchen->rating(), 60);
  ASSERT_TRUE(kitchen->syncedPlaylist());
  ASSERT_TRUE(runUntil([&] { return kitchen->volFeatures() == 8; }, 5));

  // A push on the subscription.
  f.fake.bayeux().pushToSubscriptions(std::string("/slim/playerstatus/") + kKitchen,
                                      Value{{"mode", "pause"}, {"mixer volume", -35}, {"playlist_tracks", 2}});
  ASSERT_TRUE(runUntil([&] { return kitchen->mode() == "pause"; }, 5));
  // A negative volume in the status means muted: -35 turns mute on.
  EXPECT_EQ(kitchen->mute(), YVSyncedFeatures::kOn);

  kitchen->doPlayPause(false);
  // 150 is out of range and reaches the server as 100.
  kitchen->doVolume(150);
  // The search text contains quotes and brackets that would split the command in two if it were
  // pasted into JSON unescaped. It has to arrive as one word.
  kitchen->searchAction(0, "load", "a\"],[\"b");
  EXPECT_TRUE(waitForCommand(kKitchen, R"(["pause",1])"));
  EXPECT_TRUE(waitForCommand(kKitchen, R"(["mixer","volume",100,"yarvo:1"])"));
  EXPECT_TRUE(waitForCommand(kKitchen, R"(["playlist","loadtracks","contributor.namesearch=a\"],[\"b"])"));

  // A serialized sequence: each step after the reply to the one before.
  struct Caller : platform::Trackable {
    int replies = 0;
  } caller;
  kitchen->beginCommandSequenceWithTarget(
      platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
          &caller, [&](const Value&, const std::shared_ptr<YVPlayer>&) { ++caller.replies; }),
      {}, true);
  kitchen->gotoTrack(1);
  kitchen->doSkip(true);
  const auto ids = kitchen->commitCommandSequence();
  ASSERT_TRUE(ids && ids->front() > 0);
  // Two commands were collected, and the caller's action runs once for the reply to each.
  ASSERT_TRUE(runUntil([&] { return caller.replies == 2; }, 5));
  EXPECT_TRUE(waitForCommand(kKitchen, R"(["button","jump_fwd"])"));
}

TEST_F(PlayersAgainstTheFakeServer, PlayersGoWithTheServersStatusAndTheirRoutingGoesWithThem) {
  YVPlayerListReconciler::reconcile(f.server, listing({kKitchen, kDen}));
  auto den = YVPlayer::findPlayer(kDen);
  ASSERT_TRUE(den);
  // Counts the stream's notifier records whose target is the given address.
  auto recordsFor = [&](const void* target) {
    size_t n = 0;
    for (const auto& record : f.stream().notifiers().records()) n += record->target == target;
    return n;
  };
  ASSERT_TRUE(runUntil([&] { return recordsFor(den.get()) > 0; }, 5));
  // Kept for comparing addresses after the player is gone; it is not dereferenced.
  const YVPlayer* raw = den.get();
  YVPlayerListReconciler::reconcile(f.server, listing({kKitchen}));
  EXPECT_FALSE(YVPlayer::findPlayer(kDen));
  std::weak_ptr<YVPlayer> weak = den;
  // The test gives up its own reference first, otherwise the weak pointer could never expire and
  // the wait below would run out.
  den.reset();
  ASSERT_TRUE(runUntil([&] { return weak.expired(); }, 5));
  EXPECT_EQ(recordsFor(raw), 0u);
  EXPECT_TRUE(YVPlayer::findPlayer(kKitchen));
}

}  // namespace
}  // namespace yarvo
