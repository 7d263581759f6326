#include "server/players/YVPlayerRegistry.h"

#include <algorithm>

#include "server/players/YVPlayer.h"

namespace yarvo {

std::shared_ptr<YVPlayer> YVPlayerRegistry::find(const std::string& playerID) const {
  for (const auto& player : m_players) {
    if (player->playerID() == playerID) return player;
  }
  return nullptr;
}

void YVPlayerRegistry::remove(const YVPlayer* player) {
  std::erase_if(m_players, [player](const std::shared_ptr<YVPlayer>& p) { return p.get() == player; });
}

void YVPlayerRegistry::clear() {
  m_current.reset();
  // Moved out first: a player that goes may still look the list up.
  auto players = std::move(m_players);
  m_players.clear();
  players.clear();
}

}  // namespace yarvo
