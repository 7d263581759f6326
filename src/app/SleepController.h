#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Trackable.h"
#include "platform/ui/Application.h"

namespace yarvo {

class YVShell;

namespace platform::audio {
class LoopingSoundPlayer;
}

// Suspend, wake and keep-alive: whether the server connections stay open
// when the user leaves the application or locks the screen (the built-in
// player plays, list loads still run, or "keepConnection" asks for it), how
// long, and how the application stays alive meanwhile; the wake that
// reconnects, resumes discovery and checks the library cache; audio
// interruptions; the remote-control keep-alive. Main thread only.
//
// The sleep state: 0 awake, -1 asleep, 1 only list loads running, 2 keep
// running, 3 keep the connection on screen lock.
class SleepController final : public platform::Trackable {
 public:
  static constexpr double kCheckInterval = 59;
  static constexpr double kForcedSuspendDelay = 530;

  // What the wake and suspend do besides the model: the server search of a
  // later wake, the clipboard check, and whether to search at all (tests).
  struct Hooks {
    std::function<void()> searchServersOnWake;
    std::function<void()> handlePasteboardURL;
  };

  // Now Playing is the shell's. Starts awake with no background task.
  SleepController(YVShell& shell, Hooks hooks);
  ~SleepController() override;

  int sleepState() const { return m_state; }
  // Yes while asleep (-1) or only finishing list loads (1).
  bool shouldBeSleeping() const { return m_state == -1 || m_state == 1; }
  bool startedBefore() const { return m_startedBefore; }
  bool timeoutPending() const { return m_timeoutPending; }
  platform::ui::Application::BackgroundTaskId backgroundTask() const { return m_bgTaskId; }

  // --- the life cycle ---
  void suspendApp(bool screenLock);
  void wakeApp();
  void forceSuspend();
  void updateSleepState();
  // A remote-control command while the application is not active keeps
  // it running (wake) or lets it sleep later (sleep); awake, nothing.
  void rcWakeMe();
  void rcSleepMe();

  // --- running tasks (list loads) ---
  void runningTaskAdded();
  void allRunningTasksEnded();

  // --- keep-alive ---
  void toggleKeepalive(bool on);
  void activateAudio();
  void registerAudioSession();
  void avStartSilentPlayback(bool on);
  void playIfNeeded();
  bool silentSoundPlays() const;

  // --- after a wake ---
  void didAppFindPlayer();
  void checkCache();

  // --- interruptions ---
  void beginInterruption();
  void endInterruption();
  void endInterruptionWithFlags(uint32_t flags);
  void resumePlayPause(const std::string& playerId);
  // The silent sound ended by itself; an interruption of it ended.
  void audioPlayerDidFinishPlaying(bool successfully);
  void audioPlayerEndInterruption();

 private:
  void cancelChecks();
  void recheckLater();
  void scheduleForcedSuspend();
  void restoreStartupVolume();
  void stopDiscovery();
  void remoteControl(bool on);
  bool builtinPlayerPlays() const;

  YVShell& m_shell;
  Hooks m_hooks;
  int m_state = 0;
  bool m_startedBefore = false;
  bool m_timeoutPending = false;
  platform::ui::Application::BackgroundTaskId m_bgTaskId = platform::ui::Application::kInvalidBackgroundTask;
  std::unique_ptr<platform::audio::LoopingSoundPlayer> m_silentPlayer;
  uint64_t m_interruptionListener = 0;
  uint64_t m_otherAudioListener = 0;
  std::optional<std::string> m_interruptedPlayer;
  std::optional<double> m_resumeStart;
};

}  // namespace yarvo
