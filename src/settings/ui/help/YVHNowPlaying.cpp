/*
 * Builds the fixed table that drives the Now Playing help overlay: the pictures, the texts and
 * four pages of animation. Each page is a list of changes such as show, hide and move, which
 * relies on the picture and text names declared earlier in the same table. The row of thumbnails
 * is moved as one piece through strip(), so that the three pages keep their spacing. The finished
 * table is built once, on the first call of table(), and shared from then on.
 */
#include "settings/ui/help/YVHNowPlaying.h"

#include <vector>

namespace yarvo {

using namespace help;

namespace {

// The strip of thumbnails (grey and black of each page) moved by dx from
// its home, where players, cover and playlist stand 102 apart.
std::vector<Change> strip(double dx) {
  std::vector<Change> c;
  const char* pages[][2] = {
      {"playersGrey", "playersBlack"}, {"coverGrey", "coverBlack"}, {"playlistGrey", "playlistBlack"}};
  for (int i = 0; i < 3; ++i) {
    // Grey and black versions of a page get the same position, so swapping one for the other shows
    // no jump. With dx 0 the centres are 58, 160 and 262; with dx 102 they are 160, 262 and 364,
    // which puts players in the middle.
    for (const char* name : pages[i]) c.push_back(movedTo(name, 58 + 102 * i + dx, 273));
  }
  return c;
}

OverlayTable makeTable() {
  OverlayTable t;
  t.kind = kNowPlaying;
  t.textFrame = {14, 6, 292, 160};
  // The positions here match strip(0); a change to the spacing has to be made in both places.
  t.pictures = {
      {"playersGrey", "help_np_players_grey.png", {58, 273}, 0},
      {"coverGrey", "help_np_cover_grey.png", {160, 273}, 1},
      {"playlistGrey", "help_np_playlist_grey.png", {262, 273}, 0},
      {"playersBlack", "help_np_players.png", {58, 273}, 0},
      {"coverBlack", "help_np_cover.png", {160, 273}, 1},
      {"playlistBlack", "help_np_playlist.png", {262, 273}, 0},
      {"phone", "help_np_phone.png", {160, 273}, 1},
      {"hand", "help_hand_up.png", {28, 418}, 0},
  };
  t.texts = {
      {"introText",
       "You enter Yarvo on NowPlaying.\nHere you\n - see what's playing\n - control and select players\n - manage the "
       "playlist",
       true},
      {"coverText",
       "NowPlaying has three pages. You can horizontally move these pages in and out.\nThe center view shows the "
       "current track's cover art."},
      {"playersText",
       "On the left there's the MultiPlayer page. Here you\n - choose and synchronize players\n - access more player "
       "settings\n - select the music source and connect players to it"},
      {"playlistText",
       "On the right, there is the current playlist. Here you can\n - select, delete and rearrange tracks\n - save the "
       "playlist\n - get context information for songs"},
  };
  t.accessibilityFormat = "%@ - \n - %@ - \n - %@ - \n - %@";

  Page intro = pageNamed("showIntroPage");
  // The first block sets visibility and positions outright, including the hand's home, so the page
  // does not depend on what was showing before.
  intro.blocks = {
      {"introAnimation", 0.5, 0,
       joined({hidden(kBack), shown(kNext), hidden("hand"), hidden("playersGrey"), hidden("playersBlack"),
               hidden("playlistGrey"), hidden("playlistBlack"), hidden("coverText"), shown("introText"),
               hidden("playersText"), hidden("playlistText"), movedTo("hand", 28, 418)},
              strip(0))},
      {"introAnimation1", 1.0, 4.5, {shown("hand")}},
  };
  intro.next = 1;
  intro.advanceAfter = 7.0;

  Page cover = pageNamed("showCoverPage");
  cover.blocks = {
      {"coverAnimation1",
       0.5,
       0,
       {shown("hand"), shown("coverText"), shown("playersGrey"), shown("playlistGrey"), shown(kBack),
        hidden("introText")}},
      {"coverAnimation2", 1.0, 0.5, {movedTo("hand", 95, 320)}},
  };
  cover.next = 2;
  cover.advanceAfter = 8.0;

  Page players = pageNamed("showPlayersPage");
  players.blocks = {
      {"playersAnimation", 0.5, 0,
       joined({hidden("coverText"), shown("playersText"), hidden("coverBlack"), shown("playersBlack"),
               movedTo("hand", 155, 320), hidden("playlistGrey")},
              strip(102))},
  };
  players.next = 3;
  players.advanceAfter = 9.0;

  Page playlist = pageNamed("showPlaylistPage");
  playlist.blocks = {
      {"playlistAnimation1", 0.5, 0,
       joined({hidden("playersText"), shown("playlistText"), shown("coverBlack"), hidden("playersBlack"),
               movedTo("hand", 95, 320), shown("playlistGrey")},
              strip(0))},
  };
  // The hand goes right to 155 first, then back to 95 while the strip moves by -102, which brings
  // the playlist from 262 to 160.
  playlist.steps = {
      {0.8, {}, {{"playlistAnimation2", 0.5, 0, {movedTo("hand", 155, 320)}}}, {}, {}},
      {0.8,
       {},
       {{"playlistAnimation3", 0.5, 0,
         joined({hidden("coverBlack"), hidden("playersBlack"), hidden("playersGrey"), shown("playlistBlack"),
                 movedTo("hand", 95, 320), hidden(kNext), titled(kExit, "Exit")},
                strip(-102))}},
       {},
       {}},
  };
  playlist.next = 3;

  // The order matters: the next values above are indexes into this list, so 1 is cover, 2 players
  // and 3 playlist. The playlist page names itself as its next.
  t.pages = {intro, cover, players, playlist};
  return t;
}

}  // namespace

const OverlayTable& YVHNowPlaying::table() {
  static const OverlayTable t = makeTable();
  return t;
}

}  // namespace yarvo
