// Server menus that open the application's own screens instead: the
// library lists, the XML browser, the picture viewer and the clipboard's
// clearing, found by the action's first word (or its "mode") in a closed
// table.
#include <algorithm>
#include <map>

#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BrowseSeams.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuSeams.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Pasteboard.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "settings/ui/YVSplashImage.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// The action's parameters without "menu", for the library screens; null
// when the action has none.
Value libraryCriterion(const Value& action) {
  // Works on a copy, so the action keeps its "menu" parameter for whoever uses it after a refused
  // replacement.
  const Value* params = dictionaryForKey(action, "params");
  if (!params) return Value();
  Value criterion = *params;
  criterion.erase("menu");
  return criterion;
}

// Callers rule out a null criterion first. A missing "sort" is passed on as a null tag.
int32_t sortOf(const Value& criterion) { return YVSortCodes::sortFromTag(criterion.value("sort", Value())); }

}  // namespace

// Returns true when a screen of the application was opened in place of the server's menu. False
// covers both an action that matches nothing and a replacement that declined, for example a
// library list without "params".
bool BVMenu::check4ReplacementAction(const Value& action, const Value& row) {
  using Replacement = bool (BVMenu::*)(const Value&, const Value&);
  static const std::map<std::string, Replacement> replacements = {
      {"artwork", &BVMenu::replacementAction_artwork},
      {"radios", &BVMenu::replacementAction_radios},
      {"albums", &BVMenu::replacementAction_albums},
      {"tracks", &BVMenu::replacementAction_tracks},
      {"titles", &BVMenu::replacementAction_titles},
      {"artists", &BVMenu::replacementAction_artists},
      {"musicfolder", &BVMenu::replacementAction_musicfolder},
      {"yvclearclipboard", &BVMenu::replacementAction_yvclearclipboard},
  };
  const Value* cmd = arrayForKey(action, "cmd");
  if (!cmd) return false;
  // A command that is empty or does not start with a string gives an empty word, which no key of
  // the table equals.
  const std::string word = !cmd->empty() && (*cmd)[0].is_string() ? (*cmd)[0].get<std::string>() : std::string();
  const Value* params = dictionaryForKey(action, "params");
  const auto mode = params ? stringForKey(*params, "mode") : std::nullopt;
  const auto server = YVServer::currentServer();
  const bool localLibrary = server && server->hasMyMusic();

  // Comes before the table, so a word named in the registered list opens as a radio menu even if
  // the table has it too. It applies only to servers with a local library and no typed context
  // menus.
  if (localLibrary && !server->canContextMenu() && ScreenRegistry::hasLayout(menus::kRadioCommands)) {
    const auto radios = ScreenRegistry::loadLayout<std::vector<std::string>>(menus::kRadioCommands);
    if (radios && std::find(radios->begin(), radios->end(), word) != radios->end()) {
      return replacementAction_radios(action, row);
    }
  }
  if (const auto found = replacements.find(word); found != replacements.end()) return (this->*(found->second))(action, row);
  // The mode counts only when the first word found nothing, and only with a local library. A
  // command ["x", "items"] with mode "artists" then opens the artist list; the same command on a
  // server without its own music yields false.
  if (localLibrary && mode) {
    if (const auto found = replacements.find(*mode); found != replacements.end()) {
      return (this->*(found->second))(action, row);
    }
  }
  return false;
}

// The viewer goes up first on a black ground and is filled when the reply arrives. The result is
// true even without a player, since the viewer is already on screen.
bool BVMenu::replacementAction_artwork(const Value& action, const Value&) {
  auto viewer = std::make_shared<YVSplashImage>();
  viewer->view()->setBackgroundColor(Color::black());
  presentOverTabs(viewer);
  if (const auto player = YVPlayer::currentPlayer()) {
    // The reply holds the viewer weakly: one closed before the answer is not kept alive by the
    // request, and its late reply is dropped.
    std::weak_ptr<YVSplashImage> shown = viewer;
    player->requestCMD(action,
                       platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
                           viewer.get(), [shown](const Value& reply, const std::shared_ptr<YVPlayer>&) {
                             if (auto v = shown.lock()) v->popData(reply);
                           }),
                       {});
  }
  return true;
}

// Opens the XML browser with the command's first word and the remaining parameters, in server
// order and with a null search value. It declines when the action has no "params".
bool BVMenu::replacementAction_radios(const Value& action, const Value& row) {
  const Value criterion = libraryCriterion(action);
  if (criterion.is_null()) return false;
  const Value* cmd = arrayForKey(action, "cmd");
  const std::string word = cmd && !cmd->empty() && (*cmd)[0].is_string() ? (*cmd)[0].get<std::string>() : std::string();
  auto screen = browse::openRegistered<ViewController, std::string, std::string, Value, int32_t, Value>(
      menus::kXMLBrowser, getItemTitle(row), word, criterion, SortOrderServer, Value());
  return showReplacement(screen);
}

bool BVMenu::replacementAction_albums(const Value& action, const Value& row) {
  const Value criterion = libraryCriterion(action);
  if (criterion.is_null()) return false;
  int32_t sort = sortOf(criterion);
  const bool byAlbum = YVAppState::switchIsOn("albumsortAlbum");
  // With "albumsortAlbum" on, a requested artist-flow order is turned into album order. Other
  // explicit orders pass through unchanged.
  if (sort == SortOrderArtflow && byAlbum) sort = SortOrderAlbum;
  // Server order means no usable order was asked for, so one is chosen here. With the switch off,
  // a criterion that contains "year" gets SortOrderArtflow and one without it SortOrderYearAlbum;
  // with the switch on both get SortOrderAlbum.
  if (sort == SortOrderServer) {
    if (byAlbum) {
      sort = SortOrderAlbum;
    } else {
      sort = criterion.contains("year") ? SortOrderArtflow : SortOrderYearAlbum;
    }
  }
  return showReplacement(BVAlbums::initWithTitle(getItemTitle(row), criterion, sort, true));
}

bool BVMenu::replacementAction_tracks(const Value& action, const Value& row) {
  return openListScreen(menus::kTracks, action, row, SortOrderAlbumTracknum);
}

// Another name for the same list: "titles" and "tracks" open the same screen with the same default
// order.
bool BVMenu::replacementAction_titles(const Value& action, const Value& row) {
  return replacementAction_tracks(action, row);
}

bool BVMenu::replacementAction_artists(const Value& action, const Value& row) {
  return openListScreen(menus::kArtists, action, row, SortOrderArtflow);
}

// The fixed order makes openListScreen disregard a "sort" among the parameters, so folders are
// listed by file name whatever the action asks.
bool BVMenu::replacementAction_musicfolder(const Value& action, const Value& row) {
  return openListScreen(menus::kMusicFolder, action, row, SortOrderFilename, true);
}

// Shared by the track, artist and folder lists. The given sort is the fallback, used when the
// criterion's tag comes out as server order, or the only order when fixedSort is set. For tracks
// without a useful tag that is SortOrderAlbumTracknum.
bool BVMenu::openListScreen(const char* className, const Value& action, const Value& row, int32_t sort, bool fixedSort) {
  const Value criterion = libraryCriterion(action);
  if (criterion.is_null()) return false;
  int32_t code = fixedSort ? sort : sortOf(criterion);
  if (code == SortOrderServer) code = sort;
  ScreenRequest request;
  request.title = getItemTitle(row);
  request.command = criterion;
  request.sortOrder = static_cast<uint32_t>(code);
  // The screen is made by its registered name, so this code needs no header of the list classes. A
  // null screen turns into false in showReplacement.
  return showReplacement(ScreenRegistry::makeScreen(className, request));
}

// The last step of the list and radio replacements. A screen that could not be made gives false,
// which check4ReplacementAction hands back as "not replaced".
bool BVMenu::showReplacement(const std::shared_ptr<ViewController>& screen) {
  if (!screen) return false;
  _showInMainView(screen);
  return true;
}

bool BVMenu::replacementAction_yvclearclipboard(const Value&, const Value&) {
  // A server's menu cannot empty the clipboard.
  if (!m_builtByApplication) {
    platform::logLine("Clearing the clipboard is left to menus of the application");
    return false;
  }
  Pasteboard::general().setString("");
  // Leaves the menu by the same way as the window name "parent", after the clipboard has been set.
  nextWindowparent();
  return true;
}

}  // namespace yarvo
