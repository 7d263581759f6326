/*
 * Supplies the browse demos with made-up albums, loaders that answer without a server, and drawn
 * covers. A demo's first lambda calls prepare, which picks the library state and installs the
 * loader factory, and only then builds its screen. The lists reach that factory through
 * browseLoaders, and a GalleryLoader turns their command into a page with cannedPage. settleNow
 * then waits for the lists, caches the covers and redraws. The library state and the current
 * factory are shared by the whole process, so a choice lasts until the next one replaces it.
 */
#include "gallery_browse.h"

#include "gallery_page_navigation.h"
#include "gallery_structures.h"

#include <memory>
#include <string>
#include <vector>

#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVListLoader.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVNewMusic.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/Image.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Path.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

const char* const kAlbumWords[] = {"Amber", "Blue Hour", "Cinder", "Delta", "Ember", "Fathom", "Gale", "Harbor",
                                   "Iris", "Juniper", "Kestrel", "Lumen", "Meridian", "Nocturne", "Orchard",
                                   "Prism", "Quarry", "Riverine", "Solstice", "Tundra", "Umbra", "Vesper",
                                   "Willow", "Xylem", "Yonder", "Zenith"};
const char* const kArtists[] = {"Nina Ray", "The Lanterns", "Otto Vale", "Mira Quell", "Sun Trio"};

// The index is zero-based but the id starts at 1, and the words repeat after 26 with a number
// added. For i = 27 the name is "Blue Hour 2", the id 28, the artist "Otto Vale" (27 % 5 = 2) and
// the year 1999 (189 % 30 = 9).
Value albumOf(int i) {
  const std::string name = std::string(kAlbumWords[i % 26]) + (i >= 26 ? " " + std::to_string(i / 26 + 1) : "");
  return {{"id", i + 1}, {"album", name}, {"artist", kArtists[i % 5]}, {"year", 1990 + (i * 7) % 30},
          {"artwork_track_id", std::to_string(900 + i)}};
}

// What the canned library answers: the master's albums, an artist's, the
// newest; a failing list fails.
enum class Library { Full, Partial, Failing };
Library& library() {
  static Library l = Library::Full;
  return l;
}

bool failing() { return library() == Library::Failing; }

Value cannedPage(const Value& command) {
  const Value& params = command["params"];
  Value items = Value::array();
  int total = 0;
  if (params.contains("artist_id")) {
    // Steps of 5 keep i % 5 at 0, so the four albums (i = 0, 5, 10, 15) share the artist "Nina
    // Ray". The value of artist_id is not read.
    for (int i = 0; i < 20; i += 5) items.push_back(albumOf(i));
    total = static_cast<int>(items.size());
  } else if (params.value("sort", "") == "new") {
    // 11 and 78 have no common factor, so the 60 albums are shuffled without a duplicate: 0, 11,
    // 22 and so on to 77, then 10. A multiplier of 12 would start repeating after 13 albums.
    for (int i = 0; i < 60; ++i) items.push_back(albumOf((i * 11) % 78));
    total = 60;
  } else {
    // Full is three rounds of the 26 words with a count that matches. Partial announces 1000
    // albums but delivers 100, so the list still lacks 900 when the demo is drawn.
    total = library() == Library::Partial ? 1000 : 78;
    const int n = library() == Library::Partial ? 100 : 78;
    for (int i = 0; i < n; ++i) items.push_back(albumOf(i));
  }
  return Value{{"count", total}, {"albums_loop", items}};
}

// A cover: a gradient of the album's colours with its initial.
std::shared_ptr<const platform::Image> drawnCover(int i, const std::string& name) {
  // The remainder is taken on integers before the division, so hue lies in 0 to just under 1 and
  // the colour parts below stay within 0 to 1. For i = 8, 376 % 360 = 16 gives about 0.04.
  const double hue = (i * 47) % 360 / 360.0;
  const Color top = Color::rgb(0.35 + 0.5 * hue, 0.45 + 0.3 * (1 - hue), 0.55 + 0.35 * hue);
  const Color bottom = Color::rgb(0.1 + 0.3 * hue, 0.15, 0.3 + 0.3 * (1 - hue));
  const Image image = Image::render({75, 75}, 2, [&](DrawContext& ctx) {
    ctx.drawLinearGradient({0, 0}, {75, 75}, {{0, top}, {1, bottom}});
    ctx.setFillColor(Color::white(1, 0.85));
    ctx.drawText(name.substr(0, 1), Rect(0, 18, 75, 40), Font::boldSystemFont(34), LineBreakMode::Clip,
                 TextAlignment::Center);
    ctx.setStrokeColor(Color::white(1, 0.3));
    ctx.setLineWidth(2);
    ctx.strokeRect(Rect(4, 4, 67, 67));
  });
  // Inside this namespace plain Image means the UI type, while the artwork cache is given a
  // platform::Image. Encoding to PNG and decoding again converts one to the other.
  return platform::Image::decode(image.pngData());
}

// Call this before making a screen. The state is set first because cannedPage and failing read it
// at each load, and the old master is released so that albums of the previous demo are not shown
// again.
void prepare(Library kind) {
  library() = kind;
  useLoaderScript(cannedPage, failing);
  YVAlbums::releaseMaster();
}

// The covers of the library in the memory cache (after the lists came: a
// new albums master empties the caches of the server it does not know).
void cacheCoversNow() {
  auto& artwork = YVAlbumArtwork::shared();
  for (int i = 0; i < 78; ++i) {
    const Value a = albumOf(i);
    // The key is the album's id as text, "1" to "78", not its artwork_track_id. The Partial
    // library's albums from i = 78 on get no cover here.
    artwork.cacheImage(std::to_string(i + 1), drawnCover(i, a["album"].get<std::string>()));
  }
}

std::shared_ptr<NavigationController> inNavigation(std::shared_ptr<ViewController> screen) {
  return std::make_shared<NavigationController>(std::move(screen));
}

// Lets the pages arrive and the sorts hand back (they run on threads of
// their own) before the screen is drawn.
void settleNow(Window& window, ViewController& root) {
  settleListScreen(window, root);
  cacheCoversNow();
  auto* nav = dynamic_cast<NavigationController*>(&root);
  // The rows were first drawn before the covers were cached, so the screen is drawn again. A root
  // that is not a NavigationController, or whose top screen is not a BVBase, skips this step and
  // only gets the layout.
  if (auto* screen = nav ? dynamic_cast<BVBase*>(nav->topViewController()) : nullptr) screen->redrawView();
  window.layoutIfNeeded();
}

}  // namespace

namespace {

// Empty until the first useLoaders call, which is why browseLoaders tests it before calling it.
YVListLoader::Factory& currentLoaders() {
  static YVListLoader::Factory factory;
  return factory;
}

}  // namespace

void useLoaders(YVListLoader::Factory factory) { currentLoaders() = std::move(factory); }

void useLoaderScript(GalleryLoader::Script page, std::function<bool()> failing) {
  // The factory keeps the script and copies it into each loader it makes, so lists loading side by
  // side share no loader state.
  useLoaders([page = std::move(page), failing = std::move(failing)] {
    return std::make_unique<GalleryLoader>(page, failing);
  });
}

YVListLoader::Factory browseLoaders() {
  // The returned factory captures nothing and looks up the current one at each call. Whoever holds
  // it therefore follows later useLoaders calls without being given a new factory.
  return []() -> std::unique_ptr<YVListLoader> {
    const YVListLoader::Factory& factory = currentLoaders();
    return factory ? factory() : nullptr;
  };
}

GalleryLoader::GalleryLoader(Script page, std::function<bool()> failing)
    : m_page(std::move(page)), m_failing(std::move(failing)) {}

void GalleryLoader::startLoading() {
  m_busy = true;
  const bool fail = m_failing && m_failing();
  // The page and the fail flag are worked out now, from the command and library state at the start
  // of the load; only the delivery waits for the next turn. The callbacks are copied, so the
  // closure does not need the loader to be alive. For the same reason setMenuCommand and setTarget
  // must come before startLoading.
  platform::Scheduler::main().after(0, [data = m_data, error = m_error, page = m_page(m_command), fail] {
    if (fail) {
      error("[CONN] Connect error.");
      return;
    }
    data(Value{{"data", page}});
  });
}

Value browseAlbum(int i) { return albumOf(i); }

void cacheBrowseCovers() { cacheCoversNow(); }

void settleBrowse(Window& window, ViewController& root) { settleNow(window, root); }

std::vector<StructureDemo> browseDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"browse-albums", "Albums with covers and index", [] {
                     prepare(Library::Full);
                     auto screen = BVAlbums::initWithRootTitle(std::nullopt, Value());
                     screen->initMasterTable();
                     return inNavigation(screen);
                   },
                   settleNow});
  demos.push_back({"browse-artist-albums", "An artist's albums with All Songs", [] {
                     prepare(Library::Full);
                     return inNavigation(BVAlbums::initWithTitle("Nina Ray", Value{{"artist_id", 1}}, SortOrderAlbum));
                   },
                   settleNow});
  demos.push_back({"browse-new-music", "New Music", [] {
                     prepare(Library::Full);
                     return inNavigation(BVNewMusic::initWithRootTitle(std::nullopt, Value()));
                   },
                   settleNow});
  demos.push_back({"browse-banner", "A failed load's banner", [] {
                     prepare(Library::Failing);
                     auto screen = BVAlbums::initWithTitle("Otto Vale", Value{{"artist_id", 3}}, SortOrderAlbum);
                     // The banner's text is set directly, before the failing loader has delivered
                     // its own error.
                     screen->myList()->setLastError("[CONN] Cannot connect to server.");
                     return inNavigation(screen);
                   },
                   settleNow});
  demos.push_back({"browse-overlay", "The master's cache progress", [] {
                     prepare(Library::Partial);
                     auto screen = BVAlbums::initWithRootTitle(std::nullopt, Value());
                     screen->initMasterTable();
                     return inNavigation(screen);
                   },
                   settleNow});
  demos.push_back({"browse-dark", "Albums inside a Now Playing page", [] {
                     prepare(Library::Full);
                     return std::make_shared<PageNavigation>(
                         BVAlbums::initWithTitle("The Lanterns", Value{{"artist_id", 2}}, SortOrderAlbum));
                   },
                   settleNow});
  return demos;
}

}  // namespace yarvo::gallery
