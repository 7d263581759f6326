#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/PlayerAnnounce.h"
#include "server/YVNotifierList.h"

namespace yarvo {

class YVPlayer;

// The class-wide state of the players: the list (in order of creation; it
// owns the players and never holds two with one id), the current player
// and the targets of player events. Plain storage; the rules live in
// YVPlayer. Main thread only.
class YVPlayerRegistry final {
 public:
  static std::vector<std::shared_ptr<YVPlayer>>& players();
  static std::shared_ptr<YVPlayer> find(const std::string& playerID);
  static void add(std::shared_ptr<YVPlayer> player);
  static void remove(const YVPlayer* player);

  static std::shared_ptr<YVPlayer>& current();
  static YVNotifierList<PlayerAnnounce>& notifiers();

  YVPlayerRegistry() = delete;
};

}  // namespace yarvo
