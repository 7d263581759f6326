#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeLibrary.h"
#include "platform/foundation/Value.h"
#include "support/FakePlaylist.h"

namespace yarvo::tools {

// The players of the fake servers with a playlist each: which server each
// is connected to (or none: it waits for one), their sync groups, their
// entries in each server's status and their own status, and the transport,
// volume, power, playlist, sync and connect commands applied to them. Any
// thread (locked).
class FakePlayers {
 public:
  // Servers by their addresses ("a.b.c.d"), as "connect" names them.
  FakePlayers(FakeLibrary& library, std::vector<std::string> serverAddresses);

  // The "players_loop" of a server's status and its player count.
  Value playersLoop(size_t server) const;
  size_t count(size_t server) const;
  // The reply to a player's status command (["status", start, count,
  // ...], the start "-" for the current track) as a server gives it: the
  // player's state, its sync group and the playlist items of that range;
  // null for an unknown id.
  Value status(const std::string& playerId, const Value& words) const;
  // The reply to the playlist's name (["playlist", "name", "?"]: the name
  // it was last saved under) or to a save (["playlist", "save", name]: the
  // library keeps the tracks under that name); nothing for other commands.
  std::optional<Value> playlistName(const std::string& playerId, const Value& words);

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
    std::string master;  // the sync group's master; empty when alone
    // Shared so that Player stays movable (the playlist holds a mutex).
    std::shared_ptr<test::FakePlaylist> playlist;
    std::string playlistName;
  };
  Value statusOf(const Player& p, const Value& words) const;
  Player* find(const std::string& id);
  // Transport, volume, power and playlist commands; true when the status
  // changed.
  bool applyTransport(Player& p, const Value& words);
  // Leaves the player's group; the ids whose status changed.
  std::vector<std::string> unsync(Player& p);

  FakeLibrary& m_library;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_serverAddresses;
  std::vector<Player> m_players;
};

}  // namespace yarvo::tools
