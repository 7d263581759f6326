// The shell on a private session bus: media keys as the desktop sends them,
// the screen saver kept away, and a later start handing its URL over.
#include <gtest/gtest.h>

#include <thread>

#include "app/ShellFixture.h"
#include "app/LaterStarts.h"
#include "app/SleepController.h"
#include "app/YarvoAppAppDelegate.h"
#include "menus/YVMenu.h"
#include "platform/desktop/ScreenSaver.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "server/SettingChange.h"
#include "shell/SocialServices.h"
#include "support/DBusPeer.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;

constexpr const char* kName = "org.mpris.MediaPlayer2.yarvo";
constexpr const char* kPath = "/org/mpris/MediaPlayer2";
constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";
// Generous: the bus and the other side answer late on a loaded machine, and
// a wait that ends in time costs no more.
constexpr double kBusWait = 30;

struct OnTheBus : test::ShellFixture {
  OnTheBus() : ShellFixture(false) {}  // the bus answers on the real clock
  void SetUp() override {
    platform::desktop::ScreenSaver::resetForTesting();
    ShellFixture::SetUp();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    if (auto* app = platform::ui::Application::shared()) app->endReceivingRemoteControlEvents();
    platform::desktop::ScreenSaver::resetForTesting();
  }
  void launch() {
    ASSERT_TRUE(ShellFixture::launch());
    ASSERT_TRUE(delegate->getNowPlaying());
  }
  test::DBusPeer desktop;
};

TEST_F(OnTheBus, MediaKeysArriveAsSubtypesAndTheNameGoesAtSleep) {
  launch();
  delegate->applicationDidBecomeActive();
  ASSERT_TRUE(desktop.nameHasOwner(kName));
  for (const char* method : {"Play", "Pause", "Stop", "PlayPause", "Next", "Previous"}) {
    ASSERT_TRUE(desktop.call(kName, kPath, kPlayer, method)) << method;
  }
  EXPECT_EQ(np->remoteEvents, (std::vector<int>{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(desktop.property(kName, kPath, kPlayer, "PlaybackStatus"), "Stopped") << "no player: stopped";
  delegate->applicationWillResignActive();
  delegate->applicationDidEnterBackground();
  ASSERT_EQ(delegate->sleepState(), -1);
  EXPECT_FALSE(desktop.nameHasOwner(kName));
  delegate->applicationDidBecomeActive();
  EXPECT_TRUE(desktop.nameHasOwner(kName));
}

TEST_F(OnTheBus, PreventSleepKeepsTheScreenSaverAwayAtLaunchAndOnChange) {
  ASSERT_TRUE(desktop.serveScreenSaver());
  YarvoAppAppDelegate::addAppState("1", "preventSleep");
  launch();
  ASSERT_TRUE(runUntil([&] { return desktop.screenSaverCalls().size() == 1; }, kBusWait));
  platform::NotificationCenter::defaultCenter().post(
      kYarvoBoolSettingChanged, nullptr, Value{{kYarvoSettingName, "preventSleep"}, {kYarvoSettingValue, 0}});
  ASSERT_TRUE(runUntil([&] { return desktop.screenSaverCalls().size() == 2; }, kBusWait));
  platform::runloop::runFor(0.1);
  EXPECT_EQ(desktop.screenSaverCalls(), (std::vector<std::string>{"Inhibit 42", "UnInhibit 42"}));
  YarvoAppAppDelegate::removeAppStateForKey("preventSleep");
}

TEST_F(OnTheBus, TheScreenLockSuspendsWithTheLockFlag) {
  ASSERT_TRUE(desktop.serveScreenSaver());
  YarvoAppAppDelegate::addAppState("1", "keepConnection");
  launch();
  auto* app = platform::ui::Application::shared();
  app->windowVisibilityChanged(true);
  ASSERT_EQ(app->applicationState(), platform::ui::ApplicationState::Active);
  ASSERT_TRUE(test::DBusPeer::reachedByApplication()) << "the watch is in place before the lock is sent";
  desktop.sendActiveChanged(true);
  ASSERT_TRUE(runUntil([&] { return delegate->sleepState() == 3; }, kBusWait)) << "locked with keepConnection: kept";
  desktop.sendActiveChanged(false);
  ASSERT_TRUE(runUntil([&] { return delegate->sleepState() == 0; }, kBusWait));
  YarvoAppAppDelegate::removeAppStateForKey("keepConnection");
}

TEST_F(OnTheBus, ALaterStartHandsItsURLOver) {
  std::vector<std::string> checked;
  SocialServices social;
  social.checkLink = [&checked](const std::string& link, SocialServices::LinkCheckDone) { checked.push_back(link); };
  SocialServices::install(social);
  launch();
  auto listening = LaterStarts::listen(*delegate);
  ASSERT_NE(listening, nullptr);
  bool handed = false;
  std::thread later([&handed] { handed = LaterStarts::handOverToRunning("yarvo:http://radio.example/x.mp3"); });
  const bool arrived = runUntil([&checked] { return !checked.empty(); }, kBusWait);
  later.join();
  SocialServices::install({});
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(handed);
  EXPECT_EQ(checked, std::vector<std::string>{"yarvo:http://radio.example/x.mp3"});
}

}  // namespace
}  // namespace yarvo
