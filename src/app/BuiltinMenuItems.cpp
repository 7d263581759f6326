/*
 * Turns a mask of flag bits into menu items and stores them in, or removes them from, the table
 * kept by YVMenu. itemsFor() builds the values and add() stores them one by one, while remove()
 * works from ids alone and builds no items. The items of one bit each come from a table that both
 * directions share. What a mask yields also depends on the moment of the call, because the current
 * player, the social services, the stored switches and the web bookmarks are read while the items
 * are built.
 */
#include "app/BuiltinMenuItems.h"

#include <string>
#include <vector>

#include "menus/YVMenu.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "shell/SocialServices.h"

namespace yarvo {

namespace {

// Looks the text up by its token in the application state's strings, with the English text passed
// along; localized() below asks the platform's localisation instead and has no token.
std::string token(const char* name, const char* english) { return YVAppState::globalDictString(name, english); }
std::string localized(const char* english) { return platform::ui::localizedString(english); }

bool switchOn(const char* key) {
  // The value is kept in a local because boolOf takes a pointer, which must stay valid during the
  // call.
  const Value value = YVAppState::getAppStateForKey(key);
  return boolOf(&value);
}

// A node has no "class". Other items become its children by giving its id as their own "node", as
// "advancedSettings" does with "settings".
Value node(const char* parent, const char* id, const std::string& text, int weight) {
  return Value{{"node", parent}, {"id", id},        {"text", text},
               {"weight", weight}, {"isANode", "1"}, {"YarvoItemType", YVMenu::kItemTypeBuiltinScreen}};
}

// The parent is named by id and not checked, so an item can be built whether or not its parent is
// in the table.
Value screen(const char* parent, const char* id, const char* className, const std::string& text, int weight) {
  return Value{{"node", parent},   {"id", id},          {"class", className},
               {"text", text},     {"weight", weight}, {"YarvoItemType", YVMenu::kItemTypeBuiltinScreen}};
}

// An unset query counts as off; calling an empty std::function would throw.
bool enabled(const std::function<bool()>& query) { return query && query(); }

// The gallery node and the three setup screens are added in every case, since they are the way to
// turn a service on. The item of a service itself is added when that service reports that it is
// enabled.
void addSocialItems(Value& items) {
  const SocialServices& social = SocialServices::installed();
  Value gallery = node("opmlappgallery", "yarvoappgallery", localized("Yarvo Apps"), 1);
  gallery["icon"] = "yarvoapp_icon.png";
  items.push_back(std::move(gallery));
  items.push_back(screen("yarvoappgallery", "twittersetup", "TwitterLoginViewController", localized("Twitter Setup"), 1));
  // Comes before twitterIsEnabled is asked, so that the answer can already reflect the login.
  if (social.twitterAutoLoginIfNecessary) social.twitterAutoLoginIfNecessary();
  if (enabled(social.twitterIsEnabled)) {
    const bool onHome = switchOn("twitterOnHome");
    // With "twitterOnHome" on, the item goes under "home" with weight 46, otherwise under
    // "opmlmyapps" with weight 0. The id is the same for both places.
    Value twitter = screen(onHome ? "home" : "opmlmyapps", "yarvotwitter", "TimelineViewController",
                           localized("Twitter"), onHome ? 46 : 0);
    twitter["icon"] = "twitter_icon.png";
    items.push_back(std::move(twitter));
  }
  items.push_back(screen("yarvoappgallery", "facebooksetup", "FBLoginViewController", localized("Facebook Setup"), 2));
  if (enabled(social.facebookIsEnabled)) {
    const bool onHome = switchOn("facebookOnHome");
    // Same choice of place as for Twitter; on "home" the weight 47 sorts it right after Twitter's
    // 46.
    Value facebook = screen(onHome ? "home" : "opmlmyapps", "opmlfacebook", "FBWebsiteView", localized("Facebook"),
                            onHome ? 47 : 0);
    facebook["icon"] = "yarvofacebook_icon.png";
    items.push_back(std::move(facebook));
  }
  const Value bookmarks = YVAppState::getAppStateForKey("webBookmarks");
  if (bookmarks.is_array()) {
    // Counts the bookmarks accepted, not those read. If the second of three is not in "inMyApps",
    // the first and third become "yvwebapp0" and "yvwebapp1" with weights 900 and 901. An id
    // therefore belongs to a position and can pass to another bookmark when the list changes.
    int n = 0;
    for (const Value& bookmark : bookmarks) {
      if (!bookmark.is_object() || !boolOf(nonNullObjextForKey(bookmark, "inMyApps"))) continue;
      const auto url = stringForKey(bookmark, "url");
      // A bookmark without an address is left out before it takes a number; a missing title or
      // icon has a fallback below.
      if (!url) continue;
      const std::string id = "yvwebapp" + std::to_string(n);
      Value app = screen("opmlmyapps", id.c_str(), "BVWebView", stringForKey(bookmark, "title").value_or(""), 900 + n);
      app["classCMD"] = *url;
      app["icon"] = stringForKey(bookmark, "iconUrl").value_or("icon_webapp.png");
      items.push_back(std::move(app));
      ++n;
    }
  }
  items.push_back(screen("yarvoappgallery", "bookmarkssetup", "YVBookmarkSelector", localized("WebApps Setup"), 10));
}

// One row per bit, read by both itemsFor() and remove(). The pointers refer to string literals, so
// copies of them stay valid for the whole run.
struct LibraryItem {
  uint32_t flag;
  const char* parent;
  const char* id;
  const char* className;
  const char* token;
  const char* english;
  int weight;
};

// The items of one bit each; a null token marks a text put through the
// platform's localisation.
const std::vector<LibraryItem>& libraryItems() {
  static const std::vector<LibraryItem> items = {
      {0x1, "myMusic", "myMusicAlbums", "BVAlbums", "ALBUMS", "Albums", 20},
      {0x2, "myMusic", "myMusicArtists", "BVArtists", "ARTISTS", "Artists", 10},
      {0x4, "myMusic", "myMusicGenres", "BVGenres", "GENRES", "Genres", 30},
      {0x8, "myMusic", "myMusicPlaylists", "BVPlaylists", "PLAYLISTS", "Playlists", 80},
      {0x10, "myMusic", "myMusicSearch", "BVSearch", "SEARCH", "Search", 45},
      {0x20, "myMusic", "myMusicNewMusic", "BVNewMusic", "BROWSE_NEW_MUSIC", "New Music", 50},
      {0x40, "myMusic", "myMusicMusicFolder", "BVMusicFolder", "BROWSE_MUSIC_FOLDER", "Music Folder", 70},
      {0x80, "home", "iradios", "BVRadios", nullptr, "Radios", 30},
      {0x100, "home", "podcast", "BVXML", "PLUGIN_PODCAST", "Podcasts", 45},
  };
  return items;
}

}  // namespace

// Each bit is tested on its own, and the order of the tests, not of the bit values, gives the
// order of the result. kLaunchFlags (0x9FC00) has its lowest set bit at 0x400, so it selects
// neither the library table's bits (0x1 to 0x100) nor the favourites' 0x200.
Value BuiltinMenuItems::itemsFor(uint32_t mask, const Value& originalItem) {
  Value items = Value::array();
  if (mask & 0x400) {
    items.push_back(node("home", "settings", token("SETTINGS", "Settings"), 900));
    items.push_back(node("settings", "advancedSettings", token("ADVANCED_SETTINGS", "Advanced Settings"), 900));
  }
  if (mask & 0x800) {
    items.push_back(node("home", "extras", token("EXTRAS", "Extras"), 800));
    // A desktop multitasks: the browser opens on its own last page.
    items.push_back(screen("extras", "yarvobrowser", "BVWebView", localized("Web Browser"), 102));
  }
  if (mask & kPlayerSettingsFlag) {
    items.push_back(node("settings", "settingsPlayer", token("PLAYER_SETTINGS", "Player Settings"), 36));
    const auto player = YVPlayer::currentPlayer();
    // The bitrate screen is for the player built into this application. The player is read now, so
    // a later change of player shows up only when the items are built again.
    if (player && player->isMyself()) {
      items.push_back(screen("settingsPlayer", "bitrateSettings", "BVSPlaybackSettings",
                             token("SETUP_MAXBITRATE", "Bitrate Limiting"), 0));
    }
  }
  // The parent node "settingsPlayer" comes from kPlayerSettingsFlag, a separate bit that this one
  // does not imply.
  if (mask & 0x4000) items.push_back(node("settingsPlayer", "settingsAudio", token("AUDIO_SETTINGS", "Audio"), 65));
  if (mask & 0x1000) {
    items.push_back(screen("settings", "YarvoSettings", "BVSettings", localized("Yarvo Settings"), 1));
  }
  if (mask & 0x80000) addSocialItems(items);
  if (mask & 0x2000) items.push_back(screen("home", "YarvoHelp", "BVHelp", token("HELP", "Help"), 1000));
  for (const LibraryItem& entry : libraryItems()) {
    if ((mask & entry.flag) == 0) continue;
    const std::string text = entry.token ? token(entry.token, entry.english) : localized(entry.english);
    Value item = screen(entry.parent, entry.id, entry.className, text, entry.weight);
    // The command goes by the flag because the table has no column for it; no other row needs one.
    if (entry.flag == 0x100) item["classCMD"] = "podcast";
    items.push_back(std::move(item));
  }
  if (mask & 0x200) {
    // The server's own favourites item lends its title and weight.
    const Value* weight = numericalForKey(originalItem, "weight");
    Value favorites = screen("home", "favorites", "BVFavorites",
                             stringForKey(originalItem, "text").value_or("Favorites"), 40);
    // Replaces the 40 given above when the server's item has a numeric weight; the value is copied
    // over as it stands, without conversion.
    if (weight) favorites["weight"] = *weight;
    items.push_back(std::move(favorites));
  }
  return items;
}

void BuiltinMenuItems::add(uint32_t mask, const Value& originalItem) {
  // The temporary list lives until the loop ends, so its items can be moved out into the table.
  for (Value& item : itemsFor(mask, originalItem)) YVMenu::addMenuItem(std::move(item), true);
}

void BuiltinMenuItems::remove(uint32_t mask) {
  // Holds literals and pointers from the static table, so nothing here needs to own the texts.
  std::vector<const char*> ids;
  if (mask & 0x400) ids.push_back("settings");
  if (mask & 0x800) ids.insert(ids.end(), {"extras", "yarvobrowser"});
  if (mask & kPlayerSettingsFlag) ids.insert(ids.end(), {"settingsPlayer", "bitrateSettings"});
  if (mask & 0x1000) ids.push_back("YarvoSettings");
  if (mask & 0x80000) {
    ids.insert(ids.end(), {"yarvoappgallery", "twittersetup", "yarvotwitter", "facebooksetup", "opmlfacebook"});
  }
  if (mask & 0x2000) ids.push_back("YarvoHelp");
  for (const LibraryItem& entry : libraryItems()) {
    if (mask & entry.flag) ids.push_back(entry.id);
  }
  if (mask & 0x200) ids.push_back("favorites");
  // The request carries nothing but the id, so neither the parent nor the class has a say in what
  // is removed.
  for (const char* id : ids) YVMenu::removeMenuItem(Value{{"id", id}}, true);
}

}  // namespace yarvo
