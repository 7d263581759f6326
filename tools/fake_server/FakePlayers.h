#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeLibrary.h"
#include "platform/foundation/Value.h"
#include "support/FakePlaylist.h"

namespace yarvo::tools {

// A few players of the fake server with a playlist each: their entries in
// the server status, their own status, and the transport, volume, power
// and playlist commands applied to them. Any thread (locked).
class FakePlayers {
 public:
  explicit FakePlayers(FakeLibrary& library);

  // The "players_loop" of the server status.
  Value playersLoop() const;
  size_t count() const;
  // The reply to a player's status command (["status", start, count,
  // ...], the start "-" for the current track) as a server gives it: the
  // player's state and the playlist items of that range; null for an
  // unknown id.
  Value status(const std::string& playerId, const Value& words) const;
  // The reply to the playlist's name (["playlist", "name", "?"]: the name
  // it was last saved under) or to a save (["playlist", "save", name]: the
  // library keeps the tracks under that name); nothing for other commands.
  std::optional<Value> playlistName(const std::string& playerId, const Value& words);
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
    std::shared_ptr<test::FakePlaylist> playlist;
    std::string playlistName;
  };
  Value statusOf(const Player& p, const Value& words) const;
  Player* find(const std::string& id);

  FakeLibrary& m_library;
  mutable std::mutex m_mutex;
  std::vector<Player> m_players;
};

}  // namespace yarvo::tools
