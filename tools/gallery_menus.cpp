/*
 * Shows the menu, radio and XML browser screens on replies from a made-up server. A factory
 * usually calls fillMenuTable first, which resets the menu table and makes CannedMenuLoader the
 * loader of the lists. A screen then hands its command to such a loader, reply chooses the answer
 * by the command's first word, and the main scheduler delivers it to the screen's target. The
 * settle step passed with most demos comes after the screen is made. The context menu demos share
 * this path: their replies are tried first and their demos are added at the end of the list.
 */
#include "gallery_menus.h"

#include "gallery_browse.h"
#include "gallery_context_menus.h"
#include "gallery_page_navigation.h"

#include <memory>
#include <string>

#include "browse/YVListLoader.h"
#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/BVRadios.h"
#include "menus/ui/BVXML.h"
#include "menus/ui/BVXMLTextPage.h"
#include "menus/ui/MenuScreens.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// Names with the same initial stand next to each other, which keeps the rows of one letter
// together in the long menu.
const char* const kGenres[] = {"Acid Jazz", "Afrobeat",  "Ambient",   "Americana", "Bebop",     "Bluegrass",
                               "Blues",     "Bossa Nova", "Cajun",     "Celtic",    "Chamber",   "Chanson",
                               "Dub",       "Disco",     "Drum and Bass", "Electro", "Fado",     "Flamenco",
                               "Folk",      "Funk",      "Gospel",    "Grunge",    "Highlife",  "House",
                               "Indie",     "Jazz",      "Klezmer",   "Krautrock", "Lounge",    "Mambo",
                               "Motown",    "New Wave",  "Opera",     "Polka",     "Reggae",    "Rocksteady",
                               "Salsa",     "Ska",       "Soul",      "Swing",     "Tango",     "Techno",
                               "Trip Hop",  "Vaporwave", "Zydeco"};

// The replies of the made-up server, by the command's first word.
// A level of the made-up podcast tree: a search row, links with images, a
// playlist, or the playlist's episodes.
Value podcastLevel(const Value& command) {
  // A command without parameters counts as the top level, since both lookups fall back to a
  // default.
  const Value params = command.value("params", Value::object());
  Value rows = Value::array();
  // The id is compared as a string. It is the one the second show, "Night Radio Drama", gets
  // below, so that show opens on the episodes; any other id gives the top level again.
  if (params.value("item_id", "") == "2") {
    for (const char* episode : {"Episode 12: Harbour Lights", "Episode 11: Night Ferry", "Episode 10: Low Tide",
                                "Episode 9: Fog Signals", "Episode 8: The Long Pier"}) {
      rows.push_back(Value{{"id", std::string("2.") + episode[8]}, {"name", episode}, {"isaudio", 1}});
    }
  } else {
    rows.push_back(Value{{"id", "0"}, {"name", "Search Podcasts"}, {"type", "search"}});
    const char* shows[] = {"Coastal Stories", "Night Radio Drama", "Jazz Notes Weekly", "The Science Hour"};
    for (int i = 0; i < 4; ++i) {
      // Ids run from "1" to "4", one above the index. The two images alternate: shows 1 and 3 get
      // bbc.png, 2 and 4 shoutcast.png.
      rows.push_back(Value{{"id", std::to_string(i + 1)}, {"name", shows[i]}, {"hasitems", 1}, {"type", "link"},
                           {"image", i % 2 ? "/html/images/shoutcast.png" : "/html/images/bbc.png"}});
    }
    // Marked as audio and without hasitems, so the level mixes a playable row with the links that
    // lead deeper.
    rows.push_back(Value{{"id", "9"}, {"name", "Live: Harbour FM"}, {"isaudio", 1}, {"image", "/html/images/radiofeeds.png"}});
  }
  return Value{{"count", rows.size()}, {"loop_loop", rows}};
}

// Needs a command whose cmd is an array starting with a string; there is no check for anything
// else. A word without a branch falls through to the player's settings menu at the end, so a
// mistyped word shows that menu and not an error.
Value reply(const Value& command) {
  // Asked first, so a command the context menus answer never reaches the branches below, even if
  // its first word matches one.
  if (auto contextReply = contextMenuReply(command)) return *contextReply;
  const std::string word = command["cmd"][0].get<std::string>();
  if (word == "radios") {
    // The list's key is the command's word with "s_loop" added, which doubles the s here and in
    // music_servicess_loop. Keep that spelling when adding a reply of this kind.
    return Value{{"count", 5},
                 {"radioss_loop", Value::array({Value{{"cmd", "local"}, {"name", "Local Radio"}},
                                                Value{{"cmd", "music"}, {"name", "Music"}},
                                                Value{{"cmd", "sports"}, {"name", "Sports"}},
                                                Value{{"cmd", "talk"}, {"name", "Talk"}},
                                                Value{{"cmd", "world"}, {"name", "By Location"}}})}};
  }
  if (word == "music_services") {
    return Value{{"count", 2},
                 {"music_servicess_loop", Value::array({Value{{"cmd", "search"}, {"name", "Search Radio"},
                                                              {"type", "xmlbrowser_search"}},
                                                        Value{{"cmd", "tunein"}, {"name", "Radio Directory"},
                                                              {"icon", "plugins/TuneIn/html/images/icon.png"}}})}};
  }
  if (word == "podcast") return podcastLevel(command);
  if (word == "gallery") {
    Value pictures = Value::array();
    for (const char* caption : {"Harbour at dawn", "The old lighthouse", "Boats in the fog"}) {
      pictures.push_back(Value{{"caption", caption}, {"image", "/music/0/cover.png"}});
    }
    // The pictures come under "data", unlike the rows of the other replies, which sit in a key
    // ending in "_loop".
    return Value{{"count", 3}, {"data", pictures}};
  }
  if (word == "genres") {
    Value rows = Value::array();
    // Over 50 rows, in the server's alphabetical order: headed by letters.
    for (const char* genre : kGenres) {
      // Two rows for each genre: the 45 names give 90 rows, "Bebop" being followed by "Bebop
      // Essentials". The count is taken from the finished list, so names can be added freely.
      for (const char* suffix : {"", " Essentials"}) {
        rows.push_back(Value{{"text", std::string(genre) + suffix}, {"actions", {{"go", {{"cmd", Value::array({"albums"})}}}}}});
      }
    }
    return Value{{"count", rows.size()}, {"item_loop", rows}};
  }
  if (word == "review") {
    // No rows at all, only a window with a text, which is the case the text page demo needs. The
    // doubled backslashes put a backslash and an n into the text, not a line break.
    return Value{{"count", 0},
                 {"window", {{"textarea",
                              "Recorded over three nights in a converted chapel, the album moves from hushed "
                              "piano pieces to full-band swing without losing its warmth.\\n\\nThe closing "
                              "track, a twelve-minute improvisation, is the record's centre: patient, generous "
                              "and never showy."}}}};
  }
  if (word == "lastfm") {
    // The count is 0 and there is no row list; the message under networkerror is all a screen has
    // to show.
    return Value{{"count", 0}, {"networkerror", "The service could not be reached.\\nPlease try again later."}};
  }
  if (word == "setup") {
    // Here the window sits under "base", not at the top level as in the review reply, and it comes
    // together with rows. Of the two radio rows the first is the chosen one, with 1 against 0.
    return Value{{"count", 2},
                 {"base", {{"window", {{"setupWindow", 1},
                                       {"text", "Choose a Network"},
                                       {"textarea", "Connect This Player to your home network."}}}}},
                 {"item_loop", Value::array({Value{{"text", "Home Network"}, {"radio", 1}},
                                             Value{{"text", "Guest Network"}, {"radio", 0}}})}};
  }
  // The player's settings menu.
  return Value{{"count", 5},
               {"item_loop", Value::array({Value{{"text", "Repeat"}, {"selectedIndex", 1},
                                                 {"choiceStrings", Value::array({"Off", "Song", "All"})}},
                                           Value{{"text", "Shuffle"}, {"checkbox", 0}},
                                           Value{{"text", "Crossfade"}, {"actions", {{"go", {{"cmd", Value::array({"xfade"})}}}}}},
                                           Value{{"text", "Sleep"}, {"actions", {{"go", {{"cmd", Value::array({"sleep"})}}}}}},
                                           Value{{"text", "Player Name"}, {"actions", {{"go", {{"cmd", Value::array({"name"})}}}}}}})}};
}

// Stands in for the lists' loader and answers from reply. The command and the target must be set
// before startLoading, which reads both. Ranges and count keys are ignored: each load brings the
// complete reply.
class CannedMenuLoader final : public YVListLoader {
 public:
  void setMenuCommand(const Value& command) override { m_command = command; }
  void setStartIncrement(int32_t, int32_t) override {}
  void setCountKey(const std::string&, const std::string&) override {}
  // The canned replies never fail.
  void setTarget(DataAction data, ErrorAction) override { m_data = std::move(data); }
  void startLoading() override {
    // The reply is worked out now but delivered by the scheduler, not from inside this call. The
    // lambda owns copies of the target and the reply, so it needs neither the loader to live on
    // nor its command to stay the same. The reply is wrapped under "data" for the target.
    platform::Scheduler::main().after(0, [data = m_data, page = reply(m_command)] { data(Value{{"data", page}}); });
  }
  // Does nothing, so a reply already handed to the scheduler still reaches its target.
  void cancel() override {}
  // False even between startLoading and the delivery, so it can't be used to wait for a reply.
  bool busy() const override { return false; }

 private:
  Value m_command;
  // Copied and not moved out by startLoading, so one loader can load several times.
  DataAction m_data;
};

}  // namespace

// The home menu's items of the demos, with the main menu's own icons.
void fillMenuTable() {
  // Clearing first lets each demo start from the same table, whatever an earlier one has added.
  YVMenu::clearAllMenus();
  registerMenuScreens();
  // A factory and not one shared loader, because a loader keeps its own command and target; two
  // lists loading at once must not overwrite each other's.
  useLoaders([] { return std::make_unique<CannedMenuLoader>(); });
  const struct {
    const char* id;
    const char* node;
    const char* text;
    int weight;
  } items[] = {{"myMusicArtists", "myMusic", "Artists", 10},   {"myMusicAlbums", "myMusic", "Albums", 20},
               {"myMusicGenres", "myMusic", "Genres", 30},     {"myMusicYears", "myMusic", "Years", 40},
               {"myMusicNewMusic", "myMusic", "New Music", 50}, {"myMusicMusicFolder", "myMusic", "Music Folder", 60},
               {"myMusicPlaylists", "myMusic", "Playlists", 80}, {"favorites", "home", "Favorites", 40},
               {"iradios", "home", "Internet Radio", 30},       {"settings", "home", "Settings", 900}};
  for (const auto& item : items) {
    // The item's id doubles as the word of its command: "favorites" sends the command
    // ["favorites"]. These ids have no branch in reply itself.
    YVMenu::addMenuItem(Value{{"id", item.id}, {"node", item.node}, {"text", item.text}, {"weight", item.weight},
                              {"actions", {{"go", {{"cmd", Value::array({item.id})}}}}},
                              {"YarvoItemType", YVMenu::kItemTypeServerItem}},
                        false);
  }
}

// Stands outside the unnamed namespace, so other demo files can link to it and a change of the
// tint reaches them too. The library demos have a namesake of their own that sets no tint.
std::shared_ptr<NavigationController> inNavigation(std::shared_ptr<ViewController> screen) {
  auto nav = std::make_shared<NavigationController>(std::move(screen));
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  return nav;
}

namespace {

// For "genres" this gives the cmd ["genres"] with menu set to the number 1. Only the word matters
// to the branches of reply that the demos reach through it.
Value command(const char* word) { return Value{{"cmd", Value::array({word})}, {"params", {{"menu", 1}}}}; }

}  // namespace

// The lambdas run when a demo is opened, so each can reset the menu table without disturbing the
// others. Only xml-text-page leaves out fillMenuTable and the settle step: its text is passed in
// directly and nothing is loaded.
std::vector<StructureDemo> menuDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"menus-node-icons", "Menus: the home menu's node with its icons", [] {
                     fillMenuTable();
                     // Takes two nodes and no command; the rows come from the menu table, which
                     // therefore has to be filled before the screen is made.
                     return inNavigation(BVMenu::initWithNodeTitle("Home", Value::array({"myMusic", "home"}), Value()));
                   },
                   settleListScreen});
  demos.push_back({"menus-long-index", "Menus: a long menu with its letters", [] {
                     fillMenuTable();
                     return inNavigation(
                         BVMenu::initWithRootTitle("Genres", command("genres"), Value(), Value(), SortOrderText));
                   },
                   settleListScreen});
  demos.push_back({"menus-text-page", "Menus: a text page", [] {
                     fillMenuTable();
                     return inNavigation(BVMenu::initWithTitle("Review", command("review"), Value(), Value(), SortOrderText));
                   },
                   settleListScreen});
  demos.push_back({"menus-error-row", "Menus: a reply without rows", [] {
                     fillMenuTable();
                     return inNavigation(BVMenu::initWithTitle("Scrobbling", command("lastfm"), Value(), Value(), SortOrderText));
                   },
                   settleListScreen});
  demos.push_back({"menus-setup-window", "Menus: a set-up window", [] {
                     fillMenuTable();
                     return inNavigation(BVMenu::initWithTitle("Network", command("setup"), Value(), Value(), SortOrderText));
                   },
                   settleListScreen});
  // "player" has no branch in reply and so gets the settings menu at its end. PageNavigation takes
  // the place of inNavigation here, so the blue tint is not set.
  demos.push_back({"menus-dark", "Menus: inside a Now Playing page", [] {
                     fillMenuTable();
                     return std::make_shared<PageNavigation>(
                         BVMenu::initWithTitle("Player Settings", command("player"), Value(), Value(), SortOrderText));
                   },
                   settleListScreen});
  demos.push_back({"radio-services", "Internet Radio: the typed address row and the services' icons", [] {
                     fillMenuTable();
                     return inNavigation(BVRadios::initWithRootTitle(std::nullopt, Value()));
                   },
                   settleListScreen});
  demos.push_back({"xml-level", "XML browser: a level with a search row and images", [] {
                     fillMenuTable();
                     // Sends no item_id from here, which makes podcastLevel answer with its top
                     // level.
                     return inNavigation(BVXML::initWithRootTitle("Podcasts", "podcast"));
                   },
                   settleListScreen});
  demos.push_back({"xml-playlist", "XML browser: a playlist level with its headline row", [] {
                     fillMenuTable();
                     // The item_id "2" selects the episodes, so the playlist level opens directly
                     // without going through the show's row.
                     return inNavigation(BVXML::initSubmenuWithTitle("Morning Show", "podcast", Value{{"item_id", "2"}},
                                                                     true, std::string("/html/images/radiofeeds.png")));
                   },
                   settleListScreen});
  demos.push_back({"xml-text-page", "XML browser: the page of a text entry", [] {
                     return inNavigation(std::make_shared<BVXMLTextPage>(
                         "Coastal Stories is recorded in harbour towns along the coast. Each episode follows one "
                         "person through a day at sea, told in their own words.",
                         Color::rgb255(243, 247, 252)));
                   },
                   {}});
  demos.push_back({"menus-slideshow", "Menus: a picture gallery", [] {
                     fillMenuTable();
                     // The command is written out because command() would set menu to the number
                     // 1, while this one carries the string "gallery".
                     return inNavigation(BVMenu::initSlideshowWithTitle("Harbour Pictures",
                                                                        Value{{"cmd", Value::array({"gallery"})},
                                                                              {"params", {{"menu", "gallery"}}}},
                                                                        Value(), Value(), SortOrderServer));
                   },
                   settleListScreen});
  // The loop keeps the returned vector alive until it ends, so its demos can be moved out and not
  // copied.
  for (auto& demo : contextMenuDemos()) demos.push_back(std::move(demo));
  return demos;
}

}  // namespace yarvo::gallery
