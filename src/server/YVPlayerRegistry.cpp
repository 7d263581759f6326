#include "server/YVPlayerRegistry.h"

#include <algorithm>

#include "server/YVPlayer.h"

namespace yarvo {

// The class-wide state is made on first use and deliberately never
// destroyed: players reach other class-wide objects (the scheduler, the
// notification center) when they go, which exit-time destruction could
// already have torn down.
std::vector<std::shared_ptr<YVPlayer>>& YVPlayerRegistry::players() {
  static auto* list = new std::vector<std::shared_ptr<YVPlayer>>();
  return *list;
}

std::shared_ptr<YVPlayer> YVPlayerRegistry::find(const std::string& playerID) {
  for (const auto& player : players()) {
    if (player->playerID() == playerID) return player;
  }
  return nullptr;
}

void YVPlayerRegistry::add(std::shared_ptr<YVPlayer> player) { players().push_back(std::move(player)); }

void YVPlayerRegistry::remove(const YVPlayer* player) {
  std::erase_if(players(), [player](const std::shared_ptr<YVPlayer>& p) { return p.get() == player; });
}

std::shared_ptr<YVPlayer>& YVPlayerRegistry::current() {
  static auto* player = new std::shared_ptr<YVPlayer>();
  return *player;
}

YVNotifierList<PlayerAnnounce>& YVPlayerRegistry::notifiers() {
  static auto* list = new YVNotifierList<PlayerAnnounce>();
  return *list;
}

}  // namespace yarvo
