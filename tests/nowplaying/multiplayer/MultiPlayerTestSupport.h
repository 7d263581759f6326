#pragma once

// What the tests of the Multi Player page share: the real player model
// over fake streams and the recording Bayeux transport (the current
// server, a second server, players listed by their servers' status and
// grouped by their own status, players waiting for a server), and the Now
// Playing screen with the page in its first slot, in a window.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/MPRootView.h"
#include "nowplaying/multiplayer/MultiPlayerScreens.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "shell/ScreenRegistry.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo::test {

// Now Playing in a window with the Multi Player page in its first slot,
// whatever stands behind the model (recorded commands or a fake server).
class MultiPlayerScreen {
 public:
  virtual ~MultiPlayerScreen() = default;

  // Now Playing in a window with the page in its first slot; the page's
  // rows laid out.
  NPUIMultiPlayer& show() {
    registerMultiPlayerScreens();
    np = std::make_shared<NowPlayingViewController>();
    nav = std::make_shared<platform::ui::NavigationController>(np);
    window->setRootViewController(nav);
    np->view();
    window->layoutIfNeeded();
    // In front, as after a swipe from the cover, once the pager has
    // scrolled there.
    np->goToPage(NowPlayingBase::kMultiPlayerPage);
    for (int turn = 0; turn < 200 && np->ui().scrollView->isScrollAnimating(); ++turn) runPending();
    root = dynamic_cast<MPRootView*>(np->pageViewControllers().at(0).get());
    page = root ? dynamic_cast<NPUIMultiPlayer*>(root->rootPage()) : nullptr;
    EXPECT_TRUE(page);
    page->view();
    settle();
    return *page;
  }
  // Ends what show() began (before the registries are cleared).
  void closeScreen() {
    if (nav) nav->setViewControllers({}, false);
    np.reset();
    nav.reset();
    root = nullptr;
    page = nullptr;
    ScreenRegistry::clear();
  }
  // The deferred reloads run, the table lays out its rows.
  virtual void runPending() = 0;
  void settle() {
    runPending();
    if (page && page->tableView()) page->tableView()->layoutIfNeeded();
  }
  BVTableView& table() { return *page->tableView(); }
  // The cell of a row, scrolled into view.
  platform::ui::TableViewCell* cellAt(int section, int row) {
    table().scrollToRowAtIndexPath({section, row}, platform::ui::TableViewScrollPosition::Middle, false);
    table().layoutIfNeeded();
    return table().cellForRowAtIndexPath({section, row});
  }
  // The table row of a section-0 member or a section-2 player.
  int rowOf(int section, const std::shared_ptr<YVPlayer>& p) {
    const int rows = table().numberOfRowsInSection(section);
    for (int row = 0; row < rows; ++row) {
      const auto code = page->playerIndexForTableIndex({section, row});
      if (!code || code->size() < 3) continue;
      const auto found = section == 0 ? YVSyncedPlaylist::player4IndexPath(*code) : YVServer::player4IndexPath(*code);
      if (found == p) return row;
    }
    return -1;
  }
  // The title row of the group the player is master of.
  int titleRowOf(const std::shared_ptr<YVPlayer>& master) {
    const int rows = table().numberOfRowsInSection(0);
    for (int row = 0; row < rows; ++row) {
      const auto code = page->playerIndexForTableIndex({0, row});
      if (code && code->size() == 2 && (*code)[1] == YVRowCode::kGroupTitle &&
          YVSyncedPlaylist::player4IndexPath(*code) == master)
        return row;
    }
    return -1;
  }
  static platform::ui::Point centreOf(const platform::ui::View& v) {
    return v.convertPointToView(v.bounds().center(), nullptr);
  }
  // A tap on the view, through the window.
  void tap(const platform::ui::View& v) { window->injectTap(centreOf(v)); }

  std::shared_ptr<platform::ui::Window> window = makeTestWindow();
  std::shared_ptr<NowPlayingViewController> np;
  std::shared_ptr<platform::ui::NavigationController> nav;
  MPRootView* root = nullptr;
  NPUIMultiPlayer* page = nullptr;
};

class MultiPlayerTest : public ::testing::Test, public MultiPlayerScreen {
 protected:
  void SetUp() override {
    platform::Scheduler::main().useVirtualClock(true);
    // The test's model context made afresh with the recording transport
    // (the fake streams' factory stays with it).
    transport = FakePlayerTransport::inFreshContext();
    YVAppState::setMAC(kOwnMAC);
    static int port = 9300;
    current = YVServer::initWithURLString("127.0.0.1:" + std::to_string(++port));
    YVServer::setCurrentServer(current);
    streams.of(current).subscribe();
    other = YVServer::initWithURLString("127.0.0.2:" + std::to_string(++port));
    other->setName("Attic");
    streams.of(other).subscribe();
    current->setName("Den Server");
  }
  void TearDown() override {
    closeScreen();
    platform::Scheduler::main().useVirtualClock(false);
  }

  static void advance(double seconds) { platform::Scheduler::main().advance(seconds); }
  void runPending() override { advance(0.01); }

  // Player ids unique in the process.
  static std::string newID() {
    static int count = 0;
    const int n = ++count;
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:%02x:%02x", (n >> 8) & 0xff, n & 0xff);
    return id;
  }

  // The server lists these players (id, name) in its status. The current
  // server's players come first: while no player is current, another
  // server's status takes the current status over.
  void list(const std::shared_ptr<YVServer>& server, const std::vector<std::pair<std::string, std::string>>& players) {
    Value loop = Value::array();
    for (const auto& [id, name] : players) loop.push_back(playerEntry(id, name));
    streams.of(server).pushStatus(Value{{"player count", players.size()}, {"players_loop", loop}});
    // With a current player the other servers' statuses do not take the
    // current status over (as at the start of the application).
    if (server == YVServer::currentServer() && !YVPlayer::currentPlayer() && !players.empty()) {
      YVPlayer::setCurrentPlayer(YVPlayer::findPlayer(players.front().first));
    }
  }
  // New players listed on the server, with names; their ids in order.
  std::vector<std::string> listNew(const std::shared_ptr<YVServer>& server, const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> players;
    std::vector<std::string> ids;
    for (const auto& p : YVPlayer::playersForServer(server)) players.emplace_back(p->playerID(), p->name());
    for (const auto& name : names) {
      ids.push_back(newID());
      players.emplace_back(ids.back(), name);
    }
    list(server, players);
    for (const auto& id : ids) {
      const auto p = YVPlayer::findPlayer(id);
      if (!p) continue;
      p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
      p->setPower(YVSyncedFeatures::kOn);
    }
    return ids;
  }
  // The players' own status: the first is the master of the others (or
  // alone); a player of the current server then belongs to that group.
  void group(const std::vector<std::string>& ids) {
    std::string slaves;
    for (size_t i = 1; i < ids.size(); ++i) slaves += (slaves.empty() ? "" : ",") + ids[i];
    Value masterStatus = {{"mode", "stop"}};
    if (!slaves.empty()) masterStatus["sync_slaves"] = slaves;
    transport->push("/slim/playerstatus", ids[0], masterStatus);
    for (size_t i = 1; i < ids.size(); ++i) {
      transport->push("/slim/playerstatus", ids[i], Value{{"mode", "stop"}, {"sync_master", ids[0]}});
    }
  }
  static std::shared_ptr<YVPlayer> player(const std::string& id) { return YVPlayer::findPlayer(id); }
  // A player found by UDAP that waits for a server.
  static std::shared_ptr<YVPlayer> waiting(const std::string& name) {
    auto p = YVPlayer::YVPlayerWithID(newID(), nullptr);
    p->setName(name);
    return p;
  }

  // The commands sent on behalf of the player, as JSON texts.
  std::vector<std::string> sentBy(const std::shared_ptr<YVPlayer>& p) const {
    std::vector<std::string> out;
    for (const auto& post : transport->posts) {
      if (post.request->player.playerID != p->playerID()) continue;
      for (const auto& m : post.messages) {
        if (m.kind == YVPlayerRequest::kRequest) out.push_back(toJsonText(m.fragment));
      }
    }
    return out;
  }

  FakeStreams streams;
  std::shared_ptr<FakePlayerTransport> transport;
  std::shared_ptr<YVServer> current;
  std::shared_ptr<YVServer> other;
};

}  // namespace yarvo::test
