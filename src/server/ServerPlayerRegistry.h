#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

class BuiltInPlayer;
class YVServer;

// What a server's status handling needs of the player registry (YVPlayer's
// class operations): players are named by their ids, the canonical
// lower-case MAC texts. The registry is installed class-wide
// (YVServer::setPlayerRegistry); without one, statuses reconcile no
// players. Main thread only.
class ServerPlayerRegistry {
 public:
  struct Player {
    std::string playerID;
    std::shared_ptr<YVServer> server;  // null for a player waiting for a server
    bool myself = false;               // the device's own built-in player
  };

  virtual ~ServerPlayerRegistry() = default;

  // The players whose server is this one, in registry order.
  virtual std::vector<Player> playersForServer(const YVServer& server) = 0;
  // Creates or updates the player of one "players_loop" entry for the
  // server; nothing when no player results (the device's own player on a
  // server that is not current).
  virtual std::optional<Player> validateNewPlayer(const Value& entry, const std::shared_ptr<YVServer>& server) = 0;
  virtual std::optional<Player> findPlayer(const std::string& playerID) = 0;
  // The first player of the whole registry.
  virtual std::optional<Player> firstPlayer() = 0;
  virtual std::optional<Player> currentPlayer() = 0;
  // Nothing for an unknown id.
  virtual void setCurrentPlayer(const std::string& playerID) = 0;
  virtual void removeFromPlayers(const std::string& playerID) = 0;

  // The built-in player controller; null before the device's own player was
  // first started (YVPlayer.localAudioController).
  virtual BuiltInPlayer* localAudioController() = 0;
  // Starts the built-in player towards the address (YVPlayer.initLocalAudioWithIPString:isLossless:).
  virtual void initLocalAudioWithIPString(const std::string& address, bool isLossless) = 0;
};

}  // namespace yarvo
