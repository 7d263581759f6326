// Suspend, wake and keep-alive on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FakeBuiltinPlayer.h"
#include "app/SleepController.h"
#include "platform/audio/AudioSession.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "server/players/PlayerTestSupport.h"
#include "server/YVRunningTasks.h"
#include "support/model/ModelTestContext.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using platform::Scheduler;

// Drives the sleep controller with a fake built-in player and a shell double. The states the tests
// expect are 0 awake, -1 asleep, 1 kept running only to finish list loads, 2 kept running for the
// built-in player or after a media key, and 3 a kept connection behind the screen lock.
struct Sleep : test::PlayersTest {
  void SetUp() override {
    PlayersTest::SetUp();
    // These settings outlive a test and change what a suspend or a call does, so every test starts
    // with them unset.
    for (const char* key : {"keepConnection", "pauseOnCall", "enablePlayback"}) YVAppState::removeAppStateForKey(key);
    ScreenRegistry::clear();
    player = test::installFakeBuiltinPlayer();
    YVRunningTasks::cancelRunningTasks();
    shell = std::make_unique<test::FakeShell>();
    SleepController::Hooks hooks;
    hooks.searchServersOnWake = [this] { ++searches; };
    hooks.handlePasteboardURL = [this] { ++pasteboardLooks; };
    sleep = std::make_unique<SleepController>(*shell, hooks);
    // The running tasks reach this test's sleep state through the shell
    // double.
    test::shell().sleepState = [this] { return sleep->shouldBeSleeping(); };
    // With these two callbacks the static YVRunningTasks reports to this controller, so adding or
    // removing a task in a test can change the sleep state by itself.
    test::shell().onRunningTaskAdded = [this] { sleep->runningTaskAdded(); };
    test::shell().onAllRunningTasksEnded = [this] { sleep->allRunningTasksEnded(); };
  }
  void TearDown() override {
    // The callbacks reach into the sleep controller through this fixture, so they are taken out
    // before the tasks are cancelled and the controller is destroyed.
    test::shell().sleepState = nullptr;
    test::shell().onRunningTaskAdded = nullptr;
    test::shell().onAllRunningTasksEnded = nullptr;
    YVRunningTasks::cancelRunningTasks();
    sleep.reset();
    shell.reset();
    // Longer than a check and the forced suspend together (59 + 530 s), so no timer of this length
    // is left for the next test.
    Scheduler::main().advance(1000);
    Scheduler::main().useVirtualClock(false);
    ScreenRegistry::clear();
  }
  void advance(double seconds) { Scheduler::main().advance(seconds); }
  // The current server (a loopback one nothing listens on).
  std::shared_ptr<YVServer> currentServer() {
    // Reuses the server if there is one, so that several players made in one test belong to the
    // same server.
    auto current = YVServer::currentServer();
    return current ? current : server(9201);
  }
  // A current player of a loopback server in the mode.
  std::shared_ptr<YVPlayer> currentPlayer(const std::string& mode) {
    auto playerOnServer = YVPlayer::YVPlayerWithID("00:04:20:00:00:07", currentServer());
    YVPlayer::setCurrentPlayer(playerOnServer);
    playerOnServer->setMode(mode);
    return playerOnServer;
  }

  std::shared_ptr<test::FakeBuiltinPlayer> player;
  std::unique_ptr<test::FakeShell> shell;
  std::unique_ptr<SleepController> sleep;
  int searches = 0;
  int pasteboardLooks = 0;
  int task = 0;  // its address registers as a running list load
};

TEST_F(Sleep, LeavingTheApplicationPicksTheStateByWhatRuns) {
  // The first match decides. A kept connection counts only with the screen lock and then gives 3,
  // even while the built-in player plays. Next comes a playing built-in player with 2, which also
  // beats running list loads; loads alone give 1; otherwise the application sleeps at once with
  // -1. Keeping the connection without a lock therefore gives -1.
  const struct {
    bool keepConnection;
    bool screenLock;
    bool builtinPlays;
    bool tasks;
    int state;
  } cases[] = {
      {true, true, false, false, 3},   {true, false, false, false, -1}, {false, true, true, false, 2},
      {false, true, false, true, 1},   {false, true, false, false, -1}, {true, true, true, false, 3},
      {false, false, true, true, 2},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    if (c.keepConnection) YVAppState::addAppState("1", "keepConnection");
    // The player and the tasks are set up before the suspend, because suspendApp() picks the state
    // from what runs at that moment.
    player->playing = c.builtinPlays;
    if (c.tasks) YVRunningTasks::addRunningTask(&task);
    sleep->suspendApp(c.screenLock);
    const std::string label = std::string("keep ") + (c.keepConnection ? "on" : "off") + ", lock " +
                              (c.screenLock ? "yes" : "no") + ", playing " + (c.builtinPlays ? "yes" : "no") +
                              ", tasks " + (c.tasks ? "yes" : "no");
    EXPECT_EQ(sleep->sleepState(), c.state) << label;
    // State 1 counts as sleeping although the application still runs: it finishes its loads but
    // must not take on new ones.
    EXPECT_EQ(sleep->shouldBeSleeping(), c.state == -1 || c.state == 1) << label;
    // Kept alive by a background task only while list loads run.
    EXPECT_EQ(sleep->backgroundTask() != platform::ui::Application::kInvalidBackgroundTask, c.state == 1 || c.tasks)
        << label;
  }
}

TEST_F(Sleep, EnteringTheBackgroundAfterALockWithKeepConnection) {
  const struct {
    bool builtinPlays;
    bool tasks;
    int state;
  } cases[] = {{false, false, -1}, {true, false, 2}, {false, true, 1}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    YVAppState::addAppState("1", "keepConnection");
    sleep->suspendApp(true);
    ASSERT_EQ(sleep->sleepState(), 3);
    player->playing = c.builtinPlays;
    // The load can still register here, since state 3 does not count as sleeping.
    if (c.tasks) YVRunningTasks::addRunningTask(&task);
    // The second suspend, now without the lock, chooses again. The kept connection no longer
    // counts, so 3 turns into 2, 1 or -1 depending on what runs.
    sleep->suspendApp(false);
    EXPECT_EQ(sleep->sleepState(), c.state) << c.builtinPlays << c.tasks;
  }
}

TEST_F(Sleep, ABuiltinPlayerIsCheckedEvery59SecondsAndSleepFollows530SecondsAfterItStops) {
  // The checks fall at 59 s and 118 s. The first sees the player playing and arms nothing. The
  // second finds it stopped and starts the 530 s, so the state is still 2 at 647 s and becomes -1
  // at 648 s.
  player->playing = true;
  sleep->suspendApp(false);
  ASSERT_EQ(sleep->sleepState(), 2);
  advance(59);
  EXPECT_EQ(sleep->sleepState(), 2);
  EXPECT_FALSE(sleep->timeoutPending());
  player->playing = false;
  advance(59);  // the check at 118 s sees nothing playing
  EXPECT_TRUE(sleep->timeoutPending());
  advance(529);
  EXPECT_EQ(sleep->sleepState(), 2);
  advance(1);
  EXPECT_EQ(sleep->sleepState(), -1);
}

TEST_F(Sleep, AKeptConnectionFollowsTheCurrentPlayersMode) {
  YVAppState::addAppState("1", "keepConnection");
  auto remote = currentPlayer("play");
  sleep->suspendApp(true);
  ASSERT_EQ(sleep->sleepState(), 3);
  // Three checks in a row find the player playing, and none may arm the forced suspend.
  advance(59 * 3);
  EXPECT_EQ(sleep->sleepState(), 3);
  EXPECT_FALSE(sleep->timeoutPending());
  // The change is noticed only at the next check, at 236 s; sleep follows 530 s after that, at 766
  // s.
  remote->setMode("pause");
  advance(59);
  EXPECT_TRUE(sleep->timeoutPending());
  advance(530);
  EXPECT_EQ(sleep->sleepState(), -1);
}

TEST_F(Sleep, TheLastListLoadEndsTheTasksOnlyState) {
  for (bool builtinPlays : {false, true}) {
    TearDown();
    SetUp();
    YVRunningTasks::addRunningTask(&task);
    sleep->suspendApp(false);
    ASSERT_EQ(sleep->sleepState(), 1);
    // Asleep or finishing, no new load registers.
    int other = 0;
    // State 1 refuses new loads; otherwise the application could be kept alive without end by one
    // load starting another.
    YVRunningTasks::addRunningTask(&other);
    EXPECT_FALSE(YVRunningTasks::isRunningTask(&other));
    player->playing = builtinPlays;
    // Removing the last task reports to the controller, which then chooses anew: 2 if the built-in
    // player has started meanwhile, otherwise sleep.
    YVRunningTasks::removeRunningTask(&task);
    EXPECT_EQ(sleep->sleepState(), builtinPlays ? 2 : -1);
    // Asleep, nothing keeps the application alive any more.
    if (!builtinPlays) {
      EXPECT_EQ(sleep->backgroundTask(), platform::ui::Application::kInvalidBackgroundTask);
    }
  }
}

TEST_F(Sleep, AMediaKeyKeepsASuspendedApplicationRunningAndChangesNothingWhileAwake) {
  sleep->rcWakeMe();
  sleep->rcSleepMe();
  // 600 s is more than a check and the timeout after it (59 + 530 = 589 s), so a suspend armed by
  // the media key would have shown by now.
  advance(600);
  EXPECT_EQ(sleep->sleepState(), 0) << "awake: no forced suspend after a media key";

  sleep->suspendApp(false);
  ASSERT_EQ(sleep->sleepState(), -1);
  // Unlike wakeApp(), this leads from asleep to 2, not to 0: the application runs on but does not
  // count as awake.
  sleep->rcWakeMe();
  EXPECT_EQ(sleep->sleepState(), 2);
  advance(59);  // nothing plays: the forced suspend is armed
  EXPECT_TRUE(sleep->timeoutPending());
  advance(530);
  EXPECT_EQ(sleep->sleepState(), -1);
}

TEST_F(Sleep, OnlyLaterWakesSearchAgainAndEveryWakeLooksAtTheClipboard) {
  // The first wake is the start itself and only marks that the application has started. Of the
  // three wakes in this test two search, and all three look at the clipboard.
  sleep->wakeApp();
  EXPECT_TRUE(sleep->startedBefore());
  EXPECT_EQ(searches, 0);
  sleep->suspendApp(false);
  sleep->wakeApp();
  // A wake without a suspend before it searches as well.
  sleep->wakeApp();
  EXPECT_EQ(searches, 2);
  EXPECT_EQ(pasteboardLooks, 3);
  EXPECT_EQ(sleep->sleepState(), 0);
}

TEST_F(Sleep, WithoutAPlayerNowPlayingOpensTheMultiPlayerPageOnceOnTop) {
  auto np = test::registerFakeNowPlaying();
  auto nav = std::make_shared<platform::ui::NavigationController>(std::make_shared<platform::ui::ViewController>());
  // Makes the Now Playing screen without putting it on a stack, so the look after 9 s finds it but
  // not on top.
  ASSERT_TRUE(shell->getNowPlaying());
  sleep->wakeApp();
  advance(9);
  EXPECT_TRUE(np->pages.empty()) << "not on top yet: tried again each second";
  nav->pushViewController(np, false);
  advance(1);
  EXPECT_EQ(np->pages, std::vector<std::string>{"Multi Player"});

  // A suspend in the 9 s cancels the look.
  np->pages.clear();
  sleep->wakeApp();
  advance(5);
  sleep->suspendApp(false);
  // The 9 s start again here. The first wake's look would have come 4 s from now, yet after 8 s
  // there is still no page; it opens at 9 s, and only once.
  sleep->wakeApp();
  advance(8);
  EXPECT_TRUE(np->pages.empty());
  advance(1);
  EXPECT_EQ(np->pages.size(), 1u);
}

TEST_F(Sleep, AFoundPlayerNeedsNoMultiPlayerPage) {
  auto np = test::registerFakeNowPlaying();
  // Now Playing is on top from the start, so only the current player can be the reason that no
  // page opens.
  auto nav = std::make_shared<platform::ui::NavigationController>(shell->getNowPlaying());
  currentPlayer("stop");
  sleep->wakeApp();
  advance(20);
  EXPECT_TRUE(np->pages.empty());
}

TEST_F(Sleep, ACallPausesThePlayingPlayerAndResumesOnlyWhenTold) {
  const struct {
    bool pauseOnCall;
    const char* mode;
    uint32_t endFlags;
    bool paused;
    bool resumeTried;
  } cases[] = {
      {false, "play", 1, false, false},  // a remote player plays on through a call
      {true, "play", 1, true, true},
      {true, "play", 0, true, false},    // no should-resume flag: it stays paused
      {true, "pause", 1, false, false},  // nothing was playing
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    if (c.pauseOnCall) YVAppState::addAppState("1", "pauseOnCall");
    currentPlayer(c.mode);
    // Drops what setting up the player may have sent, so that only the call's own commands are
    // compared.
    transport->clear();
    sleep->beginInterruption();
    sleep->endInterruptionWithFlags(c.endFlags);
    const std::string label = std::string("pauseOnCall ") + (c.pauseOnCall ? "on" : "off") + ", " + c.mode +
                              ", flags " + std::to_string(c.endFlags);
    EXPECT_EQ(transport->sentCommands(),
              c.paused ? std::vector<std::string>{R"(["pause",1])"} : std::vector<std::string>{})
        << label;
    // The player's stream is not connected here: a resume waits for it.
    EXPECT_EQ(Scheduler::main().isPending(sleep.get(), "_resumePlayPause"), c.resumeTried) << label;
  }
}

TEST_F(Sleep, ACallWhileTheBuiltinPlayerPlaysPausesThisDevicesPlayer) {
  player->playing = true;
  auto own = YVPlayer::YVPlayerWithID(test::kOwnMAC, currentServer());
  // The device's own player is not the current one, so the check on the player ID below tells
  // which of the two was paused.
  ASSERT_TRUE(own);
  own->setMode("play");
  currentPlayer("play");  // another player is current; pauseOnCall is off
  transport->clear();
  sleep->beginInterruption();
  ASSERT_EQ(transport->sentCommands().size(), 1u);
  EXPECT_EQ(transport->posts.front().request->player.playerID, own->playerID());
}

TEST_F(Sleep, AResumeGivesUpAfterTenSecondsWithoutAConnectedServer) {
  YVAppState::addAppState("1", "pauseOnCall");
  auto remote = currentPlayer("play");
  sleep->beginInterruption();
  // Forgets the pause sent by the interruption; whatever is sent after this could only be the
  // resume.
  transport->clear();
  sleep->endInterruptionWithFlags(platform::audio::AudioSession::kInterruptionFlagShouldResume);
  // Well past the ten seconds. Both checks are needed: nothing was sent, and no further try is
  // still scheduled.
  advance(30);
  EXPECT_TRUE(transport->sentCommands().empty());
  EXPECT_EQ(Scheduler::main().isPending(sleep.get(), "_resumePlayPause"), false);
}

}  // namespace
}  // namespace yarvo
