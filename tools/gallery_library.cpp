/*
 * Shows the library screens on a made-up library. Each factory calls prepare, which installs page
 * as the script that answers the lists' loaders, and then wraps its screen in a navigation
 * controller. The screens send their commands as usual; page picks the reply by the command's
 * first word and computes the rows from fixed tables, so the same command gives the same rows each
 * time. Ids tie the demos together: a folder or playlist opened directly uses the id it has in the
 * music folder's listing.
 */
#include "gallery_library.h"

#include <memory>
#include <string>
#include <vector>

#include "browse/YVAlbums.h"
#include "browse/YVArtists.h"
#include "browse/YVListLoader.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVMusicFolder.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "browse/ui/BVSearch.h"
#include "browse/ui/BVTracks.h"
#include "gallery_browse.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SearchBar.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// One name for each letter from A to Z, so the artists cover the whole index. The code below uses
// the lengths 26 here and 16 for kWords as plain numbers; change them together.
const char* const kFirstNames[] = {"Ada", "Bram", "Cleo", "Dario", "Elin", "Farid", "Greta", "Hugo", "Ines",
                                   "Jonas", "Kira", "Lev", "Mara", "Nils", "Oona", "Pavel", "Quinn", "Rosa",
                                   "Sami", "Tove", "Ulla", "Vito", "Wanda", "Xaver", "Yara", "Zeno"};
const char* const kWords[] = {"Morning", "Glass", "River", "Lanterns", "Northern", "Paper", "Velvet", "Harbour",
                              "Echoes", "Silver", "Tides", "Copper", "Meadow", "Drift", "Signal", "Ember"};

// The index must not be negative. Title 0 is "Morning Lanterns" and title 1 is "Glass Tides" (1 *
// 7 + 3 = 10). The two words never match, as i and i * 7 + 3 always differ in parity; titles
// repeat after 16.
std::string trackTitle(int i) { return std::string(kWords[i % 16]) + " " + kWords[(i * 7 + 3) % 16]; }

// The id picks the title, albumIndex the artist and album, and n, counted from 0, the track number
// and length. Lengths stay between 125 and 364: n = 7 gives 125 + 259 % 240 = 144.
Value track(int id, int albumIndex, int n) {
  const Value album = browseAlbum(albumIndex);
  return {{"id", id}, {"title", trackTitle(id)}, {"artist", album["artist"]}, {"album", album["album"]},
          {"album_id", album["id"]}, {"duration", 125 + (n * 37) % 240}, {"tracknum", n + 1}};
}

// Reads only search, album_id and folder_id from the parameters, so any range asked for is ignored
// and the whole list comes at once. A first word without a branch gets a count of 0 and no rows.
Value page(const Value& command) {
  const Value& words = command["cmd"];
  const Value& params = command["params"];
  const std::string cmd = words.is_array() && !words.empty() ? words[0].get<std::string>() : "";
  Value items = Value::array();
  std::string loop;
  if (cmd == "artists") {
    loop = "artists_loop";
    for (int i = 0; i < 60; ++i) {
      // Steps of 5 through 26 names reach each initial once in 26 rows, out of order: Ada, Farid,
      // Kira. Name and word pair up again only after 208 rows, so the 60 artists are all
      // different.
      items.push_back({{"id", 100 + i},
                       {"artist", std::string(kFirstNames[(i * 5) % 26]) + " " + kWords[i % 16]}});
    }
  } else if (cmd == "titles" && params.contains("search")) {
    // Has to be tested before the plain titles branch, which would otherwise answer a search with
    // an album's tracks.
    loop = "titles_loop";
    for (int i = 0; i < 6; ++i) items.push_back(track(700 + i, 8 + i, i));
  } else if (cmd == "titles") {
    loop = "titles_loop";
    // Takes album ids to be one above their index, with album 1 as the default: album_id 5 gives
    // index 4 and track ids 400 to 411.
    const int album = int32Of(params.value("album_id", Value(1))) - 1;
    for (int i = 0; i < 12; ++i) items.push_back(track(album * 100 + i, album, i));
  } else if (cmd == "playlists") {
    loop = "playlisttracks_loop";
    // 7 and 78 share no factor, so the 30 tracks come from 30 different albums; row 12 uses album
    // 84 % 78 = 6.
    for (int i = 0; i < 30; ++i) items.push_back(track(5000 + i, (i * 7) % 78, i));
  } else if (cmd == "search") {
    Value contributors = Value::array();
    for (int i = 0; i < 3; ++i) {
      contributors.push_back({{"contributor", std::string("Blue ") + kWords[i]}, {"contributor_id", 300 + i}});
    }
    Value albums = Value::array();
    for (int i : {1, 26, 52, 33}) {
      const Value a = browseAlbum(i);
      albums.push_back({{"album", a["album"]}, {"album_id", a["id"]}, {"artist", a["artist"]}, {"year", a["year"]}});
    }
    Value genres = Value::array({Value{{"genre", "Blues"}, {"genre_id", 7}}});
    Value tracks = Value::array();
    for (int i = 0; i < 4; ++i) {
      const Value t = track(900 + i, 1, i);
      tracks.push_back({{"track", std::string("Blue ") + kWords[i + 4]}, {"track_id", t["id"]},
                        {"artist", t["artist"]}, {"album", t["album"]}, {"album_id", t["album_id"]}});
    }
    // Returned directly because a search has four lists and the common ending writes one. The
    // count is their sum, 3 + 4 + 1 + 4, and must follow any change to them.
    return Value{{"count", 12},
                 {"contributors_loop", contributors},
                 {"albums_loop", albums},
                 {"genres_loop", genres},
                 {"tracks_loop", tracks}};
  } else if (cmd == "musicfolder") {
    loop = "folder_loop";
    // Only the presence of folder_id counts: every folder holds the same 14 tracks.
    if (params.contains("folder_id")) {
      for (int i = 0; i < 14; ++i) {
        const Value t = track(8000 + i, 20, i);
        items.push_back({{"id", t["id"]}, {"filename", std::to_string(i + 1) + " " + trackTitle(i) + ".flac"},
                         {"type", "track"}});
        // A folder's rows carry no album, so the track's album is recorded here, as a side effect
        // of the reply.
        YVAlbums::setTrack(t["id"], t["album_id"]);
      }
    } else {
      for (const char* name : {"Classical", "Field Recordings", "Jazz Archive", "Live Sets", "Soundtracks"}) {
        // The size before the insertion numbers the folders 60 to 64. "Live Sets" is the fourth
        // and gets 63, the id the browse-folder-tracks demo opens.
        items.push_back({{"id", 60 + static_cast<int>(items.size())}, {"filename", name}, {"type", "folder"}});
      }
      items.push_back({{"id", 90}, {"filename", "Road Trip.m3u"}, {"type", "playlist"}});
      for (int i = 0; i < 3; ++i) {
        items.push_back({{"id", 8100 + i}, {"filename", "Demo " + std::to_string(i + 1) + ".mp3"}, {"type", "track"}});
        YVAlbums::setTrack(Value(8100 + i), browseAlbum(40 + i)["id"]);
      }
    }
  }
  return Value{{"count", items.size()}, {loop, items}};
}

// Has to run before a screen is made, so that its loaders find the script and no master list of
// artists is left from an earlier demo.
void prepare() {
  useLoaderScript(page);
  YVArtists::releaseMaster();
}

std::shared_ptr<NavigationController> inNavigation(std::shared_ptr<ViewController> screen) {
  return std::make_shared<NavigationController>(std::move(screen));
}

}  // namespace

std::vector<StructureDemo> libraryDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"browse-artists", "Artists with All Albums and index", [] {
                     prepare();
                     auto screen = BVArtists::initWithRootTitle(std::nullopt, Value());
                     screen->initMasterTable();
                     return inNavigation(screen);
                   },
                   settleBrowse});
  demos.push_back({"browse-album-tracks", "An album's tracks with its cover", [] {
                     prepare();
                     const Value album = browseAlbum(4);
                     return inNavigation(BVTracks::initWithTitle(album["album"].get<std::string>(),
                                                                 Value{{"album_id", album["id"]}}, SortOrderTracknum));
                   },
                   settleBrowse});
  demos.push_back({"browse-playlist-tracks", "A playlist's tracks", [] {
                     prepare();
                     return inNavigation(
                         BVPlaylistsTracks::initWithTitle("Road Trip", Value{{"playlist_id", 90}}, SortOrderServer));
                   },
                   settleBrowse});
  demos.push_back({"browse-search", "Search results", [] {
                     prepare();
                     return inNavigation(BVSearch::initWithRootTitle(std::nullopt, Value()));
                   },
                   [](Window& window, ViewController& root) {
                     auto* nav = static_cast<NavigationController*>(&root);
                     auto* search = dynamic_cast<BVSearch*>(nav->topViewController());
                     // Without a search screen or its bar the search is skipped, but the screen is
                     // still settled. The text is set first because the handler receives only the
                     // bar; page answers with the same results whatever the text is.
                     if (search && search->searchBar()) {
                       search->searchBar()->setText("blue");
                       search->searchBarSearchButtonClicked(*search->searchBar());
                     }
                     settleBrowse(window, root);
                   }});
  demos.push_back({"browse-folder-root", "The music folder", [] {
                     prepare();
                     return inNavigation(BVMusicFolder::initWithRootTitle(std::nullopt, Value()));
                   },
                   settleBrowse});
  demos.push_back({"browse-folder-tracks", "A folder of tracks", [] {
                     prepare();
                     return inNavigation(
                         BVMusicFolder::initWithTitle("Live Sets", Value{{"folder_id", 63}}, SortOrderFilename));
                   },
                   settleBrowse});
  return demos;
}

}  // namespace yarvo::gallery
