/*
 * Checks how sync groups sum up their members, pass changes on to them and appear as table rows.
 * The fixture makes numbered players on the current server and links them into groups, while the
 * transport records what is sent. Tests of commands clear that record after the set-up and compare
 * the complete list, so an extra command fails as well as a missing one. The row tests map rows to
 * index paths and paths back to players and servers.
 */
#include <gtest/gtest.h>

#include "server/players/PlayerTestSupport.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {
namespace {

using Players = YVSyncedPlaylist::Players;

// The cases name just the fields that differ from these defaults. Designated initializers must
// follow the declaration order, so reordering the fields breaks the cases.
struct Member {
  float volume = 50;
  int32_t level = YVSyncedFeatures::kPreciseVolume;
  bool power = true;
  bool mute = false;
  bool isplayer = true;
};

class SyncGroups : public test::PlayersTest {
 protected:
  void SetUp() override {
    PlayersTest::SetUp();
    current = server(9101);
  }

  // Ids count up from 00:04:20:00:30:01 in each test, as gtest makes a new fixture per test. The
  // last two digits give the order of creation.
  std::shared_ptr<YVPlayer> player(const Member& m = {}) {
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:30:%02x", ++m_count);
    auto p = YVPlayer::YVPlayerWithID(id, current);
    p->setIsplayer(m.isplayer);
    p->setVolume(m.volume);
    p->setVolFeatures(m.level);
    p->setPower(m.power ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
    p->setMute(m.mute ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
    return p;
  }

  // A group of the players, the first its master, without telling a server.
  static std::shared_ptr<YVSyncedPlaylist> group(const Players& players) {
    // The list must not be empty, and the link has two sides: the group lists the player and the
    // player points to its group. Both are set here, since the tests read either one.
    auto g = YVSyncedPlaylist::initWithMaster(players.front());
    players.front()->setSyncedPlaylist(g);
    for (size_t i = 1; i < players.size(); ++i) {
      g->addPlayer(players[i]);
      players[i]->setSyncedPlaylist(g);
    }
    return g;
  }

  Players players(const std::vector<Member>& members) {
    Players out;
    for (const auto& m : members) out.push_back(player(m));
    return out;
  }

  std::shared_ptr<YVServer> current;

 private:
  int m_count = 0;
};

TEST_F(SyncGroups, PowerAndMuteAggregateToATriState) {
  const int32_t on = YVSyncedFeatures::kOn, off = YVSyncedFeatures::kOff, mixed = YVSyncedFeatures::kMixed;
  struct Case {
    const char* name;
    std::vector<Member> members;
    int32_t power;
    int32_t mute;
  };
  // A device that is no player is left out when it comes later, but in first place it makes both
  // states mixed, even with every power on.
  const std::vector<Case> cases = {
      {"all on", {{.power = true}, {.power = true}}, on, off},
      {"all off", {{.power = false, .mute = true}, {.power = false, .mute = true}}, off, on},
      {"on and off", {{.power = true}, {.power = false, .mute = true}}, mixed, mixed},
      {"one", {{.power = false}}, off, off},
      {"a device that is no player first", {{.power = true, .isplayer = false}, {.power = true}}, mixed, mixed},
      {"a device that is no player later", {{.power = true}, {.power = true, .isplayer = false}}, on, off},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto g = group(players(c.members));
    EXPECT_EQ(g->power(), c.power);
    EXPECT_EQ(g->mute(), c.mute);
  }
}

TEST_F(SyncGroups, TheGroupFollowsItsMembers) {
  const auto members = players({{.volume = 20}, {.volume = 60}, {.volume = 90, .level = 1}});
  const auto g = group(members);
  std::vector<std::string> announced;
  platform::Trackable observer;
  g->addObserver(&observer, "", [&](const std::string& key, const Value&, const Value& v) {
    announced.push_back(key + "=" + toJsonText(v));
  });
  EXPECT_EQ(g->volume(), 40);  // precise members only
  EXPECT_EQ(g->volFeatures(), 8);
  EXPECT_EQ(g->playerCount(), 3);
  // (20 + 80) / 2 = 50; the third member, at 90 with level 1, is not in the mean.
  members[1]->setVolume(80);
  members[0]->setPower(YVSyncedFeatures::kOff);
  members[0]->setMode("play");
  members[1]->setMode("play");  // not the master
  // Level 1 takes this member out of the mean, which leaves 80. When the next line takes out the
  // last precise member, the group drops to level 1 and its volume to 0.
  members[0]->setVolFeatures(1);
  members[1]->setVolFeatures(1);
  // The list is complete: the mode of a member that is not the master must add no entry. Power 1
  // is the mixed state, one member off and the others on.
  EXPECT_EQ(announced, (std::vector<std::string>{"volume=50.0", "power=1", "mode=\"play\"", "volume=80.0",
                                                 "volFeatures=1", "volume=0.0"}));
  EXPECT_EQ(g->volumeFeatureLevel(), 1);
  EXPECT_EQ(g->mode(), "play");
  EXPECT_TRUE(g->digitalVolumeControl() == false);
  for (const auto& m : members) m->setVolFeatures(0);
  EXPECT_EQ(g->volFeatures(), 0);
  members[2]->setDigitalVolumeControl(true);  // a member's level follows its digital control
  EXPECT_EQ(g->volFeatures(), 8);
  EXPECT_EQ(g->volume(), 90);
}

TEST_F(SyncGroups, GroupVolumeMovesLouderMembersMore) {
  const auto members = players({{.volume = 20}, {.volume = 60}});
  const auto g = group(members);
  transport->clear();
  // The mean has to rise from 40 to 60. The step of 20 becomes 15 for the member at 20 and 25 for
  // the one at 60, halfway between equal steps (20 and 20) and proportional ones (10 and 30). The
  // new mean is (35 + 85) / 2 = 60.
  g->doVolume(60);
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["mixer","volume",35,"yarvo:1"])", R"(["mixer","volume",85,"yarvo:1"])"}));
  EXPECT_EQ(members[0]->volume(), 35);
  EXPECT_EQ(members[1]->volume(), 85);
  EXPECT_EQ(g->volume(), 60);
  transport->clear();
  g->doVolume(60);
  EXPECT_TRUE(transport->sentCommands().empty());

  // Beyond 100 the group acts as at 100; the members keep their ratio, and
  // what is sent stays within range.
  const auto louder = group(players({{.volume = 20}, {.volume = 60}}));
  transport->clear();
  // 150 counts as 100, a step of 60 from the mean of 40: 20 + 45 = 65 and 60 + 75 = 135.
  louder->doVolume(150);
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["mixer","volume",65,"yarvo:1"])", R"(["mixer","volume",100,"yarvo:1"])"}));
  // The cap at 100 applies to the command; the member itself keeps 135, so the mean (65 + 135) / 2
  // is still 100.
  EXPECT_EQ(louder->players()[1]->volume(), 135);
}

TEST_F(SyncGroups, AGroupAllAtZeroMovesEveryMemberToTheVolumeAsked) {
  const auto members = players({{.volume = 0}, {.volume = 0}});
  const auto g = group(members);
  transport->clear();
  // With a mean of 0 there are no proportions to share the step by, so each member takes the full
  // 60.
  g->doVolume(60);
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["mixer","volume",60,"yarvo:1"])", R"(["mixer","volume",60,"yarvo:1"])"}));
  EXPECT_EQ(g->volume(), 60);
}

TEST_F(SyncGroups, RelativeMembersStep) {
  const auto g = group(players({{.volume = 30, .level = 1}, {.volume = 70, .level = 1}}));
  EXPECT_EQ(g->volFeatures(), 1);
  transport->clear();
  // Members at level 1 get a signed text, a relative step of 5, where a precise group sends the
  // resulting number.
  g->doVolumeDown(1);
  g->doVolumeUp(1);
  EXPECT_EQ(transport->sentCommands(),
            (std::vector<std::string>{R"(["mixer","volume","-5","yarvo:1"])", R"(["mixer","volume","-5","yarvo:1"])",
                                      R"(["mixer","volume","+5","yarvo:1"])", R"(["mixer","volume","+5","yarvo:1"])"}));
  const auto precise = group(players({{.volume = 30}}));
  transport->clear();
  precise->doVolumeUp(1);  // the group volume plus 5
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["mixer","volume",35,"yarvo:1"])"});
}

TEST_F(SyncGroups, PowerSwitchesTheMasterFirstOnAndLastOff) {
  const auto members = players({{}, {}, {.isplayer = false}, {}});
  const auto g = group(members);
  transport->clear();
  g->doPower(true);
  g->doPower(false);
  g->doMute(true);
  std::vector<std::string> order;
  // The posts are read because the order of the addressees matters. substr(15) skips
  // "00:04:20:00:30:" and leaves the two digits. Device 03 is no player and must get nothing.
  for (const auto& post : transport->posts) {
    order.push_back(post.request->player.playerID.substr(15) + " " + toJsonText(post.messages[0].fragment));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"01 [\"power\",1]", "02 [\"power\",1]", "04 [\"power\",1]",
                                             "02 [\"power\",0]", "04 [\"power\",0]", "01 [\"power\",0]",
                                             "01 [\"mixer\",\"muting\",1]", "02 [\"mixer\",\"muting\",1]",
                                             "04 [\"mixer\",\"muting\",1]"}));
}

TEST_F(SyncGroups, MembersComeAndGo) {
  const auto members = players({{}, {}, {}});
  const auto g = group(members);
  const auto single = group(players({{}}));
  ASSERT_EQ(YVSyncedPlaylist::count(), 2);

  // The result tells whether the group became empty: false while others remain, true for the last
  // one. Removing the master passes the role to the next member.
  EXPECT_FALSE(g->removePlayer(members[0].get()));
  EXPECT_EQ(g->master(), members[1]);
  EXPECT_FALSE(members[0]->syncedPlaylist());
  EXPECT_TRUE(g->changeMaster(members[2]));
  EXPECT_FALSE(g->changeMaster(members[0]));
  EXPECT_FALSE(g->removePlayer(members[1].get()));
  EXPECT_TRUE(g->removePlayer(members[2].get()));
  EXPECT_EQ(YVSyncedPlaylist::allSyncedPlaylists(), (std::vector<std::shared_ptr<YVSyncedPlaylist>>{single}));

  // Leaving a group of one sends nothing; leaving a group of two makes a
  // group of one, which may take a place in the list.
  transport->clear();
  single->unSyncPlayer(single->master());
  EXPECT_TRUE(transport->posts.empty());
  const auto pair = players({{}, {}});
  const auto duo = group(pair);
  transport->clear();
  // The second argument is the place of the new group in the list, here the front.
  duo->unSyncPlayer(pair[1], 0);
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{R"(["sync","-"])"});
  EXPECT_EQ(transport->posts[0].request->player.playerID, pair[1]->playerID());
  const auto own = pair[1]->syncedPlaylist();
  ASSERT_TRUE(own);
  EXPECT_NE(own, duo);
  EXPECT_EQ(YVSyncedPlaylist::allSyncedPlaylists().front(), own);
  EXPECT_EQ(duo->players(), Players{pair[0]});

  // Joining: the master tells the server, the player leaves its old group.
  transport->clear();
  duo->addSyncedPlayer(pair[1]);
  EXPECT_EQ(transport->sentCommands(), std::vector<std::string>{"[\"sync\",\"" + pair[1]->playerID() + "\"]"});
  EXPECT_EQ(transport->posts[0].request->player.playerID, pair[0]->playerID());
  EXPECT_EQ(pair[1]->syncedPlaylist(), duo);
  // Three groups before, two after. The variable own still holds the old object, so the count
  // follows the list of groups and not the objects' lifetime.
  EXPECT_EQ(YVSyncedPlaylist::count(), 2);  // the group of one is gone
}

TEST_F(SyncGroups, AGroupIsTheDevicesOwnOnlyWhenItIsAlone) {
  const auto own = YVPlayer::YVPlayerWithID(test::kOwnMAC, current);
  const auto g = group({own});
  EXPECT_TRUE(g->isMyself());
  g->addPlayer(player());
  EXPECT_FALSE(g->isMyself());
}

TEST_F(SyncGroups, APlayerThatLeavesTheCurrentServerLeavesItsGroup) {
  const auto members = players({{}, {}});
  const auto g = group(members);
  members[1]->setServer(server(9102));
  EXPECT_EQ(g->players(), Players{members[0]});
  EXPECT_FALSE(members[1]->syncedPlaylist());
  // Removing the last member dissolves the group, although g still holds the object.
  members[0]->removeFromPlayers();
  EXPECT_EQ(YVSyncedPlaylist::count(), 0);
}

TEST_F(SyncGroups, RowsOfTheGroups) {
  EXPECT_EQ(YVSyncedPlaylist::indexPath4Row(0).size(), 1u);  // before any group
  EXPECT_EQ(YVSyncedPlaylist::rows(), 1);
  const auto two = players({{}, {}});
  const auto g1 = group(two);
  const auto one = players({{}});
  const auto g2 = group(one);
  ASSERT_EQ(YVSyncedPlaylist::rows(), 8);
  // A path is the group's index, the kind of row and, on member rows, the member's index. Two
  // members give four rows, one member gives three, and a closing row makes 8. A group's last
  // member has 4098, that is 4096 + 2, in place of 2.
  const std::vector<YVIndexPath> expected = {{0, 0}, {0, 1}, {0, 2, 0},    {0, 4098, 1},
                                             {1, 0}, {1, 1}, {1, 4098, 0}, {2147483647, 4096}};
  for (int32_t row = 0; row < 8; ++row) EXPECT_EQ(YVSyncedPlaylist::indexPath4Row(row), expected[row]) << row;
  EXPECT_EQ(YVSyncedPlaylist::indexPath4Row(20), (YVIndexPath{2147483647, 4096}));
  EXPECT_EQ(YVSyncedPlaylist::player4IndexPath({0, 2, 0}), two[0]);
  EXPECT_EQ(YVSyncedPlaylist::player4IndexPath({0, 4098, 1}), two[1]);
  EXPECT_EQ(YVSyncedPlaylist::player4IndexPath({1, 1}), one[0]);
  // None of these paths leads to a member: index 5 in a group of two, a member row without an
  // index, row 0 of a group, a third group, a path that is too short.
  EXPECT_FALSE(YVSyncedPlaylist::player4IndexPath({0, 2, 5}));
  EXPECT_FALSE(YVSyncedPlaylist::player4IndexPath({0, 2}));
  EXPECT_FALSE(YVSyncedPlaylist::player4IndexPath({0, 0}));
  EXPECT_FALSE(YVSyncedPlaylist::player4IndexPath({2, 1}));
  EXPECT_FALSE(YVSyncedPlaylist::player4IndexPath({0}));
  EXPECT_TRUE(YVSyncedPlaylist::lastPlayer4IndexPath({0, 4098, 1}));
  EXPECT_FALSE(YVSyncedPlaylist::lastPlayer4IndexPath({0, 2, 0}));
  EXPECT_TRUE(YVSyncedPlaylist::lastPlayer4IndexPath({0, 1}));
  // Three rows of g2 and the closing one. Group indexes count within the selection, so g2 is 0
  // here and not 1.
  EXPECT_EQ(YVSyncedPlaylist::rowsInSelection({g2}), 4);
  EXPECT_EQ(YVSyncedPlaylist::indexPath4Row(2, {g2}), (YVIndexPath{0, 4098, 0}));
  (void)g1;
}

TEST_F(SyncGroups, RowsOfTheOtherServers) {
  const auto empty = server(9102);
  const auto full = server(9103);
  EXPECT_EQ(YVServer::rows(), 3);
  const auto a = YVPlayer::YVPlayerWithID("00:04:20:00:31:01", full);
  const auto b = YVPlayer::YVPlayerWithID("00:04:20:00:31:02", full);
  YVPlayer::YVPlayerWithID("00:04:20:00:31:03", current);
  ASSERT_EQ(YVServer::rows(), 6);
  // The current server is left out, so its player adds no row. The empty server takes one row, the
  // full one four (itself, two players and 4096), and the closing row makes six.
  const std::vector<YVIndexPath> expected = {{0, 4104}, {1, 8}, {1, 2, 0}, {1, 4098, 1}, {1, 4096}, {2147483647, 0}};
  for (int32_t row = 0; row < 6; ++row) EXPECT_EQ(YVServer::indexPath4Row(row), expected[row]) << row;
  EXPECT_EQ(YVServer::server4IndexPath({0, 4104}), empty);
  EXPECT_EQ(YVServer::server4IndexPath({1, 2, 1}), full);
  EXPECT_FALSE(YVServer::server4IndexPath({2, 8}));
  EXPECT_FALSE(YVServer::server4IndexPath({1}));
  EXPECT_EQ(YVServer::player4IndexPath({1, 4098, 1}), b);
  EXPECT_EQ(YVServer::player4IndexPath({1, 2, 0}), a);
  EXPECT_FALSE(YVServer::player4IndexPath({1, 8}));
  EXPECT_FALSE(YVServer::player4IndexPath({1, 2, 2}));

  // With the current server, it takes its block and the first position.
  const auto all = YVServer::allServers();
  // The current server has one player and so three rows: 6 + 3 = 9. The others move up one index,
  // which puts the empty server at {1, 4104} in row 3.
  EXPECT_EQ(YVServer::rowsInSelection(all, true), 9);
  EXPECT_EQ(YVServer::indexPath4Row(0, all, true), (YVIndexPath{0, 8}));
  EXPECT_EQ(YVServer::indexPath4Row(3, all, true), (YVIndexPath{1, 4104}));
  EXPECT_EQ(YVServer::rowsInSelection({}, false), 1);
  EXPECT_EQ(YVServer::indexPath4Row(0, {}, false), (YVIndexPath{2147483647, 0}));
}

}  // namespace
}  // namespace yarvo
