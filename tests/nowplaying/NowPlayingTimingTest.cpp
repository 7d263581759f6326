// Now Playing's timed behaviour on the virtual clock: the volume throttle,
// the step repeat, the volume keys, the holds and the cover retries.
#include <gtest/gtest.h>

#include <algorithm>

#include "nowplaying/NowPlayingLayouts.h"
#include "nowplaying/NowPlayingTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "server/connection/YVImageLoader.h"
#include "settings/ui/YVImageControl.h"
#include "shell/ScreenRegistry.h"
#include "support/FakeMusicServer.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using platform::runloop::runUntil;

// Puts the Now Playing screen in a window under a navigation controller, so that touches, window
// focus and pushed screens act on it as they do in the shell.
class Timing : public test::NowPlayingTest {
 protected:
  void SetUp() override {
    NowPlayingTest::SetUp();
    // Volume changes are only recorded while the window lacks the focus, so without this call the
    // volume-key tests would see no commands.
    Application::shared()->windowFocusChanged(true);
  }
  void TearDown() override {
    // A layout registered by one test would otherwise still answer in the next, and
    // WithoutAMenuScreenTheHoldOpensNothing depends on an empty registry.
    ScreenRegistry::clear();
    NowPlayingTest::TearDown();
  }
  // The screen in a navigation controller of a window, as the shell shows it.
  NowPlayingViewController& show(bool recordingPages = false) {
    // The screen is loaded first because np becomes the root of the navigation controller on the
    // next line.
    auto& screen = load(recordingPages);
    nav = std::make_shared<NavigationController>(np);
    window->setRootViewController(nav);
    return screen;
  }
  // Keeps, in the order sent, the commands that start with the mixer volume prefix. Absolute
  // values such as 60 and steps such as "+5" both match, so callers compare the whole text when
  // the kind matters.
  std::vector<std::string> volumeCommands(const std::shared_ptr<YVPlayer>& p) const {
    std::vector<std::string> out;
    for (const auto& c : sentBy(p)) {
      if (c.rfind(R"(["mixer","volume")", 0) == 0) out.push_back(c);
    }
    return out;
  }

  std::shared_ptr<Window> window = test::makeTestWindow();
  std::shared_ptr<NavigationController> nav;
};

TEST_F(Timing, TheVolumeSliderSendsOncePerFifthOfASecondAndAlwaysTheLastPlace) {
  const auto p = player("Kitchen");
  p->setVolume(20);
  YVPlayer::setCurrentPlayer(p);
  auto& slider = *show().ui().volumeControl;
  // Twenty moves 0.05 s apart take one second and go from 22 up to 60. One send per 0.2 s makes
  // about five commands, hence the bounds of 4 and 6 below.
  for (int step = 1; step <= 20; ++step) {
    slider.setValue(20 + step * 2);
    slider.sendActionsForControlEvents(ControlEvent::ValueChanged);
    advance(0.05);
  }
  // Leaves time for a value the throttle may still hold back. No further move follows, so the
  // final 60 has to go out by itself.
  advance(1.0);
  const auto sent = volumeCommands(p);
  EXPECT_GE(sent.size(), 4u);
  EXPECT_LE(sent.size(), 6u);
  // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), R"(["mixer","volume",60,"yarvo:1"])");
  EXPECT_EQ(p->volume(), 60);
}

TEST_F(Timing, AHeldStepButtonRepeatsEveryFifthOfASecond) {
  const auto p = player("Kitchen");
  // A player with this feature gets step buttons, which is why the button is checked for being
  // visible before it is touched.
  p->setVolFeatures(YVSyncedFeatures::kRelativeVolume);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  Button& up = *screen.ui().volumeUpControl;
  ASSERT_FALSE(up.isHidden());
  // The button's frame has to be final before its centre is converted to window coordinates, or
  // the injected touch could miss it.
  window->layoutIfNeeded();
  const Point at = up.convertPointToView(up.bounds().center(), nullptr);
  window->injectTouch(TouchPhase::Began, at);
  // One second of holding at 0.2 s a step gives five repeats, and the bounds of 5 to 7 leave room
  // for a step at either end.
  advance(1.0);
  window->injectTouch(TouchPhase::Ended, at);
  // Nothing may be sent after the release. A repeat that kept running for this second would add
  // about five commands and break the upper bound of 7.
  advance(1.0);
  const auto sent = volumeCommands(p);
  EXPECT_GE(sent.size(), 5u);
  EXPECT_LE(sent.size(), 7u);
  EXPECT_TRUE(std::all_of(sent.begin(), sent.end(),
                          [](const std::string& c) { return c == R"(["mixer","volume","+5","yarvo:1"])"; }));
}

TEST_F(Timing, VolumeKeysStepARemotePlayer) {
  const auto p = player("Kitchen");
  p->setVolume(50);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  const std::string up = R"(["mixer","volume","+5","yarvo:1"])";
  const std::string down = R"(["mixer","volume","-5","yarvo:1"])";
  // The rows run in order on one screen, and each is judged against the value the rows before it
  // left behind, so moving or removing one changes what the later rows should expect.
  struct Case {
    const char* name;
    float volume;
    std::vector<std::string> sent;
    // Blocks before the row's change. No matching end call is made, and the next row steps again,
    // so one block swallows one change.
    bool block = false;
  };
  // The direction comes from comparing with the last value: 0.5 to 0.6 sends +5, and 0.6 to 0.55
  // sends -5. At 1.0 and 0.0 a repeated value still counts as a press, because the device volume
  // can move no further there, while a repeated 0.5 sends nothing.
  const Case cases[] = {
      {"the first change only records", 0.5f, {}},
      {"louder", 0.6f, {up}},
      {"softer", 0.55f, {down}},
      {"a change of the application's own", 0.8f, {}, true},
      {"after it, steps again", 0.9f, {up}},
      {"the top", 1.0f, {up}},
      {"pressed again at the top", 1.0f, {up}},
      {"the bottom", 0.0f, {down}},
      {"pressed again at the bottom", 0.0f, {down}},
      {"up to the middle", 0.5f, {up}},
      {"the same value in the middle", 0.5f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the commands of earlier rows, so that the comparison sees just what this change sent.
    transport->clear();
    if (c.block) screen.beginBlockVolumeUpdates();
    screen.avVolumeChanged(c.volume);
    EXPECT_EQ(volumeCommands(p), c.sent);
  }
  // The shown volume moved by 5 per step, within 0 and 100.
  p->setVolume(98);
  // The last row left 0.5, so 0.6 is a step up, and 98 + 5 = 103 is held at 100. The following 0.4
  // is a step down, and 3 - 5 = -2 is held at 0.
  screen.avVolumeChanged(0.6f);
  EXPECT_EQ(p->volume(), 100);
  p->setVolume(3);
  screen.avVolumeChanged(0.4f);
  EXPECT_EQ(p->volume(), 0);
}

TEST_F(Timing, VolumeKeysWhileTheWindowLacksTheFocusOnlyRecord) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  // Gives the screen its first value, which sends nothing; the changes after it can then count as
  // steps.
  screen.avVolumeChanged(0.5f);
  Application::shared()->windowFocusChanged(false);
  screen.avVolumeChanged(0.7f);
  // The later 0.3 is louder than 0.2 but softer than 0.5 and 0.7, so the +5 expected at the end
  // proves that this value was the one kept.
  screen.avVolumeChanged(0.2f);
  EXPECT_TRUE(volumeCommands(p).empty());
  Application::shared()->windowFocusChanged(true);
  // The last value seen while away counts.
  screen.avVolumeChanged(0.3f);
  EXPECT_EQ(volumeCommands(p), std::vector<std::string>{R"(["mixer","volume","+5","yarvo:1"])"});
}

TEST_F(Timing, VolumeKeysWhileTheStreamIsDownReconnectAndStepOncePerPress) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  auto& stream = streams.of(server);
  screen.avVolumeChanged(0.5f);
  stream.connected = false;
  // Forgets the calls made while the screen was being shown, so that the list holds just the
  // reconnects caused by key presses.
  stream.createCalls.clear();

  screen.avVolumeChanged(0.6f);
  // The press asks once for a new stream and still sends its own step at once, without waiting for
  // the stream.
  EXPECT_EQ(stream.createCalls, std::vector<bool>{false});
  EXPECT_EQ(volumeCommands(p).size(), 1u);
  // A press right after is dropped while the reconnect is fresh.
  advance(0.2);
  screen.avVolumeChanged(0.7f);
  EXPECT_EQ(volumeCommands(p).size(), 1u);
  // A later one steps, reconnects, and looks again each second until the
  // stream is back, sending nothing more.
  advance(0.5);
  // Now 0.7 s have passed since the first press, which is long enough for a press to count again;
  // 0.2 s was not.
  screen.avVolumeChanged(0.8f);
  EXPECT_EQ(volumeCommands(p).size(), 2u);
  // The count is taken after the press itself, so a higher count three seconds later can come from
  // the repeated looks alone.
  const size_t reconnects = stream.createCalls.size();
  advance(3.0);
  EXPECT_GT(stream.createCalls.size(), reconnects);
  EXPECT_EQ(volumeCommands(p).size(), 2u);
  stream.subscribe();
  advance(3.0);
  // Taken three seconds after the stream came back, so a look that was already due may still be
  // counted. From here on the number must stand still.
  const size_t settled = stream.createCalls.size();
  advance(3.0);
  EXPECT_EQ(stream.createCalls.size(), settled);
  EXPECT_EQ(volumeCommands(p).size(), 2u);
}

TEST_F(Timing, VolumeKeysSetTheVolumeOfTheDevicesOwnPlayer) {
  test::FakeLocalAudio::install();
  // The controller is made once per process (by an earlier test, maybe).
  const auto local =
      std::dynamic_pointer_cast<test::FakeLocalAudio>(YVPlayer::initLocalAudioWithIPString("127.0.0.1", true));
  // The cast gives null when the process already holds a controller that is not the fake, and the
  // test cannot go on without it.
  ASSERT_TRUE(local);
  const auto remote = player("Kitchen");
  YVPlayer::setCurrentPlayer(remote);
  // A player whose id is the device's own MAC counts as the device itself, which the assertion
  // below confirms.
  const auto own = YVPlayer::YVPlayerWithID(YVAppState::MAC(), server);
  ASSERT_TRUE(own && own->isMyself());
  own->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
  auto& screen = show();
  // The controller may be left over from an earlier test, so both flags are set here rather than
  // assumed.
  local->isConnected = true;
  local->playing = true;
  // Even the first change sets it.
  screen.avVolumeChanged(0.4f);
  // The device's 0.4 becomes 40 on the scale of 0 to 100. It goes as an absolute value to the
  // device's own player, although Kitchen is the current one.
  EXPECT_EQ(volumeCommands(own), std::vector<std::string>{R"(["mixer","volume",40,"yarvo:1"])"});
  EXPECT_EQ(own->volume(), 40);
  EXPECT_TRUE(volumeCommands(remote).empty());
  // Not connected: nothing.
  local->isConnected = false;
  screen.avVolumeChanged(0.6f);
  // The transport was not cleared in between, so the one command counted is still the 40 from
  // above.
  EXPECT_EQ(volumeCommands(own).size(), 1u);
}

// Records the context menus asked for, and answers a plain screen.
struct MenuFactory {
  std::vector<layouts::PlaylistItemContextMenuRequest> requests;
  // The registered lambda keeps this object's address, so the object has to live as long as a menu
  // can be opened. Timing::TearDown() drops the registration after the test body.
  void install() {
    ScreenRegistry::registerLayout(
        layouts::kPlaylistItemContextMenu,
        layouts::PlaylistItemContextMenuFactory([this](layouts::PlaylistItemContextMenuRequest request) {
          requests.push_back(std::move(request));
          return std::make_shared<ViewController>();
        }));
  }
};

TEST_F(Timing, ATapOnTheCoverTogglesTheOverlaysAndAHoldOpensTheTracksMenu) {
  test::FakeShell shell;
  shell.onTop = true;
  MenuFactory menus;
  menus.install();
  const auto p = player("Kitchen");
  p->setUseTrackStat(true);
  p->setPlaylist_tracks(9);
  p->setPlaylist_cur_index(3);
  p->setCurrentTrack(Value{{"id", 41}, {"title", "Song"}, {"url", "file:///music/song.flac"}});
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  const auto& ui = screen.ui();
  ASSERT_TRUE(ui.progressOverlay->isHidden());

  // triggerContextMenu() starts the hold and doToggleOverlays() is its release. A release after
  // 0.7 s still counts as a tap: the overlays change, and no menu opens in the second that
  // follows. Further down, 0.75 s without a release is enough, so the limit lies between the two.
  screen.triggerContextMenu();
  advance(0.7);
  screen.doToggleOverlays();
  advance(1.0);
  EXPECT_TRUE(menus.requests.empty());
  EXPECT_FALSE(ui.progressOverlay->isHidden());
  EXPECT_FALSE(ui.ratingOverlay->isHidden());
  EXPECT_EQ(ui.frontpageToggle->accessibilityValue(), "Overlay visible");
  screen.doToggleOverlays();
  EXPECT_TRUE(ui.progressOverlay->isHidden());
  EXPECT_TRUE(ui.ratingOverlay->isHidden());
  EXPECT_EQ(ui.frontpageToggle->accessibilityValue(), "Overlay hidden");

  // With this on, the menu command names the track by its playlist index, here 3; with it off,
  // further down, the command carries the track's url or id.
  server->setCanContextMenu(true);
  screen.triggerContextMenu();
  advance(0.75);
  ASSERT_EQ(menus.requests.size(), 1u);
  EXPECT_EQ(menus.requests[0].title, "Song Info");
  EXPECT_EQ(toJsonText(menus.requests[0].command),
            R"({"cmd":["contextmenu"],"params":{"playlist_index":3,"menu":"track","context":"playlist","currentTrack":1}})");
  EXPECT_EQ(toJsonText(menus.requests[0].context), R"({"context":"playlist","currentTrack":1})");
  EXPECT_EQ(menus.requests[0].item["id"], 41);
  // Pushed over Now Playing, which is no longer brought back on top.
  advance(1.0);
  EXPECT_NE(nav->topViewController(), np.get());
  EXPECT_FALSE(shell.onTop);
  EXPECT_TRUE(nav->topViewController()->navigationItem()->hidesBackButton());

  // Without the server's context menus: the track's info by url, else id.
  server->setCanContextMenu(false);
  const auto track = p->currentTrack();
  screen.createContextMenu4Track(track, 5);
  Value byId = {{"id", 41}};
  screen.createContextMenu4Track(byId, 5);
  // A track with neither url nor id gives no menu and makes no request, so the total below is
  // three: one from the hold and two from the direct calls.
  EXPECT_EQ(screen.createContextMenu4Track(Value{{"title", "x"}}, 5), nullptr);
  ASSERT_EQ(menus.requests.size(), 3u);
  EXPECT_EQ(toJsonText(menus.requests[1].command),
            R"({"cmd":["trackinfo","items"],"params":{"url":"file:///music/song.flac","menu":"menu","context":"playlist"}})");
  EXPECT_TRUE(menus.requests[1].context.is_null());
  EXPECT_EQ(toJsonText(menus.requests[2].command),
            R"({"cmd":["trackinfo","items"],"params":{"track_id":41,"menu":"menu","context":"playlist"}})");
}

TEST_F(Timing, WithoutAMenuScreenTheHoldOpensNothing) {
  const auto p = player("Kitchen");
  p->setCurrentTrack(Value{{"id", 41}});
  YVPlayer::setCurrentPlayer(p);
  show();
  np->triggerContextMenu();
  // Well past the hold limit, so the timer has fired, found no registered layout and left the
  // stack as it was.
  advance(1.0);
  EXPECT_EQ(nav->topViewController(), np.get());
}

TEST_F(Timing, TheLeftButtonGoesBackOnATapAndHomeOnAHold) {
  test::FakeShell shell;
  shell.onTop = true;
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto root = std::make_shared<ViewController>();
  load(true);
  // Now Playing is pushed over another screen here, instead of being the root as in show(), so
  // that going back has somewhere to lead.
  nav = std::make_shared<NavigationController>(root);
  window->setRootViewController(nav);
  nav->pushViewController(np, false);
  multiPlayerPage->hasHome = true;
  np->goToPage("Multi Player");
  // Lets the page change finish, so that clearing the log afterwards leaves just the calls made by
  // the button.
  advance(1.0);
  pageLog.clear();

  // A hold goes to the page's start; its release does nothing more.
  np->goHome();
  advance(0.75);
  np->goBack();
  EXPECT_EQ(pageLog, std::vector<std::string>{"Multi Player: goHome"});
  EXPECT_EQ(nav->topViewController(), np.get());

  // A tap: the page goes back within itself when it can.
  pageLog.clear();
  multiPlayerPage->wentBack = true;
  np->goHome();
  advance(0.3);
  np->goBack();
  // Runs past the hold limit counted from the press. If the release had not cancelled the hold, a
  // goHome entry would turn up in the log.
  advance(1.0);
  EXPECT_EQ(pageLog, std::vector<std::string>{"Multi Player: goBack"});
  EXPECT_EQ(nav->topViewController(), np.get());
  EXPECT_TRUE(shell.onTop);

  // Else Now Playing goes.
  multiPlayerPage->wentBack = false;
  np->goHome();
  advance(0.3);
  np->goBack();
  advance(1.0);
  EXPECT_EQ(nav->topViewController(), root.get());
  EXPECT_FALSE(shell.onTop);
}

// Loads covers over HTTP from a fake server. The retry delays run on the virtual clock while the
// requests need the run loop, so the tests move one with advance() and the other with runUntil().
class CoverLoads : public Timing {
 protected:
  void SetUp() override {
    Timing::SetUp();
    // Made after the base set-up, so that the server with the fake's address ends up as the
    // current one.
    coverServer = YVServer::initWithURLString(fake.baseURL());
    YVServer::setCurrentServer(coverServer);
    streams.of(coverServer).subscribe();
  }
  // Counts the requests since the test began and is never reset, so callers pass and compare
  // totals.
  size_t loadsOf(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : fake.http().requests()) n += r.path == path ? 1 : 0;
    return n;
  }
  // Until the image request has ended after n loads of the path.
  bool waitForLoads(const std::string& path, size_t n) {
    // The count alone would be reached while the answer is still on its way, so the request must
    // also be idle. Gives false if that does not happen within 5 seconds.
    return runUntil([&] { return loadsOf(path) >= n && np->imageRequest() && !np->imageRequest()->busy(); }, 5);
  }
  static Value trackWithCover(int id) { return Value{{"id", id}, {"coverart", 1}, {"title", "T"}}; }
  // Has to equal the path the player derives from the track: id 77 gives
  // /music/77/cover_960x960_F_000000, which the first test compares with artwork().
  static std::string coverPath(int id) { return "/music/" + std::to_string(id) + "/cover_960x960_F_000000"; }

  test::FakeMusicServer fake;
  std::shared_ptr<YVServer> coverServer;
};

TEST_F(CoverLoads, OneImageServesCoverAndReflectionAndTheSamePathIsNotLoadedAgain) {
  const std::string bytes = resourceBytes("radio@2x.png");
  ASSERT_FALSE(bytes.empty());
  fake.serveImage(coverPath(77), bytes);
  const auto p = YVPlayer::YVPlayerWithID("00:04:20:00:99:01", coverServer);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = show();
  p->setCurrentTrack(trackWithCover(77));
  EXPECT_EQ(p->artwork(), coverPath(77));
  ASSERT_TRUE(waitForLoads(coverPath(77), 1));
  ASSERT_FALSE(screen.currentImage().isNull());
  EXPECT_EQ(screen.currentImage().pixelWidth(), 640);
  EXPECT_TRUE(screen.artwork()->image().isSameImage(screen.currentImage()));
  EXPECT_TRUE(screen.mirrorImage()->image().isSameImage(screen.currentImage()));

  // Another record of the same track: nothing new is loaded.
  p->setCurrentTrack(Value{{"id", 77}, {"coverart", 1}, {"title", "T (live)"}});
  // The condition is never true, so the run loop turns for the full 0.3 s and an unwanted second
  // load would have time to arrive.
  runUntil([] { return false; }, 0.3);
  EXPECT_EQ(loadsOf(coverPath(77)), 1u);

  // A stream without a cover shows the radio, and no reflection.
  p->setCurrentTrack(Value{{"id", -5}, {"remote", 1}, {"title", "Radio"}});
  EXPECT_EQ(p->artwork(), "");
  EXPECT_TRUE(sameLook(screen.currentImage(), Image::named("radio.png")));
  EXPECT_TRUE(screen.mirrorImage()->image().isNull());
}

TEST_F(CoverLoads, ACoverThatIsNoImageIsTriedFiveTimesMoreWithOneCounterForAll) {
  fake.serveImage(coverPath(1), "not a picture");
  fake.serveImage(coverPath(2), "not a picture either");
  const auto p = YVPlayer::YVPlayerWithID("00:04:20:00:99:02", coverServer);
  YVPlayer::setCurrentPlayer(p);
  show();
  p->setCurrentTrack(trackWithCover(1));
  ASSERT_TRUE(waitForLoads(coverPath(1), 1));
  // One first load and five retries make six. In each round the total is still n - 1 after 1.9 s
  // and reaches n once 2.0 s are full.
  for (size_t n = 2; n <= 6; ++n) {
    advance(1.9);
    runUntil([] { return false; }, 0.05);
    EXPECT_EQ(loadsOf(coverPath(1)), n - 1) << "not before 2 s";
    advance(0.1);
    // The wait has to cover the end of the load too, since a retry can only be due after the
    // failure is known.
    ASSERT_TRUE(waitForLoads(coverPath(1), n));
  }
  // Twice the retry delay, so a sixth retry would show up as a seventh load.
  advance(4.0);
  runUntil([] { return false; }, 0.2);
  EXPECT_EQ(loadsOf(coverPath(1)), 6u);

  // The counter is used up: the next failing cover is not retried.
  p->setCurrentTrack(trackWithCover(2));
  ASSERT_TRUE(waitForLoads(coverPath(2), 1));
  advance(4.0);
  runUntil([] { return false; }, 0.2);
  EXPECT_EQ(loadsOf(coverPath(2)), 1u);

  // An image resets it.
  fake.serveImage(coverPath(3), resourceBytes("home@2x.png"));
  fake.serveImage(coverPath(4), "no");
  p->setCurrentTrack(trackWithCover(3));
  ASSERT_TRUE(waitForLoads(coverPath(3), 1));
  p->setCurrentTrack(trackWithCover(4));
  ASSERT_TRUE(waitForLoads(coverPath(4), 1));
  // The good cover 3 started the count afresh, so the failing cover 4 is loaded a second time
  // after 2 s, unlike cover 2 above.
  advance(2.0);
  ASSERT_TRUE(waitForLoads(coverPath(4), 2));
}

}  // namespace
}  // namespace yarvo
