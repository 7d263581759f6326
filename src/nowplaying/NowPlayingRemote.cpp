// What reaches Now Playing from outside the window: the desktop's volume
// keys (a change of the system volume) and the media keys (remote-control
// events).
#include "nowplaying/NowPlayingViewController.h"
#include "platform/ui/Application.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr double kReconnectIgnoreSeconds = 0.5;
constexpr double kReconnectRetrySeconds = 1.0;
constexpr float kKeyStep = 5.001f;

// The device's own player while the built-in player plays, else null.
std::shared_ptr<YVPlayer> ownPlayingPlayer() {
  const auto local = YVPlayer::localAudioController();
  if (!local || !local->isPlaying()) return nullptr;
  return YVPlayer::findPlayer(YVAppState::MAC());
}

}  // namespace

bool NowPlayingViewController::windowHasFocus() const {
  const Application* app = Application::shared();
  return app && app->hasInputFocus();
}

void NowPlayingViewController::avVolumeChanged(float volume) { handleVolumeKey(volume, false); }

void NowPlayingViewController::handleVolumeKey(float volume, bool rerun) {
  const auto local = YVPlayer::localAudioController();
  std::shared_ptr<YVSyncedFeatures> target = ownPlayingPlayer();
  if (!target) target = syncSource();
  if (!target) {
    if (!rerun) m_lastSystemVolume = volume;
    return;
  }
  const bool own = target->isMyself();
  if (own && !(local && local->connected())) return;

  if (!rerun) {
    if (m_volumeUpdateBlock > 0) {
      // The application set the volume itself.
      --m_volumeUpdateBlock;
      m_lastSystemVolume = volume;
      return;
    }
    if (m_lastSystemVolume < 0) {
      m_lastSystemVolume = volume;
      if (!own) return;
    }
    // Another program moved the desktop's volume: no player in another
    // room turns up for it.
    if (!own && !windowHasFocus()) {
      m_lastSystemVolume = volume;
      return;
    }
  }

  auto& scheduler = platform::Scheduler::main();
  const auto server = YVServer::currentServer();
  ServerStream* stream = server ? server->serverStream() : nullptr;
  if (stream && stream->isConnected()) {
    m_lastReconnectAttempt.reset();
  } else if (stream) {
    const double now = scheduler.now();
    if (m_lastReconnectAttempt && now - *m_lastReconnectAttempt < kReconnectIgnoreSeconds) return;
    if (m_lastReconnectAttempt) {
      scheduler.performAfterCancellingPrevious(this, "avVolumeChanged:", kReconnectRetrySeconds,
                                               [this, volume] { handleVolumeKey(volume, true); });
      m_lastReconnectAttempt.reset();
    }
    stream->createStream(false);
    m_lastReconnectAttempt = now;
  }
  // A repeated run only looks after the connection: one key press sends
  // at most one step.
  if (rerun) return;

  if (own) {
    target->doVolume(volume * 100);
  } else {
    const float last = m_lastSystemVolume;
    const auto player = std::dynamic_pointer_cast<YVPlayer>(target);
    const bool precise = target->volumeFeatureLevel() == YVSyncedFeatures::kPreciseVolume;
    const float before = target->volume();
    // At either end of the range a press no longer moves the system
    // volume; it still steps the player.
    if (volume < last || (volume == last && volume < 0.05f)) {
      target->doVolumeDown(kKeyStep);
      if (precise && player) player->setVolume(std::max(0.0f, before - 5));
    } else if (volume > last || (volume == last && volume > 0.95f)) {
      target->doVolumeUp(kKeyStep);
      if (precise && player) player->setVolume(std::min(100.0f, before + 5));
    }
  }
  m_lastSystemVolume = volume;
}

void NowPlayingViewController::remoteControlReceivedWithEvent(const RemoteControlEvent& event) {
  if (event.type != RemoteControlEvent::kType) return;
  const auto local = YVPlayer::localAudioController();
  auto target = ownPlayingPlayer();
  if (!target) target = YVPlayer::currentPlayer();
  if (!target) return;
  YVShell* shell = YVShell::appDelegate();
  auto wake = [shell] {
    if (shell) shell->rcWakeMe();
  };
  auto sleep = [shell] {
    if (shell) shell->rcSleepMe();
  };
  using Subtype = RemoteControlEvent::Subtype;
  switch (event.subtype) {
    case Subtype::Play:
      target->doPlayPause(true);
      wake();
      break;
    case Subtype::Pause:
    case Subtype::Stop:
      target->doPlayPause(false);
      sleep();
      break;
    case Subtype::TogglePlayPause: {
      const bool playing = target->isMyself() ? (local && local->isPlaying()) : target->mode() == "play";
      target->doPlayPause(!playing);
      if (playing) {
        sleep();
      } else {
        wake();
      }
      break;
    }
    case Subtype::NextTrack:
      target->doSkip(true);
      wake();
      break;
    case Subtype::PreviousTrack:
      target->doSkip(false);
      wake();
      break;
  }
}

}  // namespace yarvo
