/*
 * Shows Now Playing's Playlist page and its save dialog with made-up tracks and a player without a
 * server. Each track is computed from its index, so the player's current track and the page's row
 * for it agree without a stored list. A playlist demo sets the shared player to its length and
 * position, builds a new page and screen, feeds the page its tracks in chunks, and then a
 * follow-up step brings the page to the front.
 */
#include "gallery_playlist.h"

#include <memory>
#include <string>

#include "browse/ui/BVTableView.h"
#include "nowplaying/NowPlayingViewController.h"
#include "nowplaying/playlist/NPDlgSavePlaylist.h"
#include "nowplaying/playlist/NPUIPlaylist.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "server/players/YVPlayer.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// Given both to the player and to each chunk, so that the two describe the same state of the
// playlist.
constexpr double kTimestamp = 1700000123.5;

// track() wraps around these three lists with the literal sizes 13, 5 and 4. Change a size there
// whenever a list changes length, or entries go unused or are read past the end.
const char* const kTitles[] = {"Harbour Lights", "Paper Engines", "Slow Rivers", "Winter Signals", "Glass Gardens",
                               "Open Roads", "Late Hours", "Blue Water", "Falling Letters", "Bright Stations",
                               "Lost Birds", "Distant Fires", "Small Mornings"};
const char* const kArtists[] = {"Amber Coast", "Delta Moths", "Iris Vale", "Kestrel Twins", "Lumen Drift"};
const char* const kAlbums[] = {"Northern Rivers", "Quiet Engines", "Golden Harbours", "Neon Mornings"};

// Index 40 gives id 540, "Paper Engines 4" (40 % 13 = 1, 40 / 13 + 1 = 4), artist 120 % 5 = 0,
// "Amber Coast", album 10 % 4 = 2, "Golden Harbours", and duration 140 + 2120 % 260 = 180. The
// album changes every four tracks, so neighbouring rows share one.
Value track(int i) {
  return {{"id", 500 + i},
          {"title", std::string(kTitles[i % 13]) + (i >= 13 ? " " + std::to_string(i / 13 + 1) : "")},
          {"artist", kArtists[(i * 3) % 5]},
          {"album", kAlbums[(i / 4) % 4]},
          {"duration", 140 + (i * 53) % 260},
          {"playlist index", i}};
}

// The player of the demos: a playlist of the given length, a track of it
// playing.
std::shared_ptr<YVPlayer> player(int tracks, int current) {
  // Only the fixed traits are set once. The lines after this block run on each call and overwrite
  // the length and the track an earlier demo had set on the same player.
  static const auto made = [] {
    auto p = YVPlayer::YVPlayerWithID("00:04:20:00:0b:01", nullptr);
    p->setName("Living Room");
    p->setModel("baby");
    p->setIsplayer(true);
    p->setPower(YVSyncedFeatures::kOn);
    p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
    p->setVolume(45);
    p->setMode("play");
    return p;
  }();
  made->setPlaylist_tracks(tracks);
  made->setPlaylist_cur_index(current);
  made->setTimestamp(kTimestamp);
  // The same function fills the page's rows, so this equals the row at that index. The index has
  // to be below the number of tracks.
  made->setCurrentTrack(track(current));
  return made;
}

// The page gets the playlist in pages of 25, as from its loader.
void feed(NPUIPlaylist& page, int tracks, int current) {
  // For 60 tracks the chunks start at 0, 25 and 50, and the last holds 10. Each repeats the total,
  // the current index and the timestamp. With no tracks the page is sent nothing.
  for (int start = 0; start < tracks; start += NPUIPlaylist::kChunk) {
    Value loop = Value::array();
    for (int i = start; i < std::min(tracks, start + NPUIPlaylist::kChunk); ++i) loop.push_back(track(i));
    page.popTracks(Value{{"playlist_tracks", tracks},
                         {"playlist_cur_index", current},
                         {"playlist_timestamp", kTimestamp},
                         {"playlist_loop", loop}});
  }
}

// Valid only for a root made by nowPlayingWith(), since the casts are unchecked. The page is the
// one that was passed to the screen's constructor.
NPUIPlaylist* pageOf(ViewController& root) {
  auto* nav = static_cast<NavigationController*>(&root);
  auto* np = static_cast<NowPlayingViewController*>(nav->topViewController());
  return static_cast<NPUIPlaylist*>(np->playlistPage().get());
}

// Now Playing on its Playlist page with the playlist loaded.
std::function<std::shared_ptr<ViewController>()> nowPlayingWith(int tracks, int current) {
  // The player is set up when the factory runs, not when the demo list is built. All playlist
  // demos share one player, so setting it earlier would leave it with the values of the last
  // entry.
  return [tracks, current] {
    YVPlayer::setCurrentPlayer(player(tracks, current));
    auto page = std::make_shared<NPUIPlaylist>();
    auto screen = std::make_shared<NowPlayingViewController>(nullptr, page);
    auto nav = std::make_shared<NavigationController>(screen);
    nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
    // The view is requested before the tracks are fed; its return value is not needed.
    screen->view();
    feed(*page, tracks, current);
    return std::static_pointer_cast<ViewController>(nav);
  };
}

void showPlaylist(Window&, ViewController& root) {
  static_cast<NowPlayingViewController*>(static_cast<NavigationController&>(root).topViewController())
      ->goToPage("Playlist");
}

// The dialog with the name the server proposed; its player has no server,
// so nothing it asks goes anywhere.
std::shared_ptr<ViewController> dialog() {
  // The dialog works on the current player, so one is set here even though no page shows its
  // tracks.
  YVPlayer::setCurrentPlayer(player(12, 0));
  auto d = NPDlgSavePlaylist::loadFromLayout();
  d->view();
  // The value has the shape of a server reply, with the name under "data" and "_name".
  d->playlistNamePlaceholder(Value{{"data", {{"_name", "Sunday Morning"}}}}, nullptr);
  return d;
}

// Here the root is the dialog itself, with no navigation around it.
NPDlgSavePlaylist& dialogOf(ViewController& root) { return static_cast<NPDlgSavePlaylist&>(root); }

}  // namespace

std::vector<StructureDemo> playlistDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"playlist-60", "Playlist: 60 tracks, the current one marked", nowPlayingWith(60, 40), showPlaylist});
  demos.push_back({"playlist-250", "Playlist: 250 tracks with headers and the index", nowPlayingWith(250, 3),
                   [](Window& window, ViewController& root) {
                     showPlaylist(window, root);
                     pageOf(root)->tableView()->scrollToSectionIndexTitle(4);
                   }});
  demos.push_back({"playlist-editing", "Playlist: edit mode with checks and the toolbar", nowPlayingWith(60, 5),
                   [](Window& window, ViewController& root) {
                     showPlaylist(window, root);
                     NPUIPlaylist& page = *pageOf(root);
                     // The factory has just built this page, so one toggle turns edit mode on.
                     page.doToggleEdit();
                     // Moves the scheduler's time on, so that work the toggle has put off for up
                     // to 0.1 is done before the rows are checked.
                     platform::Scheduler::main().advance(0.1);
                     // Two neighbouring rows and a separate one; row 5, the current track, stays
                     // unchecked.
                     for (int row : {3, 4, 7}) page.doSetCheckStatus({0, row});
                   }});
  demos.push_back({"save-playlist", "Save Playlist: the proposed name", dialog, {}});
  demos.push_back({"save-playlist-clash", "Save Playlist: the name is taken", dialog, [](Window&, ViewController& root) {
                     NPDlgSavePlaylist& d = dialogOf(root);
                     // No server can report a clash, so the name is typed in and the clash is
                     // announced directly.
                     d.ui().playlistName->setText("Road Trip");
                     d.showNameTaken();
                   }});
  demos.push_back({"save-playlist-error", "Save Playlist: the playlist cannot be saved", dialog,
                   [](Window&, ViewController& root) {
                     // Without a server the name check cannot be sent.
                     dialogOf(root).doSave();
                   }});
  return demos;
}

}  // namespace yarvo::gallery
