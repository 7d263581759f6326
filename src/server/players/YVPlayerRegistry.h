#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/players/PlayerAnnounce.h"
#include "server/YVNotifierList.h"

namespace yarvo {

class YVPlayer;

// The players' shared state, held by the model context: the list (in order
// of creation; it owns the players and never holds two with one id), the
// current player and the targets of player events. Plain storage; the rules
// live in YVPlayer. Main thread only.
class YVPlayerRegistry final {
 public:
  std::vector<std::shared_ptr<YVPlayer>>& players() { return m_players; }
  std::shared_ptr<YVPlayer> find(const std::string& playerID) const;
  void add(std::shared_ptr<YVPlayer> player) { m_players.push_back(std::move(player)); }
  void remove(const YVPlayer* player);

  std::shared_ptr<YVPlayer>& current() { return m_current; }
  YVNotifierList<PlayerAnnounce>& notifiers() { return m_notifiers; }

  // Lets go of every player (the context's teardown).
  void clear();

 private:
  std::vector<std::shared_ptr<YVPlayer>> m_players;
  std::shared_ptr<YVPlayer> m_current;
  YVNotifierList<PlayerAnnounce> m_notifiers;
};

}  // namespace yarvo
