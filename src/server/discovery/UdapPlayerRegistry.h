#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// What UDAP needs of the player registry. Player ids are MAC texts in the
// canonical lower-case form. Called on the main thread only.
class UdapPlayerRegistry {
 public:
  virtual ~UdapPlayerRegistry() = default;

  // A player that waits for a server answered the discovery: get or create
  // the player without a server under the id, update it from the parsed
  // answer (fields under "ucp") and mark it seen.
  virtual void waitingPlayerAnswered(const std::string& playerId, const Value& answer) = 0;

  // Whether the player of the id knows its UUID; false for an unknown id.
  virtual bool playerHasUUID(const std::string& playerId) = 0;

  // Sets (or, with nothing, clears) the UUID of the player of the id;
  // nothing happens for an unknown id.
  virtual void setPlayerUUID(const std::string& playerId, const std::optional<std::string>& uuid) = 0;

  // Drops the players not seen for more than 120 seconds; runs at every
  // discovery.
  virtual void cleanupPlayers() = 0;
};

}  // namespace yarvo
