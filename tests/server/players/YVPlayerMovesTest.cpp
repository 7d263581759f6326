/*
 * Moves players between servers and between sync groups and checks the commands that carry out the
 * move. dropTo tells a player to connect to another server, grab pulls one into a group, and
 * syncPlayer looks for a master repeatedly until it is known. A move is finished by the servers,
 * so the tests play their part by handing new player lists to the reconciler. Delays run on the
 * main scheduler, which the tests advance by hand.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "server/players/PlayerTestSupport.h"
#include "server/players/YVPlayerListReconciler.h"
#include "server/players/YVPlayerMoves.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {
namespace {

using platform::Scheduler;

class PlayerMoves : public test::PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    // The first server made becomes the current one, so this order decides which of the two is
    // followed.
    current = server(9101);
    other = server(9102);
  }
  // The name is cut from the id: position 15 of "00:04:20:00:40:10" leaves "10", giving "P 10". An
  // id shorter than 15 characters would make substr throw.
  Value listing(const std::vector<std::string>& ids) {
    Value loop = Value::array();
    for (const auto& id : ids) loop.push_back(entry(id, "P " + id.substr(15)));
    return Value{{"players_loop", loop}};
  }
  std::shared_ptr<YVServer> current;
  std::shared_ptr<YVServer> other;
};

TEST_F(PlayerMoves, DroppingAPlayerOnTheCloudServiceRegistersItThere) {
  setenv("YARVO_CLOUD_DOMAIN", "127.0.0.3", 1);
  const auto cloud = server(9103, "127.0.0.3");
  const auto player = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:01", "Den", {{"uuid", "u1"}}), current);
  // Making a player on the current server already posts its subscriptions; without this clear they
  // would sit at posts[0] and posts[1].
  transport->clear();
  player->dropTo(cloud);
  ASSERT_EQ(transport->posts.size(), 2u);
  EXPECT_EQ(transport->posts[0].request->server, cloud);
  EXPECT_EQ(transport->posts[0].request->player.playerID, "");  // a server command
  EXPECT_EQ(toJsonText(transport->posts[0].messages[0].fragment),
            R"(["playerRegister","u1","00:04:20:00:40:01","Den"])");
  EXPECT_EQ(transport->posts[1].request->server, current);
  EXPECT_EQ(transport->posts[1].request->player.playerID, player->playerID());
  EXPECT_EQ(toJsonText(transport->posts[1].messages[0].fragment), R"(["connect","127.0.0.3"])");
  unsetenv("YARVO_CLOUD_DOMAIN");
}

TEST_F(PlayerMoves, APlayerOfAnotherServerIsToldThroughThatServer) {
  const auto third = server(9104, "127.0.0.4");
  const auto player = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:02", "Den"), other);
  transport->clear();
  player->dropTo(third);
  // One command, where the cloud service takes two: an ordinary server gets no registration.
  ASSERT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(transport->posts[0].request->server, other);
  EXPECT_EQ(transport->posts[0].request->player.playerID, player->playerID());
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["connect","127.0.0.4"])"});
}

TEST_F(PlayerMoves, APulledPlayerJoinsTheGroupWhenItShowsUp) {
  YVPlayerListReconciler::reconcile(current, listing({"00:04:20:00:40:10"}));
  const auto master = YVPlayer::findPlayer("00:04:20:00:40:10");
  // A status without sync fields gives the master a group of its own, which grab needs as its
  // destination.
  ASSERT_TRUE(pushStatus(master, Value{{"mode", "play"}}));
  const auto group = master->syncedPlaylist();
  ASSERT_TRUE(group);

  YVPlayerListReconciler::reconcile(other, listing({"00:04:20:00:40:11"}));
  const auto moving = YVPlayer::findPlayer("00:04:20:00:40:11");
  transport->clear();
  moving->grab(group);
  EXPECT_EQ(transport->sentCommandsTo(other.get()), std::vector<std::string>{R"(["connect","127.0.0.1"])"});
  // Besides sending the connect command, grab leaves a command waiting under the player's id, to
  // be carried out once the current server lists the player.
  EXPECT_EQ(YVPlayerMoves::showupCount(moving->playerID()), 1u);

  // The move takes effect on the servers: the other one drops the player,
  // the current one lists it.
  transport->clear();
  YVPlayerListReconciler::reconcile(other, listing({}));
  // The held pointer keeps the removed object alive, so its id can still be read.
  EXPECT_FALSE(YVPlayer::findPlayer(moving->playerID()));
  YVPlayerListReconciler::reconcile(current, listing({"00:04:20:00:40:10", "00:04:20:00:40:11"}));
  const auto arrived = YVPlayer::findPlayer("00:04:20:00:40:11");
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrived->server(), current);
  EXPECT_EQ(arrived->syncedPlaylist(), group);
  EXPECT_EQ(group->players(), (YVSyncedPlaylist::Players{master, arrived}));
  const auto sync = transport->lastMessage(R"(["sync","00:04:20:00:40:11"])");
  ASSERT_TRUE(sync);
  // The sync command is addressed to the master and names the joining player as its argument.
  EXPECT_EQ(transport->requestOf(sync->id)->player.playerID, master->playerID());
  EXPECT_EQ(YVPlayerMoves::showupCount(arrived->playerID()), 0u);
}

TEST_F(PlayerMoves, AChangeOfTheCurrentServerDropsTheWaitingShowupCommands) {
  const auto master = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:20", "M"), current);
  pushStatus(master, Value{{"mode", "stop"}});
  const auto moving = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:21", "X"), other);
  moving->grab(master->syncedPlaylist());
  // A second command for the same id shows that waiting commands add up and that the server change
  // clears them together.
  YVPlayerMoves::addShowupCmd(YVPlayerMoves::kSyncPlayerToPlayerID, moving->playerID(), nullptr,
                              Value(master->playerID()));
  EXPECT_EQ(YVPlayerMoves::showupCount(moving->playerID()), 2u);
  transport->cancelledTargets.clear();
  YVServer::setCurrentServer(other);
  EXPECT_EQ(YVPlayerMoves::showupCount(moving->playerID()), 0u);
  EXPECT_EQ(transport->cancelledTargets,
            (std::vector<std::pair<const YVServer*, const void*>>{{other.get(), moving.get()}}));
}

TEST_F(PlayerMoves, AReSyncRetriesUntilTheMasterShowsUp) {
  const auto player = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:30", "P"), current);
  pushStatus(player, Value{{"mode", "stop"}});
  const std::string masterID = "00:04:20:00:40:31";
  const double start = Scheduler::main().now();
  YVPlayer::syncPlayer(player, masterID);  // attempt 1 at 0 s; then 1, 3 and 6 s
  Scheduler::main().advance(4);
  // The attempts at 0, 1 and 3 s have passed without a master, so the one made now is first found
  // by the attempt at 6 s.
  const auto master = YVPlayer::validateNewPlayer(entry(masterID, "M"), current);
  pushStatus(master, Value{{"mode", "play"}});
  transport->clear();
  Scheduler::main().advance(1.9);
  EXPECT_NE(player->syncedPlaylist(), master->syncedPlaylist());
  Scheduler::main().advance(0.1);
  EXPECT_EQ(Scheduler::main().now() - start, 6);
  EXPECT_EQ(player->syncedPlaylist(), master->syncedPlaylist());
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{"[\"sync\",\"00:04:20:00:40:30\"]"});

  // Later, the same master starts from a one-second delay again.
  const auto late = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:32", "L"), current);
  // With the master away on another server, the immediate attempt fails and leaves a retry. Had
  // the delays gone on from the earlier search, one second would not be enough.
  master->setServer(other);
  late->syncToPlayerID(masterID);
  master->setServer(current);
  pushStatus(master, Value{{"mode", "play"}});
  Scheduler::main().advance(1);
  EXPECT_EQ(late->syncedPlaylist(), master->syncedPlaylist());
}

TEST_F(PlayerMoves, AMasterThatNeverShowsUpIsLookedForSixTimesOver21Seconds) {
  auto player = YVPlayer::validateNewPlayer(entry("00:04:20:00:40:40", "P"), current);
  // Attempts at 0, 1, 3, 6, 11 and 21 s; the last gives up.
  YVPlayer::syncPlayer(player, "00:04:20:00:40:41");
  Scheduler::main().advance(20.9);
  EXPECT_TRUE(Scheduler::main().isPending(player.get(), "syncToPlayerID:"));
  Scheduler::main().advance(0.1);
  EXPECT_FALSE(Scheduler::main().isPending(player.get(), "syncToPlayerID:"));

  // A player that goes away takes its retries with it.
  YVPlayer::syncPlayer(player, "00:04:20:00:40:41");
  EXPECT_TRUE(Scheduler::main().isPending(player.get(), "syncToPlayerID:"));
  // Kept as a key for isPending and not dereferenced, since the object goes with the reset below.
  const YVPlayer* raw = player.get();
  player->removeFromPlayers();
  player.reset();
  Scheduler::main().advance(0);
  EXPECT_FALSE(Scheduler::main().isPending(raw, "syncToPlayerID:"));
  // Longer than the whole 21 s series, so a leftover retry would run here against the destroyed
  // player.
  Scheduler::main().advance(30);
}

}  // namespace
}  // namespace yarvo
