/*
 * Puts Now Playing's Multi Player page in front of a fixed set of servers and players and drives
 * it into the states worth showing. The world is built on first use and then shared, so whatever
 * one demo changes in it is still there for the next. The screen and its navigation, by contrast,
 * are new for each demo. A demo's follow-up step gets only the root controller, digs the page out
 * of it and calls the page's own methods, entering edit mode before it checks players.
 */
#include "gallery_multiplayer.h"

#include <memory>
#include <string>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/multiplayer/MPRootView.h"
#include "nowplaying/multiplayer/MultiPlayerScreens.h"
#include "nowplaying/multiplayer/NPUIMultiPlayer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "server/discovery/WakeOnLan.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// Held in a function static, so these servers and players live until the process ends. Demos refer
// to a player by its field here instead of searching for an id.
struct World {
  std::shared_ptr<YVServer> home, attic;
  std::shared_ptr<YVPlayer> kitchen, living, bedroom, patio, garage, workshop;
};

// The server may be null, which is how the waiting player is made. The level serves twice: it is
// stored as the volume features, and any value but 0 also turns digital volume control on. The
// patio passes 0 and so gets neither.
std::shared_ptr<YVPlayer> makePlayer(const char* id, const char* name, const std::shared_ptr<YVServer>& server,
                                     int32_t level, float volume, bool on) {
  auto p = YVPlayer::YVPlayerWithID(id, server);
  p->setName(name);
  p->setModel("baby");
  p->setIsplayer(true);
  p->setPower(on ? YVSyncedFeatures::kOn : YVSyncedFeatures::kOff);
  p->setVolFeatures(level);
  p->setDigitalVolumeControl(level != 0);
  p->setVolume(volume);
  return p;
}

// The servers and players of the demos, made once: the current server
// with a group of two (the kitchen plays) and a player on its own, a
// player waiting for a server, and another server with two players that
// is woken on request.
const World& world() {
  // The lambda runs on the first call only, and so do its global effects, the choice of the
  // current server and the current player. Later calls just return the finished world, so a caller
  // that depends on the current player has to set it again.
  static const World made = [] {
    World w;
    w.home = YVServer::initWithURLString("127.0.0.1:2", "Home Music");
    w.attic = YVServer::initWithURLString("127.0.0.1:3", "Attic Server");
    YVServer::setCurrentServer(w.home);
    w.attic->setUseWOL(WakeOnLan::kEnabled | WakeOnLan::kOnRequestOnly);
    w.kitchen = makePlayer("00:04:20:00:0b:01", "Kitchen", w.home, YVSyncedFeatures::kPreciseVolume, 55, true);
    w.living = makePlayer("00:04:20:00:0b:02", "Living Room", w.home, YVSyncedFeatures::kPreciseVolume, 35, true);
    w.bedroom = makePlayer("00:04:20:00:0b:03", "Bedroom", w.home, YVSyncedFeatures::kRelativeVolume, 0, false);
    w.bedroom->setSleep(900);
    w.patio = makePlayer("00:04:20:00:0b:04", "Patio", nullptr, 0, 0, false);
    w.garage = makePlayer("00:04:20:00:0b:05", "Garage", w.attic, YVSyncedFeatures::kPreciseVolume, 20, true);
    w.workshop = makePlayer("00:04:20:00:0b:06", "Workshop", w.attic, YVSyncedFeatures::kPreciseVolume, 60, true);
    // Membership is recorded on both sides: the list is told its players and each player is told
    // its list. The master goes in through the initializer, so only the second player needs
    // addPlayer. Keep the two sides together when adding a member.
    auto group = YVSyncedPlaylist::initWithMaster(w.kitchen);
    w.kitchen->setSyncedPlaylist(group);
    group->addPlayer(w.living);
    w.living->setSyncedPlaylist(group);
    // A player on its own still gets a list, with itself as master.
    auto alone = YVSyncedPlaylist::initWithMaster(w.bedroom);
    w.bedroom->setSyncedPlaylist(alone);
    w.kitchen->setMode("play");
    w.kitchen->setCurrentTrack(
        Value{{"title", "Harbour Lights"}, {"artist", "The Night Ferries"}, {"album", "Crossings"}});
    w.bedroom->setMode("pause");
    w.bedroom->setCurrentTrack(Value{{"title", "Slow Tide"}, {"artist", "Marram"}});
    YVPlayer::setCurrentPlayer(w.kitchen);
    return w;
  }();
  return made;
}

// Now Playing with the Multi Player page in front.
std::shared_ptr<ViewController> multiPlayer() {
  // Several demos share this factory, so the flag keeps the screens from being registered again
  // each time.
  static bool registered = false;
  if (!registered) {
    registerMultiPlayerScreens();
    registered = true;
  }
  world();
  // Demos of other screens make their own player the current one. Building the world sets the
  // kitchen just once, so it is put back here on each call.
  YVPlayer::setCurrentPlayer(world().kitchen);
  auto screen = std::make_shared<NowPlayingViewController>();
  // Called for its effect before the page change; the returned view is not needed.
  screen->view();
  screen->goToPage(NowPlayingBase::kMultiPlayerPage);
  auto nav = std::make_shared<NavigationController>(screen);
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  return nav;
}

// The casts are unchecked, so root must come from multiPlayer(): a navigation with Now Playing on
// top, whose first page controller is the Multi Player container. The page sits one level deeper,
// as the container's root page. The reference is valid only while root keeps the screen alive.
NPUIMultiPlayer& pageOf(ViewController& root) {
  auto& screen = *static_cast<NowPlayingViewController*>(static_cast<NavigationController&>(root).topViewController());
  auto* container = static_cast<MPRootView*>(screen.pageViewControllers().at(0).get());
  return *static_cast<NPUIMultiPlayer*>(container->rootPage());
}

// Checks a player as a tap in edit mode would.
void check(NPUIMultiPlayer& page, const std::shared_ptr<YVPlayer>& player) {
  // The check is kept by player id and not by row. Nothing is redrawn here; a demo that needs the
  // marks visible reloads the table itself.
  page.setCheckedState(true, player->playerID());
}

}  // namespace

// Only descriptions and functions are collected here. No world, screen or player exists until a
// factory is run.
std::vector<StructureDemo> multiPlayerDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"multiplayer-page", "Multi Player: groups, a waiting player and another server", multiPlayer, {}});
  demos.push_back({"multiplayer-servers", "Multi Player scrolled to the waiting player and the other servers",
                   multiPlayer, [](Window&, ViewController& root) {
                     NPUIMultiPlayer& page = pageOf(root);
                     // Lay out first, so that the scroll works from rows that have their
                     // positions.
                     page.tableView()->layoutIfNeeded();
                     page.tableView()->scrollToRowAtIndexPath({1, 0}, TableViewScrollPosition::Top, false);
                   }});
  demos.push_back({"multiplayer-edit", "Multi Player in edit mode with checked players", multiPlayer,
                   [](Window&, ViewController& root) {
                     NPUIMultiPlayer& page = pageOf(root);
                     page.setEditing(true, false);
                     // One player of the current server's group and one of the other server, so
                     // the checks span two servers.
                     check(page, world().living);
                     check(page, world().garage);
                     // The checks were set directly and not by taps, so the table and the toolbar
                     // are brought up to date by hand.
                     page.reloadTable();
                     page.checkToolbarItems();
                   }});
  demos.push_back({"multiplayer-sync-picker", "Multi Player: the Synchronize picker", multiPlayer,
                   [](Window&, ViewController& root) {
                     NPUIMultiPlayer& page = pageOf(root);
                     page.setEditing(true, false);
                     // Three different cases at once: a group member, a player on its own and a
                     // player of another server.
                     check(page, world().living);
                     check(page, world().bedroom);
                     check(page, world().garage);
                     page.doSyncAll(nullptr);
                   }});
  demos.push_back({"multiplayer-server-picker", "Multi Player: the Music Source picker of a move", multiPlayer,
                   [](Window&, ViewController& root) {
                     NPUIMultiPlayer& page = pageOf(root);
                     page.setEditing(true, false);
                     check(page, world().bedroom);
                     page.doMoveAll(nullptr);
                   }});
  demos.push_back({"multiplayer-players-picker", "Multi Player: the players picker of a server change", multiPlayer,
                   [](Window&, ViewController& root) {
                     NPUIMultiPlayer& page = pageOf(root);
                     // The attic server's row (other demos leave servers
                     // of their own in the list).
                     for (int32_t row = 0; row < YVServer::rows(); ++row) {
                       // Servers are compared by identity, not by name. If the attic is found at
                       // row 1, the page is asked to select {2, 1}; if it is not in the list, no
                       // picker opens.
                       if (YVServer::server4IndexPath(YVServer::indexPath4Row(row)) == world().attic) {
                         page.doSelectServerAtIndexPath({2, row});
                         break;
                       }
                     }
                   }});
  return demos;
}

}  // namespace yarvo::gallery
