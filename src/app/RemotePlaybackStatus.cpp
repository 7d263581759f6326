/*
 * Mirrors one player's mode into the application's remote playback status. The player notices lead
 * to follow(), which picks the player, moves the "mode" observer to it and calls show(). Between
 * notices that observer calls show() directly. The constructor only registers for notices, so
 * nothing is shown until follow() first runs.
 */
#include "app/RemotePlaybackStatus.h"

#include "platform/ui/Application.h"
#include "server/players/YVPlayer.h"
#include "shell/NowPlayingBase.h"
#include "shell/YVShell.h"

namespace yarvo {

RemotePlaybackStatus::RemotePlaybackStatus(YVShell& shell) : m_shell(shell) {
  YVPlayer::registerPlayerNotifier(this, YVPlayerEvent::kCurrentPlayerChanged | YVPlayerEvent::kPlayersReordered);
}

RemotePlaybackStatus::~RemotePlaybackStatus() {
  YVPlayer::unregisterNotifiersForTarget(this);
  // The observer's callback holds a raw this, so it has to be removed before the object goes.
  if (auto old = m_player.lock()) old->removeObserver(this);
}

void RemotePlaybackStatus::follow() {
  auto np = m_shell.NPviewController();
  std::shared_ptr<YVPlayer> player = np ? np->mainPlayer() : nullptr;
  if (!player) player = YVPlayer::currentPlayer();
  auto old = m_player.lock();
  // The observer moves only on a real change, so repeated notices don't add a second one to the
  // same player.
  if (old != player) {
    if (old) old->removeObserver(this);
    m_player = player;
    if (player) {
      player->addObserver(this, "mode", [this](const std::string&, const Value&, const Value& mode) {
        show(mode.is_string() ? mode.get<std::string>() : std::string());
      });
    }
  }
  show(player ? player->mode() : std::string());
}

void RemotePlaybackStatus::show(const std::string& mode) {
  auto* app = platform::ui::Application::shared();
  if (!app) return;
  using Status = platform::ui::Application::RemotePlaybackStatus;
  app->setRemotePlaybackStatus(mode == "play" ? Status::Playing : mode == "pause" ? Status::Paused : Status::Stopped);
}

void RemotePlaybackStatus::announcePlayerChange(const std::shared_ptr<YVPlayer>&) { follow(); }

void RemotePlaybackStatus::announcePlayersReordered() { follow(); }

}  // namespace yarvo
