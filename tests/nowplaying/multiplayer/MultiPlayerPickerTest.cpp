// The pickers of the Multi Player page, opened from the page and tapped
// through the window: the groups a selection is synchronised to, the server
// players move to, and the players moved along with a change of server.
// Commands go to the recording transport, UDAP packets to a player on
// loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "nowplaying/multiplayer/MPAVSelectPlayers.h"
#include "nowplaying/multiplayer/MPAVSelectPlaylist.h"
#include "nowplaying/multiplayer/MPAVSelectServer.h"
#include "nowplaying/multiplayer/MultiPlayerTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "server/players/YVPlayerMoves.h"
#include "server/discovery/YVUDAP.h"
#include "support/FakeUdapResponder.h"
#include "support/LoopbackInterfaces.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::MultiPlayerTest;

class Pickers : public MultiPlayerTest {
 protected:
  void SetUp() override {
    responder.setAnswering(false);
    UdapSettings settings;
    settings.port = responder.port();
    settings.network.bindAddress = test::kLoopbackAddress;
    settings.network.localPort = 0;
    settings.network.interfaces = [] { return test::loopbackInterfaces(); };
    // Before the model's objects: the context is made afresh with it.
    test::remakeModelContext([&](ModelContext::Options& options) { options.parameters.set(settings); });
    MultiPlayerTest::SetUp();
  }
  void TearDown() override {
    YVUDAP::sharedUDAP().suspendUDAP();
    MultiPlayerTest::TearDown();
  }

  static std::shared_ptr<YVPlayer> named(const std::string& name) {
    for (const auto& p : YVPlayer::allPlayers()) {
      if (p->name() == name) return p;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  // Checks the player's row on the page (edit mode) by a tap.
  void check(const std::shared_ptr<YVPlayer>& p) {
    for (int section : {0, 2}) {
      const int row = rowOf(section, p);
      if (row >= 0) return tap(*cellAt(section, row));
    }
    for (int row = 0; row < table().numberOfRowsInSection(1); ++row) {
      TableViewCell* cell = cellAt(1, row);
      if (cell && cell->textLabel()->text() == p->name()) return tap(*cell);
    }
    ADD_FAILURE() << "no row for " << p->name();
  }
  // The picker presented over Now Playing, once its presentation has ended.
  template <class Picker>
  Picker* presented() {
    advance(0.5);
    auto* navigation = dynamic_cast<NavigationController*>(np->modalViewController());
    if (!navigation) return nullptr;
    auto* picker = dynamic_cast<Picker*>(navigation->topViewController());
    if (picker) picker->tableView()->layoutIfNeeded();
    return picker;
  }
  // The picker's row showing the text (a player's or a server's name).
  static TableViewCell* pickerRow(MPBase& picker, const std::string& text) {
    BVTableView& t = *picker.tableView();
    for (int row = 0; row < t.numberOfRowsInSection(0); ++row) {
      t.scrollToRowAtIndexPath({0, row}, TableViewScrollPosition::Middle, false);
      t.layoutIfNeeded();
      TableViewCell* cell = t.cellForRowAtIndexPath({0, row});
      if (!cell) continue;
      auto* name = dynamic_cast<Label*>(cell->contentView()->viewWithTag(MPTag::kName));
      if (cell->textLabel()->text() == text || (name && name->text() == text)) return cell;
    }
    ADD_FAILURE() << "no row shows " << text;
    return nullptr;
  }
  // The UDAP packets the player on loopback has had, with the address they
  // point it at.
  size_t packetsPointingAt(const std::string& addressBytes) {
    responder.waitForPackets(3, 1.0);
    platform::runloop::runFor(0.05);
    return static_cast<size_t>(std::count_if(responder.packets().begin(), responder.packets().end(),
                                             [&](const std::string& p) { return p.find(addressBytes) != std::string::npos; }));
  }

  test::FakeUdapResponder responder;
  const std::string kCurrentAddress = std::string("\x7f\x00\x00\x01", 4);
  const std::string kOtherAddress = std::string("\x7f\x00\x00\x02", 4);
};

// The current server: Kitchen and Den in a group, Porch alone; the other
// server: Garage; Patio waits for a server.
class SyncAndMove : public Pickers {
 protected:
  void SetUp() override {
    Pickers::SetUp();
    const auto ids = listNew(current, {"Kitchen", "Den", "Porch"});
    group({ids[0], ids[1]});
    group({ids[2]});
    listNew(other, {"Garage"});
    waiting("Patio")->launchNotifications(YVPlayerEvent::kPlayerAdded);
    auto& mp = show();
    mp.setEditing(true, false);
    advance(NPUIMultiPlayer::kEditReloadDelay);
    settle();
  }
};

TEST_F(SyncAndMove, TheSyncPickerOffersTheGroupsOfTheCheckedPlayersOnce) {
  check(named("Kitchen"));
  check(named("Den"));
  check(named("Porch"));
  page->barSync()->perform(nullptr);
  auto* picker = presented<MPAVSelectPlaylist>();
  ASSERT_TRUE(picker);
  ASSERT_EQ(picker->playlists().size(), 2u);
  EXPECT_EQ(picker->playlists()[0], named("Kitchen")->syncedPlaylist());
  EXPECT_EQ(picker->playlists()[1], named("Porch")->syncedPlaylist());
  EXPECT_EQ(picker->title(), "Synchronize");
  // The page's checks went with the picker.
  EXPECT_FALSE(page->barSync()->isEnabled());
}

TEST_F(SyncAndMove, AMemberRowSynchronisesEachCheckedPlayerByWhereItIs) {
  const auto group = named("Kitchen")->syncedPlaylist();
  for (const char* name : {"Kitchen", "Porch", "Garage", "Patio"}) check(named(name));
  page->barSync()->perform(nullptr);
  auto* picker = presented<MPAVSelectPlaylist>();
  ASSERT_TRUE(picker);
  transport->clear();
  TableViewCell* den = pickerRow(*picker, "Den");
  ASSERT_TRUE(den);
  tap(*den);
  // Porch is here: the group takes it. Garage is pulled from its server,
  // Patio pointed here over UDAP; both join once they show up.
  EXPECT_EQ(sentBy(named("Kitchen")), std::vector<std::string>{R"(["sync",")" + named("Porch")->playerID() + R"("])"});
  EXPECT_EQ(transport->sentCommandsTo(other.get()), std::vector<std::string>{R"(["connect","127.0.0.1"])"});
  EXPECT_EQ(YVPlayerMoves::showupCount(named("Garage")->playerID()), 1u);
  EXPECT_EQ(YVPlayerMoves::showupCount(named("Patio")->playerID()), 1u);
  EXPECT_EQ(packetsPointingAt(kCurrentAddress), 3u);
  EXPECT_EQ(YVPlayerMoves::showupCount(named("Kitchen")->playerID()), 0u);
  advance(0.5);
  EXPECT_FALSE(np->modalViewController()) << "the picker closes";
}

TEST_F(SyncAndMove, AGroupsTitleRowSynchronisesToThatGroup) {
  check(named("Kitchen"));
  check(named("Porch"));
  page->barSync()->perform(nullptr);
  auto* picker = presented<MPAVSelectPlaylist>();
  ASSERT_TRUE(picker);
  // Rows: Kitchen's group (spacer, title, two members), Porch's (spacer,
  // title, member), closing.
  ASSERT_EQ(picker->numberOfRowsInSection(*picker->tableView(), 0), 8);
  EXPECT_EQ(picker->heightForRowAtIndexPath(*picker->tableView(), {0, 5}), 24);
  transport->clear();
  picker->tableView()->scrollToRowAtIndexPath({0, 5}, TableViewScrollPosition::Middle, false);
  picker->tableView()->layoutIfNeeded();
  tap(*picker->tableView()->cellForRowAtIndexPath({0, 5}));
  EXPECT_EQ(sentBy(named("Porch")), std::vector<std::string>{R"(["sync",")" + named("Kitchen")->playerID() + R"("])"});
}

TEST_F(SyncAndMove, TheServerPickerMovesByCommandPointsWaitingPlayersOverUdapAndLeavesThoseThere) {
  for (const char* name : {"Porch", "Garage", "Patio"}) check(named(name));
  page->barMove()->perform(nullptr);
  auto* picker = presented<MPAVSelectServer>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->title(), "Music Source");
  transport->clear();
  TableViewCell* attic = pickerRow(*picker, "Attic");
  ASSERT_TRUE(attic);
  EXPECT_EQ(attic->reuseIdentifier(), "ServerCellDouble");
  tap(*attic);
  EXPECT_EQ(sentBy(named("Porch")), std::vector<std::string>{R"(["connect","127.0.0.2"])"});
  EXPECT_TRUE(sentBy(named("Garage")).empty()) << "on that server already";
  EXPECT_TRUE(sentBy(named("Patio")).empty());
  EXPECT_EQ(packetsPointingAt(kOtherAddress), 3u);
  advance(0.5);
  EXPECT_FALSE(np->modalViewController());
}

TEST_F(SyncAndMove, AWaitingPlayersRowOpensTheServerPickerForItAlone) {
  page->setEditing(false, false);
  settle();
  check(named("Patio"));
  auto* picker = presented<MPAVSelectServer>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->getAllSelections(), (Value{{named("Patio")->playerID(), true}}));
}

// The current server: Kitchen, the master, with Den and Loft; the other
// server: Garage.
class PlayersPicker : public Pickers {
 protected:
  void SetUp() override {
    Pickers::SetUp();
    ids = listNew(current, {"Kitchen", "Den", "Loft"});
    group(ids);
    listNew(other, {"Garage"});
    show();
  }
  std::vector<std::string> ids;
};

TEST_F(PlayersPicker, DoneMovesTheGroupMakesTheServerCurrentAndLetsTheMembersRejoinTheirMaster) {
  ASSERT_EQ(YVPlayer::currentPlayer(), player(ids[0]));
  // The other server's row, nothing checked: the current player's group
  // comes along.
  tap(*cellAt(2, 0));
  auto* picker = presented<MPAVSelectPlayers>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->targetServer(), other);
  for (const auto& id : ids) EXPECT_TRUE(picker->isChecked(id)) << id;
  EXPECT_TRUE(picker->barUnselect()->isEnabled());
  transport->clear();
  picker->dismissDone();
  for (const auto& id : ids)
    EXPECT_EQ(sentBy(player(id)), std::vector<std::string>{R"(["connect","127.0.0.2"])"}) << id;
  EXPECT_EQ(YVServer::currentServer(), other);
  EXPECT_EQ(YVPlayerMoves::showupCount(ids[0]), 0u) << "the master";
  EXPECT_EQ(YVPlayerMoves::showupCount(ids[1]), 1u);
  EXPECT_EQ(YVPlayerMoves::showupCount(ids[2]), 1u);
  advance(0.5);
  EXPECT_FALSE(np->modalViewController());
}

TEST_F(PlayersPicker, APlayersRowMakesItCurrentOnDoneAndChecksAreTakenByPlayerRowsOnly) {
  tap(*cellAt(2, rowOf(2, named("Garage"))));
  auto* picker = presented<MPAVSelectPlayers>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->targetPlayer(), named("Garage"));
  EXPECT_FALSE(picker->barUnselect()->isEnabled()) << "a player row brings no selection";
  // Every server with players is listed, the current one too.
  ASSERT_EQ(picker->servers().size(), 2u);
  TableViewCell* den = pickerRow(*picker, "Den");
  ASSERT_TRUE(den);
  tap(*den);
  EXPECT_TRUE(picker->isChecked(ids[1]));
  EXPECT_TRUE(picker->barUnselect()->isEnabled());
  TableViewCell* server = pickerRow(*picker, "Den Server");
  ASSERT_TRUE(server);
  tap(*server);
  EXPECT_EQ(picker->getAllSelections(), (Value{{ids[1], true}}));
  transport->clear();
  picker->dismissDone();
  EXPECT_EQ(sentBy(player(ids[1])), std::vector<std::string>{R"(["connect","127.0.0.2"])"});
  EXPECT_TRUE(sentBy(player(ids[0])).empty());
  EXPECT_EQ(YVServer::currentServer(), other);
  EXPECT_EQ(YVPlayer::currentPlayer(), named("Garage"));
  EXPECT_EQ(YVPlayerMoves::showupCount(ids[1]), 0u) << "its master stays";
}

}  // namespace
}  // namespace yarvo
