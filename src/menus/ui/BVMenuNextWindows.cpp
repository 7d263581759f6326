// Where a menu goes after a command: the next windows of running commands
// and their handlers, found by name in a closed table, else a screen of
// the navigation stack by its window id.
#include <algorithm>
#include <map>

#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/NavigationController.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Null when there is no shell or it has no such screen, so each caller tests the pointer before
// turning its page.
std::shared_ptr<NowPlayingBase> nowPlaying() {
  YVShell* shell = YVShell::appDelegate();
  return shell ? shell->getNowPlaying() : nullptr;
}

// The input next-window table: rows with text entry on servers without
// typed context menus.
const std::map<std::string, std::string>& inputNextWindows() {
  // Each name maps to one that goes a step less far back: "grandparent" ends at the parent,
  // "parent" and "refreshOrigin" at this menu itself.
  static const std::map<std::string, std::string> table = {
      {"grandparent", "parent"}, {"parent", "refresh"}, {"refreshOrigin", "refresh"}};
  return table;
}

}  // namespace

// Settles the window name when the command is sent and files it under the request id, where
// cmdCompleted picks it up. The row's own "nextWindow" wins over the action's, and without either
// the name is "refresh".
void BVMenu::makeNextWindowCmd(int32_t requestId, const Value& row, const Value& action) {
  std::string name = "refresh";
  if (const auto own = stringForKey(row, "nextWindow")) {
    name = *own;
  } else if (const auto given = stringForKey(action, "nextWindow")) {
    name = *given;
  }
  const auto server = YVServer::currentServer();
  if (nonNullObjextForKey(row, "input") && !(server && server->canContextMenu())) {
    // One lookup, not a chain: "grandparent" becomes "parent" and stays so, though "parent" is a
    // key as well. A name outside the table, such as "home", is kept.
    const auto mapped = inputNextWindows().find(name);
    if (mapped != inputNextWindows().end()) name = mapped->second;
  }
  m_activeCmds[requestId] = name;
}

// Replies with an id that is not pending are ignored, so a window is performed at most once for
// each command filed.
void BVMenu::cmdCompleted(const Value& reply) {
  const auto id = intForKey(reply, "id");
  const auto it = m_activeCmds.find(id);
  if (it == m_activeCmds.end()) return;
  // The name is copied because erasing the entry destroys the string the iterator refers to.
  // Erasing comes before the window change, so the command is no longer pending while screens are
  // popped or reloaded.
  const std::string name = it->second;
  m_activeCmds.erase(it);
  performNextWindow(name);
}

// A failed command only loses its pending entry: the menu stays where it is, and a later
// completion with that id finds nothing.
void BVMenu::cmdError(const Value& reply) {
  if (!reply.is_object()) return;
  m_activeCmds.erase(intForKey(reply, "id"));
}

// Fixed names are tried before window ids, so a screen whose id is, say, "home" cannot be reached
// by that id. A name that matches neither is logged and leaves the stack as it is.
void BVMenu::performNextWindow(const std::string& name) {
  using Handler = void (*)(BVMenu&);
  static const std::map<std::string, Handler> handlers = {
      {"nowPlaying", [](BVMenu& m) { m.nextWindownowPlaying(); }},
      {"playlist", [](BVMenu& m) { m.nextWindowplaylist(); }},
      {"home", [](BVMenu& m) { m.nextWindowhome(); }},
      {"parent", [](BVMenu& m) { m.nextWindowparent(); }},
      {"playNext", [](BVMenu& m) { m.nextWindowplayNext(); }},
      {"playNextParent", [](BVMenu& m) { m.nextWindowplayNextParent(); }},
      {"grandparent", [](BVMenu& m) { m.nextWindowgrandparent(); }},
      {"refresh", [](BVMenu& m) { m.nextWindowrefresh(); }},
      {"refreshOrigin", [](BVMenu& m) { m.nextWindowrefreshOrigin(); }},
  };
  if (const auto handler = handlers.find(name); handler != handlers.end()) {
    handler->second(*this);
    return;
  }
  // A window id: back to the screen of the stack that shows it.
  if (NavigationController* nav = navigationController()) {
    const auto stack = nav->viewControllers();
    // Searched from the top down, so of several screens with the same id the one nearest the top
    // is chosen. Controllers that are not a BVBase have no menu id to compare and are passed over.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      auto* base = dynamic_cast<BVBase*>(it->get());
      if (base && base->getMenuId() == Value(name)) {
        nav->popToViewController(base, true);
        return;
      }
    }
  }
  platform::logLine("No next window " + name);
}

// A modal menu just closes. Otherwise the page is turned even when the "autoNowPlaying" switch is
// off; the switch only decides whether the screen is brought up now.
void BVMenu::nextWindownowPlaying() {
  if (isModal()) {
    dismissMe();
    return;
  }
  if (auto np = nowPlaying()) np->goToPage(NowPlayingBase::kNowPlayingPage);
  if (YVAppState::switchIsOn("autoNowPlaying")) showNowPlaying();
}

// Unlike nextWindownowPlaying, this brings the screen up whatever the switch says, after turning
// it to the playlist page.
void BVMenu::nextWindowplaylist() {
  if (isModal()) {
    dismissMe();
    return;
  }
  if (auto np = nowPlaying()) np->goToPage(NowPlayingBase::kPlaylistPage);
  showNowPlaying();
}

void BVMenu::nextWindowhome() {
  if (isModal()) {
    dismissMe();
    return;
  }
  if (NavigationController* nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void BVMenu::nextWindowparent() { backOut(); }

// True means playback was moved on and the now-playing step taken. False means nothing was done,
// which lets nextWindowplayNextParent back out instead.
bool BVMenu::nextWindowplayNext() {
  if (!YVAppState::switchIsOn("playNext")) return false;
  auto player = YVPlayer::currentPlayer();
  if (player) {
    // In a synced group that has power, the main player of the now-playing screen takes the place
    // of the current one. If that screen or its player is missing, the current player is kept.
    if (auto group = player->syncedPlaylist(); group && group->power() != 0) {
      if (auto np = nowPlaying()) {
        if (auto main = np->mainPlayer()) player = main;
      }
    }
  }
  if (!player || player->mode() == "play") return false;
  // With tracks in the playlist the player skips on; an empty one is sent to index 0 instead.
  if (player->playlist_tracks() > 0) {
    player->doSkip(true);
  } else {
    player->gotoTrack(0);
  }
  nextWindownowPlaying();
  return true;
}

void BVMenu::nextWindowplayNextParent() {
  if (!nextWindowplayNext()) nextWindowparent();
}

void BVMenu::nextWindowgrandparent() {
  NavigationController* nav = navigationController();
  const auto stack = nav ? nav->viewControllers() : std::vector<std::shared_ptr<ViewController>>();
  // Covers a missing navigation controller too, as the stack is then empty. With three screens the
  // target would be index 0, the root, which home reaches as well; with fewer, the unsigned
  // subtraction below would wrap round.
  if (stack.size() <= 3) {
    nextWindowhome();
    return;
  }
  // Third from the top: in a stack of five, index 2. The size test above also proves that nav is
  // not null here.
  const auto& target = stack[stack.size() - 3];
  YVShell* shell = YVShell::appDelegate();
  if (shell && target == shell->NPviewController()) {
    showNowPlaying();
  } else {
    nav->popToViewController(target.get(), true);
  }
}

// Reloads a menu that has a command of its own; one without a command has nothing to ask again and
// turns to the screen below. Where isMenu() holds, nothing happens.
void BVMenu::nextWindowrefresh() {
  if (isMenu()) return;
  if (!m_cmd.is_null()) {
    refreshView(YVBaseList::RefreshMode::Reload);
    return;
  }
  nextWindowrefreshOrigin();
}

void BVMenu::nextWindowrefreshOrigin() {
  NavigationController* nav = navigationController();
  if (!nav) return;
  const auto stack = nav->viewControllers();
  const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
  // There must be a screen under this one: the iterator is stepped back next, which is invalid at
  // the start of the stack.
  if (stack.size() < 2 || self == stack.end() || self == stack.begin()) return;
  // A copy of the shared pointer, so the screen below stays alive through its refresh and the pop.
  const auto below = *(self - 1);
  if (auto* menu = dynamic_cast<BVMenu*>(below.get())) menu->nextWindowrefresh();
  nav->popToViewController(below.get(), true);
}

}  // namespace yarvo
