/*
 * Shows Now Playing for a group of three players that have no server, with a cover drawn in code.
 * The players and the screen are both made once and reused: each demo makes its player current
 * again, takes the screen out of its previous navigation and wraps it in a new one. State left on
 * the screen therefore carries over between demos, and a root handed out earlier no longer holds
 * the screen.
 */
#include "gallery_nowplaying.h"

#include <cmath>
#include <memory>
#include <string>

#include "nowplaying/NowPlayingViewController.h"
#include "platform/net/Image.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo::gallery {

using namespace platform::ui;

namespace {

// A cover as a server would send it: a picture with a sun over hills.
std::shared_ptr<const platform::Image> cover() {
  // The drawing is a UI image, while the screen takes the platform's other image type. Encoding it
  // as JPEG and decoding that again converts between the two.
  const Image drawn = Image::render({600, 600}, 1, [](DrawContext& ctx) {
    ctx.drawLinearGradient({0, 0}, {0, 600}, {{0, Color::rgb255(250, 160, 70)}, {1, Color::rgb255(150, 40, 90)}});
    ctx.setFillColor(Color::rgb255(255, 236, 150));
    ctx.fillEllipse(Rect(210, 150, 180, 180));
    ctx.setFillColor(Color::rgb255(60, 20, 70, 0.9));
    // The hills are wide ellipses cut off by the canvas. Their left edges are at -200, 60 and 320
    // and their tops at 380, 360 and 340, so with a width of 520 they overlap by half and reach
    // past both sides and the bottom of the 600 square.
    for (int i = 0; i < 3; ++i) ctx.fillEllipse(Rect(-200 + i * 260, 380 - i * 20, 520, 400));
    ctx.setFillColor(Color::white(1, 0.9));
    ctx.drawText("SUNRISE SESSIONS", Point{40, 40}, Font::boldSystemFont(38));
  });
  return platform::Image::decode(drawn.jpegData(90));
}

struct Players {
  std::shared_ptr<YVPlayer> kitchen, den, studio;
};

// The players of the demos, made once: a group of three in which the
// kitchen plays a track.
const Players& players() {
  // Runs once; later calls return the same three players with whatever state the demos have left
  // on them.
  static const Players made = [] {
    Players p;
    p.kitchen = YVPlayer::YVPlayerWithID("00:04:20:00:0a:01", nullptr);
    p.den = YVPlayer::YVPlayerWithID("00:04:20:00:0a:02", nullptr);
    p.studio = YVPlayer::YVPlayerWithID("00:04:20:00:0a:03", nullptr);
    const char* names[] = {"Kitchen", "Den", "Studio"};
    int i = 0;
    for (const auto& player : {p.kitchen, p.den, p.studio}) {
      player->setName(names[i]);
      player->setModel("baby");
      player->setIsplayer(true);
      // The third player, the studio, is off although it belongs to the group.
      player->setPower(i == 2 ? YVSyncedFeatures::kOff : YVSyncedFeatures::kOn);
      player->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
      // The index moves on here, so lines above still see the current player's number and a line
      // below would see the next. The volumes come out as 40, 50 and 60.
      player->setVolume(40.0f + 10 * i++);
      player->setMode("play");
    }
    auto group = YVSyncedPlaylist::initWithMaster(p.kitchen);
    p.kitchen->setSyncedPlaylist(group);
    // The kitchen is already in the list as its master, so only the other two are added. Each also
    // has to be pointed at the list.
    for (const auto& member : {p.den, p.studio}) {
      group->addPlayer(member);
      member->setSyncedPlaylist(group);
    }
    p.kitchen->setPlaylist_tracks(14);
    p.kitchen->setPlaylist_cur_index(8);
    p.kitchen->setDuration(263);
    // With no server to report progress, the position is set by hand: 98 of 263, a little over a
    // third of the track.
    p.kitchen->setTime(98);
    p.kitchen->setRepeat(2);
    p.kitchen->setShuffle(1);
    p.kitchen->setUseTrackStat(true);
    p.kitchen->setRating(4);
    p.kitchen->setCurrentTrack(Value{{"id", 1208},
                                     {"title", "Ode to the Morning"},
                                     {"artist", "The Early Risers"},
                                     {"album", "Sunrise Sessions"},
                                     {"coverart", 1}});
    return p;
  }();
  return made;
}

// Now Playing in a navigation controller, the cover arrived, the overlays
// shown (a tap on the cover).
std::shared_ptr<ViewController> nowPlaying() {
  // Demos of other screens change the current player, so it is set on each call and not only when
  // the screen is made.
  YVPlayer::setCurrentPlayer(players().kitchen);
  static std::shared_ptr<NowPlayingViewController> screen;
  if (screen) {
    // One screen for the application's life: it leaves its old stack.
    if (auto* nav = screen->navigationController()) nav->setViewControllers({}, false);
  } else {
    screen = std::make_shared<NowPlayingViewController>();
    screen->view();
    screen->finalizeArtworkUpdate(cover());
    // This is a toggle, so it belongs in the branch that runs once. Repeating it on the reused
    // screen would hide the overlays again.
    screen->doToggleOverlays();
  }
  auto nav = std::make_shared<NavigationController>(screen);
  nav->navigationBar()->setTintColor(Color::rgb255(23, 59, 102));
  return nav;
}

// The casts are unchecked: root must be the navigation most recently returned by nowPlaying(),
// with the screen still on top.
NowPlayingViewController& screenOf(ViewController& root) {
  return *static_cast<NowPlayingViewController*>(static_cast<NavigationController&>(root).topViewController());
}

}  // namespace

std::vector<StructureDemo> nowPlayingDemos() {
  std::vector<StructureDemo> demos;
  demos.push_back({"nowplaying-portrait", "Now Playing: a group's track with its cover", nowPlaying, {}});
  demos.push_back({"nowplaying-landscape", "Now Playing in landscape, with the overlay", nowPlaying,
                   [](Window& window, ViewController&) {
                     window.setInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false, true);
                   }});
  demos.push_back({"nowplaying-power-off-all", "Now Playing: turning every player off", nowPlaying,
                   [](Window& window, ViewController& root) {
                     // Portrait is set explicitly, so the sheet does not depend on the orientation
                     // the window was left in.
                     window.setInterfaceOrientation(InterfaceOrientation::Portrait, false, true);
                     screenOf(root).doPowerOffAll();
                   }});
  return demos;
}

}  // namespace yarvo::gallery
