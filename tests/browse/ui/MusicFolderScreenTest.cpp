// The music folder screens: when the play-all row shows, what a track and
// the play-all row send (from the track's number, shuffled from a random
// one, alone at the root), the rows, a folder of one sub-folder opening by
// itself, and the root reloading after a rescan.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BrowseUiTestSupport.h"
#include "browse/YVMusicFolder.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVMusicFolder.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using namespace platform::ui;

// Lists folders first (ids from 10), then playlists (from 40), then tracks (from 500), and the
// tests count on that order: with 1 folder, 2 tracks and 1 playlist, row 0 is folder 10, row 1
// playlist 40 and row 2 track 500.
Value folderEntries(int folders, int tracks, int playlists = 0) {
  Value items = Value::array();
  for (int i = 0; i < folders; ++i) items.push_back({{"id", 10 + i}, {"type", "folder"}, {"filename", "Folder " + std::to_string(i)}});
  for (int i = 0; i < playlists; ++i) items.push_back({{"id", 40 + i}, {"type", "playlist"}, {"filename", "List.m3u"}});
  for (int i = 0; i < tracks; ++i) items.push_back({{"id", 500 + i}, {"type", "track"}, {"filename", "Track " + std::to_string(i)}});
  return items;
}

struct FolderScreenFixture : test::BrowseUiFixture {
  // Starts from the state in which a tapped track loads its whole folder: a newer server, other
  // tracks played too and shuffle off. The version goes first because serverVersion assigns player
  // anew, and the two settings must land on the player the tests then use.
  void SetUp() override {
    test::BrowseUiFixture::SetUp();
    serverVersion("7.9");
    player->setPlayothertracks(true);
    player->setShuffle(0);
  }
  // Puts the server on another version and looks the player up again by its id. The setting for
  // other tracks is read before the update and written back after the look-up, so a test can
  // change the version midway without losing it.
  void serverVersion(const char* version) {
    const bool others = player->playothertracks();
    server->updateServerCallback(
        Value{{"version", version}, {"players_loop", Value::array({Value{{"playerid", player->playerID()}}})}});
    // In this format %@ takes the criterion with its leading comma and %d the track's number:
    // folder 5 and number 26 give the command with "folder_id:5" and "list_index:26".
    server->setPlaytrackalbumFormatString(R"(["playlist","playtrackalbum"%@,"list_index:%d"])");
    player = YVPlayer::YVPlayerWithID("00:04:20:12:34:56", server);
    YVPlayer::setCurrentPlayer(player);
    player->setPlayothertracks(others);
  }
  std::shared_ptr<BVMusicFolder> folder(const Value& items, int id = 5) {
    auto screen = BVMusicFolder::initWithTitle("Live", Value{{"folder_id", id}}, SortOrderFilename);
    loaders.last().page(Value{{"count", items.size()}, {"folder_loop", items}});
    test::settle(*screen->myList());
    return screen;
  }
  // The table position of the list row.
  IndexPath at(BVMusicFolder& screen, int row) {
    // The offset item shifts the sections, so a list row is turned into a position with the
    // screen's present offsetItem. A row outside the list gives {-1, -1}, which matches no real
    // position.
    auto ip = screen.myList()->indexPathForRow(row, screen.offsetItem());
    return ip ? IndexPath{ip->section, ip->row} : IndexPath{-1, -1};
  }
};

TEST_F(FolderScreenFixture, ThePlayAllRowShowsWithPlayableTracksUnlessSubfoldersMeetAnOlderServer) {
  struct Case {
    const char* what;
    int folders;
    int tracks;
    bool newer;
    bool shown;
  };
  // The row needs tracks, and where there are folders as well it needs the newer server: 3 folders
  // and 10 tracks show it on 7.9 and not on 7.5, while 10 tracks alone show it on 7.5.
  const Case cases[] = {
      {"folders and tracks, newer server", 3, 10, true, true},
      {"folders and tracks, older server", 3, 10, false, false},
      {"tracks only, older server", 0, 10, false, true},
      {"folders only", 3, 0, true, false},
      {"tracks only, newer server", 0, 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    serverVersion(c.newer ? "7.9" : "7.5");
    auto screen = folder(folderEntries(c.folders, c.tracks));
    show(screen);
    EXPECT_EQ(screen->offsetItem(), c.shown);
    // The play-mode button has its states only with the row.
    EXPECT_EQ(!screen->playModeButton()->mode().is_null(), c.shown);
    TableView& table = *screen->tableView();
    EXPECT_EQ(screen->bvRowHeight(), c.tracks ? 66.0 : 44.0);
    EXPECT_EQ(table.rowHeight(), c.tracks ? 66.0 : 44.0);
    if (c.shown) {
      EXPECT_EQ(screen->heightForRowAtIndexPath(table, {0, 0}), 44.0);
    }
    // 13 entries: the title heads the list, not the bar.
    EXPECT_EQ(screen->navigationItem()->title(), "");
    EXPECT_EQ(screen->titleForHeaderInSection(table, c.shown ? 1 : 0), "Live");
  }
}

TEST_F(FolderScreenFixture, ATrackLoadsTheFolderFromItsNumberAndPlayAllShuffles) {
  auto screen = folder(folderEntries(0, 30));
  show(screen);
  EXPECT_EQ(screen->myList()->sort(), SortOrderServer);
  EXPECT_EQ(screen->sectionIndexTitlesForTableView(*screen->tableView()), (std::vector<std::string>{".", "."}));
  // The 27th track: the second block's second row.
  const IndexPath track27 = at(*screen, 26);
  // Blocks hold 25 rows: number 26 is 25 + 1, the second row of the second block, and the play-all
  // row moves that block from section 1 to 2.
  EXPECT_EQ(track27, (IndexPath{2, 1}));
  transport->clear();
  screen->didSelectRowAtIndexPath(*screen->tableView(), track27);
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlist","playtrackalbum","folder_id:5","list_index:26"])"}));

  // Play all: shuffle on, from a random track among the folder's 30.
  std::set<int> starts;
  for (int i = 0; i < 60; ++i) {
    // Play all turns shuffle on, so it is turned off again before each round; each tap must then
    // send the shuffle command and the load.
    player->setShuffle(0);
    transport->clear();
    screen->didSelectRowAtIndexPath(*screen->tableView(), {0, 0});
    const auto commands = sent();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], R"(["playlist","shuffle",1])");
    const Value load = parseJson(commands[1]);
    // The load's last part is the text list_index:N; cutting the prefix leaves the number to
    // collect.
    const std::string index = load.back();
    starts.insert(std::stoi(index.substr(std::string("list_index:").size())));
  }
  EXPECT_GE(*starts.begin(), 0);
  EXPECT_LE(*starts.rbegin(), 29);
  // 60 draws from 30 numbers practically always give more than 5 different ones, while a fixed
  // start would give 1.
  EXPECT_GT(starts.size(), 5u);
  for (int i = 0; i < 1000; ++i) {
    // For 12 tracks the start lies in 0 to 11, as the number counts from 0; for no tracks it is 0.
    const int32_t start = BVMusicFolder::shuffledStart(12);
    ASSERT_TRUE(start >= 0 && start <= 11) << start;
  }
  EXPECT_EQ(BVMusicFolder::shuffledStart(0), 0);

  // Another mode: the track alone.
  screen->playModeButton()->setMode(Value("add"));
  transport->clear();
  screen->didSelectRowAtIndexPath(*screen->tableView(), track27);
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:add","track_id:526"])"}));
}

TEST_F(FolderScreenFixture, AnOlderServerOpensATracksMenuAmongSubfoldersAndTheRootPlaysATrackAlone) {
  serverVersion("7.5");
  auto mixed = folder(folderEntries(2, 3));
  show(mixed);
  ASSERT_FALSE(mixed->offsetItem());
  transport->clear();
  // Rows 0 and 1 are the folders, so row 3 is the second track, id 501.
  mixed->didSelectRowAtIndexPath(*mixed->tableView(), at(*mixed, 3));
  EXPECT_TRUE(sent().empty());
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->menu.kind, browse::ContextMenuRequest::Kind::Command);
  EXPECT_EQ(menus[0]->menu.command["params"]["track_id"], "501");

  // The root: no criterion to load from, so a tapped track plays alone and
  // play all starts the first track alone (never a lone shuffle change).
  serverVersion("7.9");
  auto root = BVMusicFolder::initWithRootTitle(std::nullopt, Value());
  show(root);
  EXPECT_EQ(root->navigationItem()->title(), "Music Folder");
  loaders.last().page(Value{{"count", 3}, {"folder_loop", folderEntries(0, 3)}});
  test::settle(*root->myList());
  // The root was shown before its entries arrived, so the offset item is checked only after the
  // list has settled. The taps below need it, since {0, 0} must be the play-all row.
  ASSERT_TRUE(root->offsetItem());
  transport->clear();
  root->didSelectRowAtIndexPath(*root->tableView(), at(*root, 1));
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:load","track_id:501"])"}));
  transport->clear();
  root->didSelectRowAtIndexPath(*root->tableView(), {0, 0});
  EXPECT_EQ(sent(), (std::vector<std::string>{R"(["playlistcontrol","cmd:load","track_id:500"])"}));
}

TEST_F(FolderScreenFixture, RowsOpenFoldersAndPlaylistsAndShowWhatTheyAre) {
  auto screen = folder(folderEntries(1, 2, 1));
  show(screen);
  TableView& table = *screen->tableView();
  TableViewCell* playlist = table.cellForRowAtIndexPath(at(*screen, 1));
  TableViewCell* track = table.cellForRowAtIndexPath(at(*screen, 2));
  ASSERT_TRUE(playlist && track);
  EXPECT_EQ(playlist->tag(), -1);
  EXPECT_EQ(playlist->accessoryType(), TableViewCellAccessoryType::DisclosureIndicator);
  EXPECT_FALSE(playlist->imageView()->image().isNull());
  EXPECT_EQ(dynamic_cast<Label*>(playlist->viewWithTag(BVMusicFolder::kNameTag))->frame().x(), 30);
  EXPECT_EQ(track->tag(), 500);
  EXPECT_EQ(track->accessoryType(), TableViewCellAccessoryType::None);
  EXPECT_FALSE(track->viewWithTag(BVMusicFolder::kCoverTag)->isHidden());
  // A track's name starts at 66 + 11 = 77, beside its cover, while the playlist's name above
  // starts at 30.
  EXPECT_EQ(dynamic_cast<Label*>(track->viewWithTag(BVMusicFolder::kNameTag))->frame().x(), 66 + 11);
  EXPECT_EQ(screen->getElementForIndexPath(at(*screen, 0)), "folder_id:10");
  EXPECT_EQ(screen->getElementForIndexPath(at(*screen, 1)), "playlist_id:40");
  EXPECT_EQ(screen->itemName4IndexPath(at(*screen, 1)), "List.m3u");

  screen->didSelectRowAtIndexPath(table, at(*screen, 0));
  settleUi();
  auto* sub = dynamic_cast<BVMusicFolder*>(nav->topViewController());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->criterion(), (Value{{"folder_id", 10}}));
  EXPECT_EQ(sub->listTitle(), "Folder 0");
  EXPECT_EQ(loaders.last().command["params"]["folder_id"], 10);
  nav->popViewControllerAnimated(false);
  settleUi();
  screen->didSelectRowAtIndexPath(table, at(*screen, 1));
  settleUi();
  auto* tracks = dynamic_cast<BVPlaylistsTracks*>(nav->topViewController());
  ASSERT_TRUE(tracks);
  EXPECT_EQ(tracks->criterion(), (Value{{"playlist_id", 40}}));
  EXPECT_EQ(tracks->sortOrder(), SortOrderServer);
}

TEST_F(FolderScreenFixture, AFolderOfOneSubfolderOpensItAndIsSkippedOnTheWayBack) {
  // Three sub-folders keep this screen where it is; the one pushed on it has a single one, id 10,
  // and opens that.
  auto root = folder(folderEntries(3, 0));
  show(root);
  auto single = folder(folderEntries(1, 0), 6);
  push(single);
  advance(0.5);
  auto* inner = dynamic_cast<BVMusicFolder*>(nav->topViewController());
  // Both are music folder screens, so the cast alone proves nothing; the top must also be another
  // object than the one pushed.
  ASSERT_TRUE(inner && inner != single.get());
  EXPECT_EQ(inner->criterion(), (Value{{"folder_id", 10}}));
  nav->popViewControllerAnimated(false);
  advance(1);
  // The pop lands on the folder with one sub-folder, which does not open it again: within a second
  // the stack is back at the root.
  EXPECT_EQ(nav->topViewController(), root.get());

  YVAppState::addAppState(Value("1"), Value("inhibitPushout"));
  auto stays = folder(folderEntries(1, 0), 7);
  push(stays);
  advance(1);
  EXPECT_EQ(nav->topViewController(), stays.get());
}

TEST_F(FolderScreenFixture, ARescanReloadsTheRootFolder) {
  auto root = BVMusicFolder::initWithRootTitle(std::nullopt, Value());
  show(root);
  ASSERT_TRUE(root->myList());
  const size_t made = loaders.made.size();
  // A weak pointer, so the test itself does not keep the old list alive: expired() then shows that
  // the screen let it go.
  std::weak_ptr<YVBaseList> before = root->myList();
  server->setCacheInfo(YVServer::kAllCachesInvalid);
  platform::NotificationCenter::defaultCenter().post(YVServerEvents::kServerInvalidCache, server.get());
  EXPECT_EQ(loaders.made.size(), made + 1);
  EXPECT_TRUE(before.expired());
  EXPECT_EQ(loaders.last().command, (Value{{"cmd", Value::array({"musicfolder"})}, {"params", {{"tags", "s"}}}}));
  // A folder below the root stays as it is.
  auto below = folder(folderEntries(2, 0));
  const size_t after = loaders.made.size();
  // Called directly with an empty notification: a folder with a criterion makes no new loader.
  below->notifyCacheInvalidated(platform::Notification{});
  EXPECT_EQ(loaders.made.size(), after);
  server->setCacheInfo(0);
}

}  // namespace
}  // namespace yarvo
