#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeLibrary.h"
#include "platform/foundation/Value.h"

namespace yarvo::tools {

// A few players of the fake server with a playlist each: their entries in
// the server status, their own status, and the transport, volume, power
// and playlist commands applied to them. Any thread (locked).
class FakePlayers {
 public:
  explicit FakePlayers(const FakeLibrary& library);

  // The "players_loop" of the server status.
  Value playersLoop() const;
  size_t count() const;
  // The status of a player; null for an unknown id.
  Value status(const std::string& playerId) const;
  // Applies a command; true when the player's status changed.
  bool apply(const std::string& playerId, const Value& words);
  // Advances the playing players' elapsed time by a second (and on to the
  // next track at the end); the ids of those that changed track.
  std::vector<std::string> tick();

 private:
  struct Player {
    std::string id;
    std::string name;
    std::string model;
    std::string mode = "stop";
    int power = 1;
    int volume = 40;
    int shuffle = 0;
    int repeat = 0;
    double time = 0;
    int index = 0;
    int timestamp = 1;
    std::vector<Value> playlist;
  };
  Value statusOf(const Player& p) const;
  Player* find(const std::string& id);

  mutable std::mutex m_mutex;
  std::vector<Player> m_players;
};

}  // namespace yarvo::tools
