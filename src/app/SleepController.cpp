/*
 * m_state steers this code: suspendApp() picks a state from the screen lock, the "keepConnection"
 * switch, the built-in player and the running tasks, and updateSleepState() acts on it through
 * named timers. These lead to another check after 59 s or to forceSuspend(), which closes the
 * connections and sets -1. wakeApp() cancels the checks and returns to 0. Meanwhile a background
 * task or a looping silent sound keeps the application running. Audio interruptions run beside
 * this and remember the paused player by id until it can resume.
 */
#include "app/SleepController.h"

#include <cstdio>

#include "app/YVServerSearch.h"
#include "platform/audio/AudioSession.h"
#include "platform/audio/LoopingSoundPlayer.h"
#include "platform/audio/SystemVolume.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/NavigationController.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/players/YVLocalAudioController.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVRunningTasks.h"
#include "server/YVServer.h"
#include "server/discovery/YVUDAP.h"
#include "shell/LibraryServices.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVShell.h"

namespace yarvo {

namespace {

// Delayed calls are cancelled by target and name, so scheduling and cancelling must use the same
// constant.
constexpr const char* kForceSuspend = "_forceSuspend";
constexpr const char* kUpdateSleepState = "updateSleepState";
constexpr const char* kCheckCache = "_checkCache";
constexpr const char* kDidAppFindPlayer = "didAppFindPlayer";
constexpr const char* kResume = "_resumePlayPause";
constexpr double kResumeGiveUp = 10;

platform::Scheduler& scheduler() { return platform::Scheduler::main(); }

// A callback that does nothing once its target is gone (the platform keeps
// listeners and callbacks longer than the controller may live).
template <class F>
auto guarded(const platform::Trackable* target, F fn) {
  // The lambda keeps a weak token instead of the target. The token is locked for the whole call,
  // and if the target is gone the call is dropped before fn can use its raw this.
  return [life = target->lifeToken(), fn](auto&&... args) {
    if (auto alive = life.lock()) fn(std::forward<decltype(args)>(args)...);
  };
}

bool switchOn(const char* key) {
  // boolOf() takes a pointer, so the value needs a local that outlives the call.
  const Value value = YVAppState::getAppStateForKey(key);
  return boolOf(&value);
}

std::string timeRemainingText() {
  auto* app = platform::ui::Application::shared();
  char text[64];
  std::snprintf(text, sizeof text, "%f", app ? app->backgroundTimeRemaining() : 0.0);
  return text;
}

}  // namespace

SleepController::SleepController(YVShell& shell, Hooks hooks) : m_shell(shell), m_hooks(std::move(hooks)) {}

SleepController::~SleepController() {
  // The scheduled lambdas capture a raw this without guarded(), so they must all be cancelled
  // here.
  scheduler().cancelAll(this);
  auto& session = platform::audio::AudioSession::shared();
  // An id of 0 means no listener was added.
  if (m_interruptionListener) session.removeInterruptionListener(m_interruptionListener);
  if (m_otherAudioListener) session.removeOtherAudioListener(m_otherAudioListener);
  if (auto* app = platform::ui::Application::shared(); app && m_bgTaskId != app->kInvalidBackgroundTask) {
    app->endBackgroundTask(m_bgTaskId);
  }
}

bool SleepController::builtinPlayerPlays() const {
  auto controller = YVPlayer::localAudioController();
  return controller && controller->isPlaying();
}

void SleepController::stopDiscovery() {
  if (auto* discovery = YVServerSearch::discovery()) discovery->cancel();
  YVUDAP::sharedUDAP().suspendUDAP();
  // checkCache() schedules itself again every second until the stream is connected, so it would
  // keep polling through the sleep if it weren't cancelled.
  scheduler().cancelPrevious(this, kCheckCache);
}

// Puts back the volume that activateAudio() stored. A negative value means there is none to
// restore, and an equal volume is left alone. Now Playing is told to block volume updates before
// the change, so the order of the last two steps matters.
void SleepController::restoreStartupVolume() {
  const double volume = YVAppState::startupVolume();
  if (volume < 0 || platform::audio::SystemVolume::volume() == static_cast<float>(volume)) return;
  if (auto np = m_shell.NPviewController()) np->beginBlockVolumeUpdates();
  platform::audio::SystemVolume::setVolume(static_cast<float>(volume));
}

void SleepController::remoteControl(bool on) {
  auto* app = platform::ui::Application::shared();
  if (!app || !YVAppState::doesMultitask()) return;
  if (on) {
    app->beginReceivingRemoteControlEvents();
  } else {
    app->endReceivingRemoteControlEvents();
  }
}

// Chooses the sleep state. With "keepConnection" on and the screen locked it is 3. Otherwise
// discovery stops, and the state is 2 while the built-in player plays, 1 while tasks run and -1 if
// neither holds. Only 2 and 3 go on to updateSleepState() and its timers.
void SleepController::suspendApp(bool screenLock) {
  platform::logLine("suspend App");
  if (auto np = m_shell.NPviewController()) np->suspend(true);
  platform::NotificationCenter::defaultCenter().post("YarvoSuspend", YVShell::appDelegate());
  // The wake's late look for a player has no business after a suspend.
  scheduler().cancelPrevious(this, kDidAppFindPlayer);
  // A playing built-in player is still being heard, so its volume stays as it is.
  if (!builtinPlayerPlays()) restoreStartupVolume();

  if (switchOn("keepConnection") && screenLock) {
    m_state = 3;
    platform::logLine("keep Connection");
    avStartSilentPlayback(true);
  } else {
    stopDiscovery();
    if (!builtinPlayerPlays()) {
      if (YVRunningTasks::hasRunningTask()) {
        platform::logLine("running Background Tasks");
        m_state = 1;
        YVServer::disconnectNonCurrentServers(true);
        toggleKeepalive(true);
        // State 1 starts no timer here. It ends when allRunningTasksEnded() suspends again or when
        // the background task expires.
        return;
      }
      m_state = -1;
      YVServer::disconnectAllServers(true);
      toggleKeepalive(false);
      avStartSilentPlayback(false);
      if (YVAppState::doesMultitask()) {
        remoteControl(false);
        platform::logLine("should Sleep now, bg time remaining: " + timeRemainingText());
      }
      return;
    }
    platform::logLine("keep Running");
    m_state = 2;
    YVServer::disconnectNonCurrentServers(true);
  }
  updateSleepState();
}

void SleepController::cancelChecks() {
  scheduler().cancelPrevious(this, kForceSuspend);
  scheduler().cancelPrevious(this, kUpdateSleepState);
}

// Both timers are replaced by one new check. Clearing m_timeoutPending lets a later
// scheduleForcedSuspend() start a full delay again, since the old forced suspend has just been
// cancelled.
void SleepController::recheckLater() {
  cancelChecks();
  scheduler().performAfter(this, kUpdateSleepState, kCheckInterval, [this] { updateSleepState(); });
  platform::logLine("check timeout launched");
  m_timeoutPending = false;
}

void SleepController::scheduleForcedSuspend() {
  // Repeated calls don't push the deadline back: a second call 100 s after the first still leaves
  // 430 s of the 530.
  if (!m_timeoutPending) {
    scheduler().performAfter(this, kForceSuspend, kForcedSuspendDelay, [this] { forceSuspend(); });
    platform::logLine("suspend timeout launched");
  }
  m_timeoutPending = true;
}

// Acts on the current state. While there is a reason to stay up (a task in 1, the built-in player
// in 2, a playing current player in 3) it checks again after 59 s. Once the reason is gone, state
// 1 suspends at once, while 2 and 3 allow another 530 s.
void SleepController::updateSleepState() {
  platform::logLine("update sleep state");
  switch (m_state) {
    case 0:
      cancelChecks();
      m_timeoutPending = false;
      break;
    case 1:
      if (YVRunningTasks::hasRunningTask()) {
        recheckLater();
      } else {
        m_timeoutPending = false;
        forceSuspend();
      }
      break;
    case -1:
      forceSuspend();
      break;
    case 2:
      if (builtinPlayerPlays()) {
        recheckLater();
      } else {
        scheduleForcedSuspend();
      }
      break;
    case 3: {
      const auto player = YVPlayer::currentPlayer();
      if (player && player->mode() == "play") {
        recheckLater();
      } else {
        scheduleForcedSuspend();
      }
      break;
    }
    default:
      break;
  }
}

// Goes to sleep whatever the state was, unless a task still runs; then the decision goes back to
// updateSleepState(), which in state 1 checks again 59 s later.
void SleepController::forceSuspend() {
  platform::logLine("force suspend");
  // Cleared before the early return, so that updateSleepState() can schedule a new forced suspend
  // in states 2 and 3.
  m_timeoutPending = false;
  if (YVRunningTasks::hasRunningTask()) {
    platform::logLine("running task... force Suspend sent to update");
    updateSleepState();
    return;
  }
  m_state = -1;
  restoreStartupVolume();
  stopDiscovery();
  YVServer::disconnectAllServers(true);
  toggleKeepalive(false);
  if (YVAppState::doesMultitask()) {
    avStartSilentPlayback(false);
    remoteControl(false);
    platform::logLine("should REALLY Sleep now, bg time remaining: " + timeRemainingText());
  }
}

// Moves any sleeping state to 2 and drops the pending timers. If the built-in player isn't playing
// at the check after 59 s, the forced suspend follows 530 s later, 589 s after the command.
void SleepController::rcWakeMe() {
  // Awake, a media key changes nothing (else a forced suspend would follow
  // 530 s later while the user is still here).
  if (m_state == 0) return;
  platform::logLine("wake App RC");
  cancelChecks();
  m_state = 2;
  m_timeoutPending = false;
  scheduler().performAfter(this, kUpdateSleepState, kCheckInterval, [this] { updateSleepState(); });
}

void SleepController::rcSleepMe() {
  if (m_state == 0) return;
  platform::logLine("sleep RC");
  // The state stays as it is; only the check is restarted, so it runs 59 s after the latest sleep
  // command. A forced suspend already pending keeps its time.
  scheduler().performAfterCancellingPrevious(this, kUpdateSleepState, kCheckInterval, [this] { updateSleepState(); });
}

// Returns to state 0 and restarts what a suspend stopped. The checks are cancelled first, so that
// a timer left from the suspend can't put the woken application back to sleep.
void SleepController::wakeApp() {
  platform::logLine("wake App");
  cancelChecks();
  m_state = 0;
  const Value playback = YVAppState::getAppStateForKey("enablePlayback");
  if (!playback.is_null()) {
    platform::NotificationCenter::defaultCenter().post(
        kYarvoBoolSettingChanged, YVShell::appDelegate(),
        Value{{kYarvoSettingName, "enablePlayback"}, {kYarvoSettingValue, playback}});
  }
  scheduler().performAfter(this, "activateAudio", 0, [this] { activateAudio(); });
  YVPlayer::touchAllPlayersOnServers();
  if (auto* discovery = YVServerSearch::discovery()) discovery->callIfSuspended();
  YVUDAP::sharedUDAP().callDiscoveryIfSuspended();
  // The first wake is the start-up and skips the search, the reconnect and the cache check. They
  // run from the second wake on, and the cache check is left out when the current server is a
  // YVCloudService.
  if (m_startedBefore) {
    if (m_hooks.searchServersOnWake) m_hooks.searchServersOnWake();
    YVServer::connectAllServers();
    if (!std::dynamic_pointer_cast<YVCloudService>(YVServer::currentServer())) {
      scheduler().performAfterCancellingPrevious(this, kCheckCache, 1, [this] { checkCache(); });
    }
  }
  m_startedBefore = true;
  if (auto np = m_shell.NPviewController()) np->wakeup();
  platform::NotificationCenter::defaultCenter().post("YarvoWakeup", YVShell::appDelegate());
  // The first look comes after 9 s; didAppFindPlayer() then repeats it every second until Now
  // Playing is on top or a player is current.
  scheduler().performAfterCancellingPrevious(this, kDidAppFindPlayer, 9, [this] { didAppFindPlayer(); });
  remoteControl(true);
  if (m_hooks.handlePasteboardURL) m_hooks.handlePasteboardURL();
}

void SleepController::runningTaskAdded() { toggleKeepalive(true); }

void SleepController::allRunningTasksEnded() {
  // In state 1 the tasks were the only reason to stay up, so the suspend is decided afresh: it
  // ends in -1, or in 2 if the built-in player has started meanwhile. In other states just the
  // keep-alive is dropped.
  if (m_state == 1) {
    suspendApp(false);
  } else {
    toggleKeepalive(false);
  }
}

// With multitasking, holds at most one background task, with m_bgTaskId as its record. Without
// multitasking the silent sound takes that role. Repeated calls with the same value change nothing
// in the multitasking case.
void SleepController::toggleKeepalive(bool on) {
  if (!YVAppState::doesMultitask()) {
    avStartSilentPlayback(on);
    return;
  }
  auto* app = platform::ui::Application::shared();
  if (!app) return;
  if (on) {
    if (m_bgTaskId != app->kInvalidBackgroundTask) return;
    m_bgTaskId = app->beginBackgroundTask(guarded(this, [this] {
      platform::logLine("Background time ran out");
      // The tasks are cancelled before forceSuspend(), which would otherwise turn back while one
      // still runs.
      YVRunningTasks::cancelRunningTasks();
      if (auto* a = platform::ui::Application::shared()) a->endBackgroundTask(m_bgTaskId);
      // The id is reset before forceSuspend(), whose toggleKeepalive(false) would otherwise end
      // the same task twice.
      m_bgTaskId = platform::ui::Application::kInvalidBackgroundTask;
      forceSuspend();
    }));
    platform::logLine("Background Task started: " + std::to_string(m_bgTaskId));
  } else if (m_bgTaskId != app->kInvalidBackgroundTask) {
    app->endBackgroundTask(m_bgTaskId);
    platform::logLine("Background Task ended: " + std::to_string(m_bgTaskId));
    m_bgTaskId = app->kInvalidBackgroundTask;
  }
}

void SleepController::activateAudio() {
  if (builtinPlayerPlays()) return;
  if (YVPlayer::localAudioController()) YVAppState::setStartupVolume(platform::audio::SystemVolume::volume());
  registerAudioSession();
  avStartSilentPlayback(true);
  scheduler().performAfter(this, "_avStopSilentPlayback", 0.1, [this] { avStartSilentPlayback(false); });
}

void SleepController::registerAudioSession() {
  auto& session = platform::audio::AudioSession::shared();
  // This runs after every wake that finds the built-in player silent, so the listener is added
  // once, while the silent player below is made anew and replaces the old one.
  if (!m_interruptionListener) {
    m_interruptionListener = session.addInterruptionListener(
        guarded(this, [this](platform::audio::AudioSession::InterruptionState state, uint32_t flags) {
          if (state == platform::audio::AudioSession::InterruptionState::Begin) {
            beginInterruption();
          } else {
            endInterruptionWithFlags(flags);
          }
        }));
  }
  session.setCategory(platform::audio::AudioSession::Category::Playback);
  session.setPreferredIOBufferDuration(0.093);
  m_silentPlayer = platform::audio::LoopingSoundPlayer::fromResource("silence", "mp3");
  if (m_silentPlayer) {
    m_silentPlayer->setFinishedCallback(
        guarded(this, [this](bool successfully) { audioPlayerDidFinishPlaying(successfully); }));
  }
}

void SleepController::avStartSilentPlayback(bool on) {
  if (!on) {
    if (m_silentPlayer) m_silentPlayer->stop();
    platform::logLine("avPlayer Stop");
    return;
  }
  auto& session = platform::audio::AudioSession::shared();
  // Silence isn't started over another application's audio. One listener waits for that audio to
  // end and then calls playIfNeeded().
  if (session.otherAudioIsPlaying()) {
    if (!m_otherAudioListener) {
      m_otherAudioListener = session.addOtherAudioListener(guarded(this, [this](bool playing) {
        if (!playing) playIfNeeded();
      }));
    }
    return;
  }
  bool started = false;
  if (m_silentPlayer && !m_silentPlayer->isPlaying()) {
    // -1 repeats the sound without end.
    m_silentPlayer->setNumberOfLoops(-1);
    started = m_silentPlayer->play();
  }
  if (!started) {
    platform::logLine("_av_player start failed! playing state: " +
                      std::to_string(m_silentPlayer && m_silentPlayer->isPlaying() ? 1 : 0));
  }
  platform::logLine("avPlayer Start");
}

bool SleepController::silentSoundPlays() const { return m_silentPlayer && m_silentPlayer->isPlaying(); }

void SleepController::playIfNeeded() {
  // The silence is wanted only in states 1 and 3; in the others the listener stays registered for
  // a later call.
  if (m_state != 1 && m_state != 3) return;
  if (m_otherAudioListener) {
    platform::audio::AudioSession::shared().removeOtherAudioListener(m_otherAudioListener);
    // The id must go back to 0, or avStartSilentPlayback() couldn't register again if other audio
    // is playing once more.
    m_otherAudioListener = 0;
  }
  avStartSilentPlayback(true);
}

void SleepController::audioPlayerDidFinishPlaying(bool) {
  if (!m_silentPlayer) return;
  // Rewound in every state, so that the next play starts at the beginning.
  m_silentPlayer->setCurrentTime(0);
  if (m_state == 1 || m_state == 3) m_silentPlayer->play();
}

void SleepController::audioPlayerEndInterruption() {
  if (m_silentPlayer && (m_state == 1 || m_state == 3)) m_silentPlayer->play();
}

void SleepController::didAppFindPlayer() {
  if (YVPlayer::currentPlayer()) return;
  auto np = m_shell.NPviewController();
  if (!np) return;  // no Now Playing to show the players on
  auto* nav = np->navigationController();
  // The page is changed only when the user is looking at Now Playing with no modal screen over it;
  // otherwise the look is repeated in 1 s.
  const bool onTop = nav && nav->topViewController() == np.get() && !np->modalViewController();
  if (!onTop) {
    scheduler().performAfterCancellingPrevious(this, kDidAppFindPlayer, 1, [this] { didAppFindPlayer(); });
    return;
  }
  np->goToPage(NowPlayingBase::kMultiPlayerPage);
}

// The library refresh needs a connected notification stream, so this polls every second until
// there is one. There is no limit here; stopDiscovery() ends the polling.
void SleepController::checkCache() {
  const auto server = YVServer::currentServer();
  YVNotificationStream* stream = server ? server->notificationStream() : nullptr;
  if (stream && stream->isConnected()) {
    if (const auto& refresh = LibraryServices::installed().refreshArtistsMaster) refresh();
    return;
  }
  scheduler().performAfterCancellingPrevious(this, kCheckCache, 1, [this] { checkCache(); });
}

// Pauses one player and remembers its id: the built-in one if it plays, else the current player if
// "pauseOnCall" is on. A player not in mode "play" is not remembered, so the end of the
// interruption doesn't start something the user had paused.
void SleepController::beginInterruption() {
  std::shared_ptr<YVPlayer> player;
  if (builtinPlayerPlays()) player = YVPlayer::findPlayer(YVAppState::MAC());
  if (!player && switchOn("pauseOnCall")) player = YVPlayer::currentPlayer();
  if (player && player->mode() == "play") {
    m_interruptedPlayer = player->playerID();
    player->doPlayPause(false);
  } else {
    m_interruptedPlayer.reset();
  }
}

void SleepController::endInterruption() {
  if (!m_interruptedPlayer) return;
  // An unknown player leaves the id in place here, unlike endInterruptionWithFlags(), which drops
  // it in every case.
  if (!YVPlayer::findPlayer(*m_interruptedPlayer)) return;
  // Copied first, because the reset destroys the stored string.
  const std::string id = *m_interruptedPlayer;
  m_interruptedPlayer.reset();
  resumePlayPause(id);
}

void SleepController::endInterruptionWithFlags(uint32_t flags) {
  if (!m_interruptedPlayer) return;
  const std::string id = *m_interruptedPlayer;
  m_interruptedPlayer.reset();
  if ((flags & platform::audio::AudioSession::kInterruptionFlagShouldResume) == 0) return;
  if (YVPlayer::findPlayer(id)) resumePlayPause(id);
}

// Resumes once the server's stream is connected and, for the built-in player, its audio controller
// too. Until then it tries again every second.
void SleepController::resumePlayPause(const std::string& playerId) {
  auto player = YVPlayer::findPlayer(playerId);
  if (!player) return;
  const auto server = player->server();
  YVNotificationStream* stream = server ? server->notificationStream() : nullptr;
  bool ready = stream && stream->isConnected();
  if (ready && player->isMyself()) {
    auto controller = YVPlayer::localAudioController();
    ready = controller && controller->connected();
  }
  if (ready) {
    m_resumeStart.reset();
    player->doPlayPause(true);
    return;
  }
  const double now = scheduler().now();
  if (!m_resumeStart) m_resumeStart = now;
  // m_resumeStart keeps the time of the first failed try. With tries exactly 1 s apart from 100,
  // the one at 110 still waits, as 10 is not more than 10, and the one at 111 gives up.
  if (now - *m_resumeStart > kResumeGiveUp) {
    m_resumeStart.reset();
    return;
  }
  scheduler().performAfterCancellingPrevious(this, kResume, 1, [this, playerId] { resumePlayPause(playerId); });
}

}  // namespace yarvo
