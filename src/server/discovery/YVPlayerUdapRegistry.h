#pragma once

#include <optional>
#include <string>

#include "server/discovery/UdapPlayerRegistry.h"

namespace yarvo {

// The player registry as UDAP sees it: waiting players become players
// without a server (YVPlayer), updated from their answers. Installed on the
// UDAP singleton at start-up. Main thread only.
class YVPlayerUdapRegistry final : public UdapPlayerRegistry {
 public:
  void waitingPlayerAnswered(const std::string& playerId, const Value& answer) override;
  bool playerHasUUID(const std::string& playerId) override;
  void setPlayerUUID(const std::string& playerId, const std::optional<std::string>& uuid) override;
  void cleanupPlayers() override;
};

}  // namespace yarvo
