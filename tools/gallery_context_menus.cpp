/*
 * Answers the commands of the track, favourites and context menus with canned rows, and lists the
 * demos that show them. contextMenuReply looks at the first word of a command and gives no value
 * for one it does not know, so its caller can tell that apart from an empty list. Each demo calls
 * fillMenuTable before it makes its screen, and the settle function runs after that. The party
 * mode demo also changes the shared app state, which its own settle function puts back.
 */
#include "gallery_context_menus.h"

#include <memory>
#include <string>

#include "gallery_menus.h"
#include "menus/ui/BVContextMenu.h"
#include "menus/ui/BVTracksMenu.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "server/appstate/YVAppState.h"
#include "social/ui/BVRadiosMenus.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

const char* const kTracks[] = {"Blue Train", "Moment's Notice", "Locomotion", "I'm Old Fashioned", "Lazy Bird"};
const char* const kFavorites[] = {"Jazz Lounge", "Morning Coffee Mix", "Blue Lagoon", "Sunday Records",
                                  "Late Night Piano", "Road Trip"};

// The entries of a braced list are evaluated from left to right, so the size is read before rows
// is moved away. Swapping the two entries would count an emptied list.
Value page(Value rows) { return Value{{"count", rows.size()}, {"item_loop", std::move(rows)}}; }

// Two different "cmd" entries result: the outer one holds the command's words, the one inside
// params the mode. "Play" with album 12 gives the params album_id "12" and cmd "load". The
// criterion is copied, so one can serve several rows.
Value playlistcontrol(const char* text, const char* mode, const Value& criterion) {
  Value params = criterion;
  params["cmd"] = mode;
  return Value{{"text", text}, {"actions", {{"do", {{"cmd", Value::array({"playlistcontrol"})}, {"params", params}}}}}};
}

Value goRow(const char* text, const char* word) {
  return Value{{"text", text}, {"actions", {{"go", {{"cmd", Value::array({word, "items"})}}}}}};
}

Value trackMenuParent() {
  const Value album{{"album_id", "12"}};
  Value actions = Value::object();
  for (const auto& [key, mode] : {std::pair{"play", "load"}, std::pair{"add", "add"}, std::pair{"add-hold", "insert"}}) {
    // Starts from a fresh copy of the album for each action, so that the modes stay apart: play
    // loads, add adds and add-hold inserts.
    Value params = album;
    params["cmd"] = mode;
    actions[key] = Value{{"cmd", Value::array({"playlistcontrol"})}, {"params", params}};
  }
  return Value{{"text", "Blue Train"}, {"icon-id", "12"}, {"actions", actions}};
}

void settleWithoutPartyMode(Window& window, ViewController& root) {
  settleListScreen(window, root);
  // The app state outlives the demo, so the flag is removed or later demos would run under party
  // mode too. It has to happen after the list has settled, since the screen is meant to load with
  // the flag set.
  YVAppState::removeAppStateForKey(Value("partyModeEnabled"));
}

}  // namespace

std::optional<Value> contextMenuReply(const Value& command) {
  const Value* words = arrayForKey(command, "cmd");
  // Checks in this order so that the first word is read only from a non-empty array; a command
  // without a usable word gets no reply.
  if (!words || words->empty() || !(*words)[0].is_string()) return std::nullopt;
  const std::string word = (*words)[0].get<std::string>();
  const Value* params = dictionaryForKey(command, "params");
  if (word == "albumtracks") {
    // The first row has text only, without style or params, and stands above the tracks as a
    // heading. It counts as a row, so the five tracks give a count of 6, with track ids 120 to
    // 124.
    Value rows = Value::array({Value{{"text", "Side A"}}});
    for (size_t i = 0; i < std::size(kTracks); ++i) {
      rows.push_back(Value{{"text", kTracks[i]}, {"style", "itemplay"}, {"params", {{"track_id", 120 + i}}}});
    }
    return page(rows);
  }
  if (word == "favorites") {
    Value rows = Value::array();
    for (size_t i = 0; i < std::size(kFavorites); ++i) {
      // The item ids are the positions as strings, "0" to "5", unlike the numeric track ids above.
      rows.push_back(Value{{"text", kFavorites[i]}, {"style", "itemplay"}, {"params", {{"item_id", std::to_string(i)}}}});
    }
    // A row that opens a further list instead of playing. Its command begins with "favorites"
    // again, so asking this function for it returns the same seven rows.
    rows.push_back(Value{{"text", "Old Favourites"}, {"actions", {{"go", {{"cmd", Value::array({"favorites", "items"})}}}}}});
    return page(rows);
  }
  if (word == "contextmenu") {
    const Value criterion{{"album_id", "12"}};
    // An older server's menu ("menu" 1) has no playback entries of its own.
    if (params && (*params)["menu"] == 1) {
      return page(Value::array({goRow("Artist Info", "artistinfo"), goRow("Album Credits", "albumcredits")}));
    }
    // Three rows that play or add, two that open a page and one that deletes. The demos with and
    // without party mode ask for the same album menu, so a difference between them comes from the
    // app state and not from this reply.
    Value rows = Value::array({playlistcontrol("Play", "load", criterion), playlistcontrol("Play next", "insert", criterion),
                               playlistcontrol("Add to end", "add", criterion), goRow("Album Info", "albuminfo"),
                               goRow("More by John Coltrane", "artistalbums"),
                               Value{{"text", "Delete Playlist"}, {"actions", {{"do", {{"cmd", Value::array({"jiveplaylists", "delete"})}}}}}}});
    Value data = page(rows);
    // Added after page, which writes only the count and the rows. The line break separates the
    // album from the artist.
    data["title"] = "Blue Train\nJohn Coltrane";
    return data;
  }
  return std::nullopt;
}

std::vector<StructureDemo> contextMenuDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"menus-track-menu", "Menus: an album's track menu", [] {
                     fillMenuTable();
                     return inNavigation(BVTracksMenu::initWithTitle(
                         "Blue Train", Value{{"cmd", Value::array({"albumtracks"})}, {"params", {{"album_id", "12"}}}},
                         Value(), trackMenuParent()));
                   },
                   settleListScreen});
  demos.push_back({"menus-favorites", "Menus: the favourites", [] {
                     fillMenuTable();
                     return inNavigation(BVFavorites::initWithRootTitle("Favorites", Value()));
                   },
                   settleListScreen});
  demos.push_back({"context-menu-server", "Context menus: a server's menu of an album", [] {
                     fillMenuTable();
                     return inNavigation(BVContextMenu::initMenuWithTitle("Album Info", "album", Value{{"album_id", "12"}}));
                   },
                   settleListScreen});
  demos.push_back({"context-menu-legacy", "Context menus: an older server's menu with Play, Play next, Add", [] {
                     fillMenuTable();
                     return inNavigation(
                         BVContextMenu::initLegacyMenuWithTitle("Album Info", "Blue Train", Value{{"album_id", "12"}}));
                   },
                   settleListScreen});
  demos.push_back({"context-menu-party-mode", "Context menus: the server's menu under party mode", [] {
                     fillMenuTable();
                     // The value comes first and the key second; the key must be the one
                     // settleWithoutPartyMode removes.
                     YVAppState::addAppState(Value(true), Value("partyModeEnabled"));
                     return inNavigation(BVContextMenu::initMenuWithTitle("Album Info", "album", Value{{"album_id", "12"}}));
                   },
                   settleWithoutPartyMode});
  demos.push_back({"context-menu-clipboard-link", "Context menus: a clipboard link's play menu", [] {
                     fillMenuTable();
                     auto menu = BVRadiosMenus::urlContextMenu("https://stream.example.org/jazz.mp3",
                                                               Value(localizedString("Clipboard")));
                     // When no menu comes back for the link, an empty screen takes its place, so
                     // the navigation controller still gets a root.
                     return inNavigation(menu ? menu : std::make_shared<ViewController>());
                   },
                   settleListScreen});
  return demos;
}

}  // namespace yarvo::gallery
