/*
 * Builds demo menus for the different kinds of row out of canned replies. menuOf installs a
 * GalleryLoader around reply and opens a BVMenu whose command holds one word; reply picks the rows
 * by that word. Albums come from browseAlbum, and settleBrowse caches the matching covers before
 * the final drawing. The play-all demo follows the same path with its own menu class,
 * GalleryTrackMenu. Registered menus and the loader factory are shared state, so each demo resets
 * both before it makes its screen.
 */
#include "gallery_cells.h"

#include <memory>
#include <string>

#include "browse/YVListLoader.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/SBCellBase.h"
#include "gallery_browse.h"
#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuScreens.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

Value go(const char* word) { return Value{{"go", {{"cmd", Value::array({word})}}}}; }
// Leaving params out still writes an empty object, so "params" is present in the action either
// way.
Value doing(const Value& words, const Value& params = Value::object()) {
  return Value{{"do", {{"cmd", words}, {"params", params}}}};
}

// The count equals the number of rows, so a menu has its whole list after one reply.
Value page(const Value& rows) { return Value{{"count", rows.size()}, {"item_loop", rows}}; }

// An album of the browse demos' library as an artwork row of one, two or
// three lines.
Value albumRow(int i, int lines) {
  // Lines are added from the top: albumRow(2, 3) gives "Cinder", "Otto Vale" and "1992", and
  // albumRow(2, 1) only "Cinder". The icon-id is the album's id, i + 1, the same number
  // cacheBrowseCovers uses as the cover's key.
  const Value album = browseAlbum(i);
  std::string text = album["album"].get<std::string>();
  if (lines >= 2) text += "\n" + album.value("artist", std::string());
  if (lines >= 3) text += "\n" + std::to_string(1990 + i);
  return Value{{"text", text}, {"icon-id", i + 1}, {"params", {{"album_id", i + 1}}}, {"actions", go("tracks")}};
}

// The replies of the made-up server, by the command's first word.
Value reply(const Value& command) {
  // The word must be a string in first place of "cmd". A word that matches no branch below falls
  // through to the track list at the end, so a mistyped word gives tracks and not an error.
  const std::string word = command["cmd"][0].get<std::string>();
  if (word == "artwork") {
    Value rows = Value::array();
    // 1 + i % 3 gives the eight rows 1, 2, 3, 1, 2, 3, 1 and 2 lines, so rows of different kinds
    // stand next to each other.
    for (int i = 0; i < 8; ++i) rows.push_back(albumRow(i, 1 + i % 3));
    return page(rows);
  }
  if (word == "twoline") {
    Value rows = Value::array();
    // "News Hour" has no second line on purpose of contrast: it puts a one-line row among the
    // two-line ones.
    for (const char* text : {"Morning Show\nLive from the studio", "Jazz Lounge\nSmooth evenings", "News Hour",
                             "Late Night Talk\nCall in after ten"}) {
      rows.push_back(Value{{"text", text}, {"actions", go("station")}});
    }
    return page(rows);
  }
  if (word == "big") {
    return page(Value::array({Value{{"text", "Sunset over the harbour, taken from the lighthouse on the last "
                                              "evening of the tour."},
                                     {"icon", "3"},
                                     {"params", {{"album_id", 3}}},
                                     {"showBigArtwork", 1}}}));
  }
  if (word == "links") {
    // The rows differ in what they carry besides text: a link alone, a link with the itemNoAction
    // style, two radio rows of which the first is on, and a plain row with a go action to compare
    // them with.
    return page(Value::array({Value{{"text", "Tonight's mix: http://radio.example/mix.mp3"}},
                              Value{{"text", "Read the interview at https://magazine.example/interview"},
                                    {"style", "itemNoAction"}},
                              Value{{"text", "Alarm on weekdays"}, {"radio", 1}},
                              Value{{"text", "Alarm every day"}, {"radio", 0}},
                              Value{{"text", "Further settings"}, {"actions", go("more")}}}));
  }
  if (word == "choices") {
    // An index of 3 fits the three choice strings only when counted from 1, and then means "All".
    // The switches carry a command for each state. Volume has its slider in the row itself, while
    // Bass has it in a nested item_loop under the row's text; keep both shapes, as they are two
    // forms of the same setting.
    return page(Value::array(
        {Value{{"text", "Repeat"}, {"selectedIndex", 3}, {"choiceStrings", Value::array({"Off", "Song", "All"})}},
         Value{{"text", "Shuffle"}, {"checkbox", 1}, {"actions", {{"on", {{"cmd", Value::array({"shuffle", "1"})}}},
                                                                  {"off", {{"cmd", Value::array({"shuffle", "0"})}}}}}},
         Value{{"text", "Crossfade"}, {"checkbox", 0}, {"actions", {{"on", {{"cmd", Value::array({"xfade", "1"})}}},
                                                                    {"off", {{"cmd", Value::array({"xfade", "0"})}}}}}},
         Value{{"text", "Volume"}, {"slider", 1}, {"min", 0}, {"max", 100}, {"initial", 65},
               {"actions", doing(Value::array({"mixer", "volume"}), {{"valtag", "level"}})}},
         Value{{"text", "Bass"},
               {"item_loop", Value::array({Value{{"slider", 1}, {"min", -10}, {"max", 10}, {"initial", 2},
                                                 {"actions", doing(Value::array({"mixer", "bass"}), {{"valtag", "v"}})}}})}}}));
  }
  if (word == "entries") {
    // The style of the entry stands under "_inputStyle" in the first row and "inputStyle" in the
    // second, and the last two rows use "_kbType". The keys are part of the reply's form, so do
    // not make them uniform.
    return page(Value::array(
        {Value{{"text", "Wake up at"}, {"input", {{"_inputStyle", "time"}, {"initialText", "25200"}}},
               {"actions", doing(Value::array({"alarm", "time"}))}},
         Value{{"text", "Server address"}, {"input", {{"inputStyle", "ip"}}}, {"actions", doing(Value::array({"ip"}))}},
         Value{{"text", "Password"}, {"input", {{"_kbType", "password"}, {"initialText", "secret"}}},
               {"actions", doing(Value::array({"pass"}))}},
         Value{{"text", "E-mail"}, {"input", {{"_kbType", "email"}}}, {"actions", doing(Value::array({"mail"}))}}}));
  }
  // A playlist's tracks.
  Value rows = Value::array();
  // The second title already begins with "2. " and its playlistIndex is "2" as well, which shows
  // how a row treats a number that is in both places.
  const char* const titles[] = {"Overture", "2. Blue Hour", "Harbour Lights", "Night Train", "Afterglow"};
  for (int i = 0; i < 5; ++i) {
    rows.push_back(Value{{"text", titles[i]}, {"playlistIndex", std::to_string(i + 1)},
                         {"actions", doing(Value::array({"playlistcontrol"}), {{"track_id", 100 + i}})}});
  }
  // Replaces the "5" the loop gave to "Afterglow", so that one row has a three-digit number beside
  // the one-digit ones. The index stays a string like the others.
  rows[4]["playlistIndex"] = "104";
  return page(rows);
}

// The gallery's track list: the play-all row of the parent item over rows
// that play when touched and show their track numbers (the track menus'
// way, without their play modes).
class GalleryTrackMenu final : public BVMenu {
 public:
  static std::shared_ptr<GalleryTrackMenu> make() {
    // The constructor is private, so make_shared cannot reach it and the object is made with new.
    std::shared_ptr<GalleryTrackMenu> menu(new GalleryTrackMenu());
    menu->setUpWithTitle("Harbour Lights", Value());
    menu->m_cmd = Value{{"cmd", Value::array({"tracks"})}, {"params", {{"menu", 1}}}};
    menu->setSortOrder(SortOrderServer);
    // The title, the command and the sort order are all set before the list is made. The word
    // "tracks" has no branch of its own in reply and so gets the track list.
    menu->makeList();
    menu->setOffsetItem(true);
    return menu;
  }
  bool useTouchToPlay() const override { return true; }
  int numberOfRowsInSpecialSection() const override { return 1; }
  void configureCell(TableViewCell& cell, IndexPath indexPath) override {
    auto* special = dynamic_cast<SBCellBase*>(&cell);
    // Section 0 is the single play-all row; the other sections, and a cell that is not an
    // SBCellBase, are left to BVMenu. The item is written here because the row belongs to the
    // parent and is not in the server's reply.
    if (indexPath.section != 0 || !special) {
      BVMenu::configureCell(cell, indexPath);
      return;
    }
    special->drawItem(Value{{"text", "Harbour Lights"}, {"icon-id", 4}, {"params", {{"album_id", 4}}}}, myList().get(), *this);
  }
  double heightForRowAtIndexPath(TableView& table, IndexPath indexPath) override {
    // The test for section 0 must agree with configureCell, or the play-all row would be drawn at
    // the height of another row.
    return indexPath.section == 0 ? kTallRowHeight : BVMenu::heightForRowAtIndexPath(table, indexPath);
  }

 private:
  GalleryTrackMenu() = default;
};

std::shared_ptr<NavigationController> inNavigation(std::shared_ptr<ViewController> screen) {
  auto nav = std::make_shared<NavigationController>(std::move(screen));
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  return nav;
}

std::shared_ptr<NavigationController> menuOf(const char* title, const char* word) {
  YVMenu::clearAllMenus();
  registerMenuScreens();
  // No failing function is passed, so these loads do not end in the connection error. The loaders
  // are chosen before the menu is made.
  useLoaders([] { return std::make_unique<GalleryLoader>(reply); });
  const Value command = {{"cmd", Value::array({word})}, {"params", {{"menu", 1}}}};
  return inNavigation(BVMenu::initWithTitle(title, command, Value(), Value(), SortOrderServer));
}

}  // namespace

std::vector<StructureDemo> cellDemos() {
  std::vector<StructureDemo> demos;
  // The last field is the word sent as the command and has to match a branch of reply; the third
  // is the title on the screen, the second the demo's own.
  const struct {
    const char* name;
    const char* title;
    const char* screenTitle;
    const char* word;
  } menus[] = {
      {"cells-artwork", "Menu rows: artwork with one to three lines", "Albums", "artwork"},
      {"cells-two-line", "Menu rows: two lines", "Stations", "twoline"},
      {"cells-big-artwork", "Menu rows: a big picture with its text", "Picture", "big"},
      {"cells-links-radio", "Menu rows: links in the text, radio choices", "Alarm", "links"},
      {"cells-choices", "Menu rows: a choice, switches and sliders", "Player Settings", "choices"},
      {"cells-entries", "Menu rows: time, address, password and e-mail entries", "Set Up", "entries"},
  };
  for (const auto& m : menus) {
    // m is captured by value because the table is gone once this function returns, while the
    // closures run later. The copied pointers stay valid, as they point to string literals.
    demos.push_back({m.name, m.title, [m] { return menuOf(m.screenTitle, m.word); }, settleBrowse});
  }
  // Stands apart from the table because it needs GalleryTrackMenu, so it repeats the steps of
  // menuOf.
  demos.push_back({"cells-play-all", "Menu rows: a track list's play-all row and track numbers", [] {
                     YVMenu::clearAllMenus();
                     registerMenuScreens();
                     useLoaders([] { return std::make_unique<GalleryLoader>(reply); });
                     return inNavigation(GalleryTrackMenu::make());
                   },
                   settleBrowse});
  return demos;
}

}  // namespace yarvo::gallery
