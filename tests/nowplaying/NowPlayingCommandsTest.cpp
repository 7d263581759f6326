// Now Playing's commands as the fake server receives them: over the real
// Bayeux requests and stream, on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "nowplaying/NowPlayingViewController.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "server/BayeuxFixture.h"
#include "server/ServerFakes.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVSyncedPlaylist.h"
#include "support/ui/ShellDoubles.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;
using namespace platform::ui;

// A shell that counts what the media keys ask of it.
struct CountingShell : test::FakeShell {
  int wakes = 0;
  int sleeps = 0;
  void rcWakeMe() override { ++wakes; }
  void rcSleepMe() override { ++sleeps; }
};

// Runs a Now Playing screen against a fake server and reads back the commands that arrive there. A
// test makes players, names one the current player, calls load() and works the controls.
// received() waits for one command; settled() waits for a number of them and also catches extra
// ones.
class CommandsOverBayeux : public ::testing::Test {
 protected:
  void SetUp() override {
    YVAppState::setMAC(test::kOwnMAC);
    // Statuses get no answer: the tests set the players' values themselves.
    f.script([](const Value& request, const std::string&) -> std::optional<Value> {
      const Value& words = request[1];
      // A status left open keeps the fake server from overwriting the values a test has set. Other
      // requests are answered with an empty object.
      if (words[0] == "status") return std::nullopt;
      return Value::object();
    });
    f.start();
    YVServer::setCurrentServer(f.server);
    ASSERT_TRUE(f.waitSubscribed());
  }
  void TearDown() override { np.reset(); }

  std::shared_ptr<YVPlayer> player(const std::string& name) {
    // The counter outlives a single test, so later tests in the same process get new ids. The
    // first id ends in 01; the mask keeps the last part at two hex digits, and it wraps after 255
    // players.
    static int count = 0;
    const int n = ++count;
    char id[32];
    snprintf(id, sizeof id, "00:04:20:00:70:%02x", n & 0xff);
    auto p = YVPlayer::YVPlayerWithID(id, f.server);
    p->setName(name);
    p->setIsplayer(true);
    p->setPower(YVSyncedFeatures::kOn);
    p->setVolFeatures(YVSyncedFeatures::kPreciseVolume);
    return p;
  }

  NowPlayingViewController& load() {
    np = std::make_shared<NowPlayingViewController>();
    nav = std::make_shared<NavigationController>(np);
    window->setRootViewController(nav);
    return *np;
  }

  std::vector<std::string> commandsFor(const std::shared_ptr<YVPlayer>& p) {
    std::vector<std::string> out;
    for (const auto& m : f.postedOn("/slim/request")) {
      // The first element of a request is the player's id, so commands to other players are left
      // out. The rest are compared as JSON text.
      if (m["data"]["request"][0] == p->playerID()) out.push_back(toJsonText(test::commandOf(m)));
    }
    return out;
  }
  // Waits for the command; answers whether it came.
  bool received(const std::shared_ptr<YVPlayer>& p, const std::string& command) {
    // The search covers everything sent to the player so far, so an earlier copy of the command
    // counts at once. Where the same command goes out twice, use settled() and count.
    return runUntil(
        [&] {
          const auto sent = commandsFor(p);
          return std::find(sent.begin(), sent.end(), command) != sent.end();
        },
        5);
  }
  // The player's transport commands once that many have come, and a
  // moment later (so that one too many would show).
  std::vector<std::string> settled(const std::shared_ptr<YVPlayer>& p, size_t count) {
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. After
    // a timeout the caller gets whatever has come.
    EXPECT_TRUE(runUntil([&] { return transport(commandsFor(p)).size() >= count; }, 5)) << count;
    // The condition never holds, so the run loop works for the full 0.2 seconds.
    runUntil([] { return false; }, 0.2);
    return transport(commandsFor(p));
  }
  static std::vector<std::string> transport(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const auto& c : sent) {
      // The words are searched for in the JSON text, so they may stand anywhere in the command;
      // "status" is matched with its quotes and must be a whole string.
      if (c.find("\"status\"") == std::string::npos && c.find("getexternalvolumeinfo") == std::string::npos &&
          c.find("playerpref") == std::string::npos && c.find("alarms") == std::string::npos)
        out.push_back(c);
    }
    return out;
  }

  test::BayeuxFixture f{false};
  std::shared_ptr<Window> window = test::makeTestWindow();
  std::shared_ptr<NowPlayingViewController> np;
  std::shared_ptr<NavigationController> nav;
};

TEST_F(CommandsOverBayeux, RepeatAndShuffleCycleThroughTheirValues) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  auto& repeat = *screen.ui().repeatButton;
  auto& shuffle = *screen.ui().shuffleButton;
  // The values follow the repeat cycle, 0 to 2 to 1 to 0, while shuffle goes 0 to 1 to 2 to 0.
  // With both at 2, for example, the taps send repeat 1 and shuffle 0. The test sets the values
  // before each round because no status comes back to do it.
  for (int32_t value : {0, 2, 1}) {
    p->setRepeat(value);
    p->setShuffle(value);
    repeat.sendActionsForControlEvents(ControlEvent::TouchUpInside);
    shuffle.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  }
  const auto sent = settled(p, 6);
  EXPECT_EQ(sent, (std::vector<std::string>{R"(["playlist","repeat",2])", R"(["playlist","shuffle",1])",
                                            R"(["playlist","repeat",1])", R"(["playlist","shuffle",0])",
                                            R"(["playlist","repeat",0])", R"(["playlist","shuffle",2])"}));
  // The spoken label is the next value's at once.
  EXPECT_EQ(repeat.accessibilityLabel(), "Repeat off");
}

TEST_F(CommandsOverBayeux, SeekSendsTheSecondItShowsAndNothingForTheSecondShown) {
  const auto p = player("Kitchen");
  p->setDuration(300);
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  auto& slider = *screen.ui().progressSlider;
  // 61.6 rounds to 62, which is sent and becomes the player's time at once.
  slider.setValue(61.6);
  slider.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(p->time(), 62);
  // 62.2 also rounds to 62, the second already shown, so nothing is sent. 10.4 then gives 10, and
  // settled() at the end would show a third command.
  slider.setValue(62.2);
  slider.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  slider.setValue(10.4);
  slider.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_EQ(p->time(), 10);
  EXPECT_EQ(settled(p, 2), (std::vector<std::string>{R"(["time",62])", R"(["time",10])"}));
}

TEST_F(CommandsOverBayeux, MuteAsksTheServerCapability) {
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  auto& slider = *screen.ui().volumeControl;
  f.server->setCanContextMenu(true);
  // The slider takes the new look within the call, before the test has seen the command arrive.
  screen.doMute(&slider);
  EXPECT_EQ(slider.appliedLook(), YVSyncedFeatures::kOn);
  ASSERT_TRUE(received(p, R"(["mixer","muting",1])"));
  // Set by hand, as the server sends no status; the next call sees a muted player and sends 0.
  p->setMute(YVSyncedFeatures::kOn);
  screen.doMute(&slider);
  EXPECT_EQ(slider.appliedLook(), YVSyncedFeatures::kOff);
  // Without the capability a double tap always unmutes, muted or not.
  f.server->setCanContextMenu(false);
  // The player is not muted, so a toggle would send 1; the second 0 in the count below comes from
  // here.
  p->setMute(YVSyncedFeatures::kOff);
  screen.doMute(&slider);
  const auto sent = settled(p, 3);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), R"(["mixer","muting",0])"), 2);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), R"(["mixer","muting",1])"), 1);
}

TEST_F(CommandsOverBayeux, PowerOffAllAsksFirstAndTurnsEveryPlayerOff) {
  const auto a = player("A"), b = player("B");
  YVPlayer::setCurrentPlayer(a);
  auto& screen = load();
  a->setPower(YVSyncedFeatures::kOff);
  b->setPower(YVSyncedFeatures::kOff);
  screen.doPowerOffAll();
  EXPECT_EQ(screen.actionSheet(), nullptr);

  // One player that is on is enough for the question. The answer goes to both, though the first is
  // off already.
  b->setPower(YVSyncedFeatures::kOn);
  screen.doPowerOffAll();
  ActionSheet* sheet = screen.actionSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->title(), "Turn Off All");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->destructiveButtonIndex()), "Off");
  EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), "CANCEL");
  sheet->dismissWithClickedButtonIndex(sheet->destructiveButtonIndex(), false);
  EXPECT_TRUE(received(a, R"(["power",0])"));
  EXPECT_TRUE(received(b, R"(["power",0])"));
}

TEST_F(CommandsOverBayeux, TransportGoesToTheMainPlayerOfAPoweredGroup) {
  const auto master = player("Master"), member = player("Member");
  const auto g = YVSyncedPlaylist::initWithMaster(master);
  master->setSyncedPlaylist(g);
  // The group is linked both ways: it lists its players, and both players point back to it.
  g->addPlayer(member);
  member->setSyncedPlaylist(g);
  YVPlayer::setCurrentPlayer(member);
  auto& screen = load();
  auto& previous = *screen.ui().skipPrev;
  previous.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(received(master, R"(["button","jump_rew"])"));

  // An unpowered group: the player itself.
  master->setPower(YVSyncedFeatures::kOff);
  // Both are off, so the group counts as unpowered and the current player gets the command itself.
  member->setPower(YVSyncedFeatures::kOff);
  screen.ui().skipNext->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(received(member, R"(["button","jump_fwd"])"));

  // Without synced controls: the player itself, powered group or not; the
  // volume, too, goes to the player alone.
  master->setPower(YVSyncedFeatures::kOn);
  // The screen is already loaded, so the changed setting reaches it as a notification.
  platform::NotificationCenter::defaultCenter().post(
      kYarvoBoolSettingChanged, nullptr, Value{{kYarvoSettingName, "noSyncControl"}, {kYarvoSettingValue, 1}});
  screen.ui().modeButton->sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(received(member, R"(["play"])"));
  screen.ui().volumeControl->setValue(33);
  screen.doVolume(screen.ui().volumeControl.get());
  EXPECT_TRUE(received(member, R"(["mixer","volume",33,"yarvo:1"])"));
  // Read after the member's commands have come, so that a "play" sent to the master as well would
  // show.
  const auto toMaster = commandsFor(master);
  EXPECT_EQ(std::count(toMaster.begin(), toMaster.end(), R"(["play"])"), 0);
}

TEST_F(CommandsOverBayeux, MediaKeysByTheSubtypeTable) {
  CountingShell shell;
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  struct Case {
    RemoteControlEvent::Subtype subtype;
    const char* mode;
    const char* command;
    int wakes, sleeps;
  };
  using S = RemoteControlEvent::Subtype;
  // The wakes and sleeps are running totals over the table, so the order of the cases matters.
  // TogglePlayPause follows the mode: while playing it pauses and brings sleeps from 2 to 3, while
  // paused it plays and brings wakes from 1 to 2. NextTrack and PreviousTrack add a wake each.
  const Case cases[] = {
      {S::Play, "pause", R"(["play"])", 1, 0},          {S::Pause, "play", R"(["pause",1])", 1, 1},
      {S::Stop, "play", R"(["pause",1])", 1, 2},        {S::TogglePlayPause, "play", R"(["pause",1])", 1, 3},
      {S::TogglePlayPause, "pause", R"(["play"])", 2, 3}, {S::NextTrack, "play", R"(["button","jump_fwd"])", 3, 3},
      {S::PreviousTrack, "play", R"(["button","jump_rew"])", 4, 3},
  };
  size_t before = 0;
  for (const auto& c : cases) {
    p->setMode(c.mode);
    screen.remoteControlReceivedWithEvent(RemoteControlEvent{RemoteControlEvent::kType, c.subtype});
    // Waits for one command more than the last round left. A failure must stop the test here,
    // because back() on an empty list is undefined.
    ASSERT_TRUE(runUntil([&] { return transport(commandsFor(p)).size() > before; }, 5));
    const auto sent = transport(commandsFor(p));
    before = sent.size();
    EXPECT_EQ(sent.back(), c.command) << static_cast<int>(c.subtype);
    EXPECT_EQ(shell.wakes, c.wakes);
    EXPECT_EQ(shell.sleeps, c.sleeps);
  }
  // Another type of event counts for nothing.
  screen.remoteControlReceivedWithEvent(RemoteControlEvent{1, S::Play});
  EXPECT_EQ(shell.wakes, 4);

  // While the built-in player plays, the keys act on this device's own
  // player.
  test::FakeLocalAudio::install();
  // The controller is made once per process (by an earlier test, maybe).
  const auto local =
      std::dynamic_pointer_cast<test::FakeLocalAudio>(YVPlayer::initLocalAudioWithIPString("127.0.0.1", true));
  ASSERT_TRUE(local);
  local->isConnected = true;
  local->playing = true;
  // SetUp gave the application this id, so this is the device's own player and not Kitchen, which
  // is still the current one. The pause must go here.
  const auto own = YVPlayer::YVPlayerWithID(YVAppState::MAC(), f.server);
  ASSERT_TRUE(own);
  screen.remoteControlReceivedWithEvent(RemoteControlEvent{RemoteControlEvent::kType, S::TogglePlayPause});
  EXPECT_TRUE(received(own, R"(["pause",1])"));
  EXPECT_EQ(shell.sleeps, 4);
}

TEST_F(CommandsOverBayeux, CustomButtonsSendTheirCommandAndLoadTheirIconOnce) {
  const std::string icon = "/plugins/x/html/images/heartbeat.png";
  // Real image bytes, since the test waits until the button has a picture that is not null.
  const auto bytes = platform::files::read(platform::paths::join(platform::resources::directory(), "home@2x.png"));
  ASSERT_TRUE(bytes);
  f.fake.serveImage(icon, *bytes, "image/png");
  const auto p = player("Kitchen");
  YVPlayer::setCurrentPlayer(p);
  auto& screen = load();
  auto& repeat = *screen.ui().repeatButton;
  const Value record = {{"icon", icon}, {"tooltip", "Beat"}, {"command", Value::array({"heart", "beat"})}};
  p->setUseCustomRepeat(record);
  // The state and its label change at once; the picture comes later over HTTP and is waited for
  // below.
  EXPECT_EQ(repeat.mode(), Value("custom"));
  EXPECT_EQ(repeat.accessibilityLabel(), "Beat");
  ASSERT_TRUE(runUntil([&] { return !repeat.findState("custom")->image().isNull(); }, 5));
  // The same icon again is not loaded again.
  p->setRepeat(2);
  // The record comes again without its tooltip and after a change of the repeat value, but with
  // the same icon path.
  p->setUseCustomRepeat(Value{{"icon", icon}, {"command", Value::array({"heart", "beat"})}});
  // Leaves time for a second request to reach the server, if one were made.
  runUntil([] { return false; }, 0.3);
  size_t loads = 0;
  for (const auto& r : f.fake.http().requests()) loads += r.path == icon ? 1 : 0;
  EXPECT_EQ(loads, 1u);
  repeat.sendActionsForControlEvents(ControlEvent::TouchUpInside);
  EXPECT_TRUE(received(p, R"(["heart","beat"])"));
}

}  // namespace
}  // namespace yarvo
