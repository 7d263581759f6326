#include "server/discovery/YVPlayerUdapRegistry.h"

#include "server/players/YVPlayer.h"

namespace yarvo {

void YVPlayerUdapRegistry::waitingPlayerAnswered(const std::string& playerId, const Value& answer) {
  if (const auto player = YVPlayer::YVPlayerWithID(playerId, nullptr)) player->updateFromUdapPacket(answer);
}

bool YVPlayerUdapRegistry::playerHasUUID(const std::string& playerId) {
  const auto player = YVPlayer::findPlayer(playerId);
  return player && !player->uuid().empty();
}

void YVPlayerUdapRegistry::setPlayerUUID(const std::string& playerId, const std::optional<std::string>& uuid) {
  if (const auto player = YVPlayer::findPlayer(playerId)) player->setUuid(uuid.value_or(""));
}

void YVPlayerUdapRegistry::cleanupPlayers() { YVPlayer::cleanupPlayers(); }

}  // namespace yarvo
