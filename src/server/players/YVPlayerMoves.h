#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

class YVPlayer;
class YVServer;
class YVSyncedPlaylist;

// Moving players between servers, the show-up commands that run when a
// moved player appears on the current server, and the retrying re-sync of
// a player to a master that has not shown up yet. Main thread only.
class YVPlayerMoves final {
 public:
  // Show-up actions, by name. A name selects only among these.
  static constexpr const char* kAddSyncedPlayer = "addSyncedPlayer:";         // a group adds the player
  static constexpr const char* kSyncPlayerToPlayerID = "syncPlayer:toPlayerID:";  // object: the master id

  static void dropTo(YVPlayer& player, const std::shared_ptr<YVServer>& target);
  static void grab(YVPlayer& player, const std::shared_ptr<YVSyncedPlaylist>& group);
  // Sends three identical UDAP set-data packets pointing the waiting player
  // at the server; nothing (logged) when the server's address does not
  // resolve.
  static void udapConnectTo(YVPlayer& player, const std::shared_ptr<YVServer>& target);

  // Registers a show-up command for the player id. group: the target of a
  // group action; null for an action of the player class. The show-up
  // commands belong to the current server: a change of the current server
  // drops them all.
  static void addShowupCmd(const std::string& action, const std::string& playerID,
                           const std::shared_ptr<YVSyncedPlaylist>& group, const Value& object);
  static void executeShowupCmds(YVPlayer& player);
  static size_t showupCount(const std::string& playerID);
  // The current server changed: the waiting players' requests and routing
  // records are cancelled and every show-up command is dropped.
  static void notifyServerChange();

  // Joins the master's group, retrying after 1, 2, 3, 5 and 10 s while the
  // master is not on the current server.
  static void syncToPlayerID(YVPlayer& player, const std::string& masterID);

  YVPlayerMoves() = delete;
};

}  // namespace yarvo
