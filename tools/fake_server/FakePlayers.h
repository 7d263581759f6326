#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeLibrary.h"
#include "platform/foundation/Value.h"

namespace yarvo::tools {

// The players of the fake servers with a playlist each: which server each
// is connected to (or none: it waits for one), their sync groups, their
// entries in each server's status and their own status, and the transport,
// volume, power, playlist, sync and connect commands applied to them. Any
// thread (locked).
class FakePlayers {
 public:
  // Servers by their addresses ("a.b.c.d"), as "connect" names them.
  FakePlayers(const FakeLibrary& library, std::vector<std::string> serverAddresses);

  // The "players_loop" of a server's status and its player count.
  Value playersLoop(size_t server) const;
  size_t count(size_t server) const;
  // The status of a player; null for an unknown id.
  Value status(const std::string& playerId) const;

  // What a command changed: the players whose status changed, and whether
  // players came to or left a server.
  struct Change {
    std::vector<std::string> players;
    bool lists = false;
  };
  // Applies a command of a connected player.
  Change apply(const std::string& playerId, const Value& words);
  // The player (waiting or not) connects to the server at the address;
  // nothing for an unknown player or address.
  Change connect(const std::string& playerId, const std::string& address);
  // Advances the playing players' elapsed time by a second (and on to the
  // next track at the end); the ids of those that changed track.
  std::vector<std::string> tick();

  // The player that waits for a server, with its MAC as six bytes.
  struct Waiting {
    std::string id;
    std::string macBytes;
    std::string name;
  };
  std::optional<Waiting> waitingPlayer() const;

 private:
  static constexpr int kNoServer = -1;
  struct Player {
    std::string id;
    std::string name;
    std::string model;
    int server = 0;
    std::string mode = "stop";
    int power = 1;
    int volume = 40;
    int shuffle = 0;
    int repeat = 0;
    double time = 0;
    int index = 0;
    int timestamp = 1;
    std::string master;  // the sync group's master; empty when alone
    std::vector<Value> playlist;
  };
  Value statusOf(const Player& p) const;
  Player* find(const std::string& id);
  // Transport, volume, power and playlist commands; true when the status
  // changed.
  bool applyTransport(Player& player, const Value& words);
  // Leaves the player's group; the ids whose status changed.
  std::vector<std::string> unsync(Player& p);

  mutable std::mutex m_mutex;
  std::vector<std::string> m_serverAddresses;
  std::vector<Player> m_players;
};

}  // namespace yarvo::tools
