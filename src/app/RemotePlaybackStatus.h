#pragma once

#include <memory>

#include "server/players/PlayerAnnounce.h"

namespace yarvo {

class YVPlayer;
class YVShell;

// Keeps the desktop's media controls showing the mode of the player the
// transport acts on (Now Playing's main player, else the current player):
// "play" is Playing, "pause" Paused, anything else Stopped. It follows
// current-player and sync-group changes. Main thread only.
class RemotePlaybackStatus final : public PlayerAnnounce {
 public:
  explicit RemotePlaybackStatus(YVShell& shell);
  ~RemotePlaybackStatus() override;

  // Looks the addressee up again and shows its mode.
  void follow();

  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) override;
  void announcePlayersReordered() override;

 private:
  void show(const std::string& mode);

  YVShell& m_shell;
  std::weak_ptr<YVPlayer> m_player;
};

}  // namespace yarvo
