#include "FakePlayers.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

std::string word(const Value& words, size_t i) {
  return words.size() > i && words[i].is_string() ? words[i].get<std::string>() : descriptionOf(words.size() > i ? words[i] : Value()).value_or("");
}

}  // namespace

FakePlayers::FakePlayers(const FakeLibrary& library, std::vector<std::string> serverAddresses)
    : m_serverAddresses(std::move(serverAddresses)) {
  const struct {
    const char* id;
    const char* name;
    const char* model;
    int server;
    const char* mode;
  } players[] = {{"00:04:20:12:00:01", "Living Room", "speaker", 0, "play"},
                 {"00:04:20:12:00:02", "Kitchen", "speaker", 0, "pause"},
                 {"00:04:20:12:00:03", "Study", "amplifier", 0, "stop"},
                 {"00:04:20:12:00:04", "Garage", "speaker", 1, "stop"},
                 {"00:04:20:12:00:05", "Workshop", "amplifier", 1, "play"},
                 {"00:04:20:12:00:06", "Patio", "speaker", kNoServer, "stop"}};
  size_t from = 0;
  for (const auto& p : players) {
    if (p.server >= static_cast<int>(m_serverAddresses.size())) continue;
    Player player;
    player.id = p.id;
    player.name = p.name;
    player.model = p.model;
    player.server = p.server;
    player.mode = p.mode;
    player.playlist = library.sampleTracks(from, 8);
    player.time = player.mode == "stop" ? 0 : 42;
    from += 19;
    m_players.push_back(std::move(player));
  }
}

size_t FakePlayers::count(size_t server) const {
  std::lock_guard lock(m_mutex);
  return static_cast<size_t>(std::count_if(m_players.begin(), m_players.end(),
                                           [server](const Player& p) { return p.server == static_cast<int>(server); }));
}

Value FakePlayers::playersLoop(size_t server) const {
  std::lock_guard lock(m_mutex);
  Value loop = Value::array();
  for (const Player& p : m_players) {
    if (p.server != static_cast<int>(server)) continue;
    loop.push_back(Value{{"playerid", p.id},
                         {"name", p.name},
                         {"model", p.model},
                         {"isplayer", 1},
                         {"connected", 1},
                         {"power", p.power},
                         {"canpoweroff", 1},
                         {"ip", "127.0.0.1:3483"}});
  }
  return loop;
}

Value FakePlayers::statusOf(const Player& p) const {
  Value loop = Value::array();
  for (size_t i = 0; i < p.playlist.size(); ++i) {
    Value track = p.playlist[i];
    track["playlist index"] = static_cast<int>(i);
    loop.push_back(track);
  }
  const Value& current = p.playlist.at(static_cast<size_t>(p.index));
  Value status{{"player_name", p.name},
               {"player_connected", 1},
               {"power", p.power},
               {"mode", p.mode},
               {"time", p.time},
               {"duration", current.value("duration", 0)},
               {"mixer volume", p.volume},
               {"playlist repeat", p.repeat},
               {"playlist shuffle", p.shuffle},
               {"playlist_cur_index", p.index},
               {"playlist_timestamp", p.timestamp},
               {"playlist_tracks", p.playlist.size()},
               {"current_title", current.value("title", "")},
               {"playlist_loop", loop}};
  // A group: the members name their master, the master its members.
  if (!p.master.empty()) {
    status["sync_master"] = p.master;
  } else {
    std::string members;
    for (const Player& other : m_players) {
      if (other.master == p.id) members += (members.empty() ? "" : ",") + other.id;
    }
    if (!members.empty()) status["sync_slaves"] = members;
  }
  return status;
}

Value FakePlayers::status(const std::string& playerId) const {
  std::lock_guard lock(m_mutex);
  for (const Player& p : m_players) {
    if (p.id == playerId) return statusOf(p);
  }
  return Value();
}

FakePlayers::Player* FakePlayers::find(const std::string& id) {
  for (Player& p : m_players) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

std::vector<std::string> FakePlayers::unsync(Player& p) {
  std::vector<std::string> changed{p.id};
  if (!p.master.empty()) {
    changed.push_back(p.master);
    p.master.clear();
    return changed;
  }
  // A master leaving: the first member leads the others.
  std::string next;
  for (Player& other : m_players) {
    if (other.master != p.id) continue;
    changed.push_back(other.id);
    if (next.empty()) {
      next = other.id;
      other.master.clear();
    } else {
      other.master = next;
    }
  }
  return changed;
}

FakePlayers::Change FakePlayers::connect(const std::string& playerId, const std::string& address) {
  std::lock_guard lock(m_mutex);
  Player* p = find(playerId);
  const auto at = std::find(m_serverAddresses.begin(), m_serverAddresses.end(), address);
  if (!p || at == m_serverAddresses.end()) return {};
  const int server = static_cast<int>(at - m_serverAddresses.begin());
  if (server == p->server) return {};
  Change change{unsync(*p), true};
  p->server = server;
  return change;
}

std::optional<FakePlayers::Waiting> FakePlayers::waitingPlayer() const {
  std::lock_guard lock(m_mutex);
  for (const Player& p : m_players) {
    if (p.server != kNoServer) continue;
    std::string mac;
    for (size_t i = 0; i + 1 < p.id.size(); i += 3) mac.push_back(static_cast<char>(std::stoi(p.id.substr(i, 2), nullptr, 16)));
    return Waiting{p.id, mac, p.name};
  }
  return std::nullopt;
}

FakePlayers::Change FakePlayers::apply(const std::string& playerId, const Value& words) {
  std::unique_lock lock(m_mutex);
  Player* p = find(playerId);
  if (!p || p->server == kNoServer || !words.is_array() || words.empty()) return {};
  const std::string command = word(words, 0);
  if (command == "connect") {
    // To a server by its address; the other servers' addresses only.
    const std::string address = word(words, 1);
    lock.unlock();
    return connect(playerId, address);
  }
  if (command == "sync") {
    const std::string member = word(words, 1);
    if (member == "-") return {unsync(*p), false};
    Player* joining = find(member);
    if (!joining || joining == p || joining->server != p->server) return {};
    Change change{unsync(*joining), false};
    joining->master = p->master.empty() ? p->id : p->master;
    change.players.push_back(joining->master);
    return change;
  }
  if (!applyTransport(*p, words)) return {};
  return {{playerId}, false};
}

bool FakePlayers::applyTransport(Player& player, const Value& words) {
  Player* p = &player;
  const std::string command = word(words, 0);
  const int count = static_cast<int>(p->playlist.size());
  auto toTrack = [&](int index) {
    p->index = ((index % count) + count) % count;
    p->time = 0;
    ++p->timestamp;
  };
  if (command == "play") {
    p->mode = "play";
  } else if (command == "stop") {
    p->mode = "stop";
    p->time = 0;
  } else if (command == "pause") {
    const std::string how = word(words, 1);
    p->mode = how == "0" ? "play" : how == "1" ? "pause" : (p->mode == "play" ? "pause" : "play");
  } else if (command == "power") {
    p->power = word(words, 1) == "0" ? 0 : 1;
    if (!p->power) p->mode = "pause";
  } else if (command == "mixer" && word(words, 1) == "volume") {
    const std::string v = word(words, 2);
    const int step = leadingInt32(v);
    p->volume = std::clamp((v.starts_with("+") || v.starts_with("-")) ? p->volume + step : step, 0, 100);
  } else if (command == "time") {
    p->time = std::max(0, leadingInt32(word(words, 1)));
  } else if (command == "button") {
    const std::string which = word(words, 1);
    if (which == "jump_fwd") toTrack(p->index + 1);
    if (which == "jump_rew") toTrack(p->index - 1);
  } else if (command == "playlist") {
    const std::string what = word(words, 1);
    if (what == "index") {
      const std::string to = word(words, 2);
      toTrack(to.starts_with("+") || to.starts_with("-") ? p->index + leadingInt32(to) : leadingInt32(to));
    } else if (what == "shuffle") {
      p->shuffle = leadingInt32(word(words, 2)) % 3;
    } else if (what == "repeat") {
      p->repeat = leadingInt32(word(words, 2)) % 3;
    } else {
      return false;
    }
  } else {
    return false;
  }
  return true;
}

std::vector<std::string> FakePlayers::tick() {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> changed;
  for (Player& p : m_players) {
    if (p.mode != "play") continue;
    p.time += 1;
    const double duration = p.playlist.at(static_cast<size_t>(p.index)).value("duration", 0);
    if (p.time >= duration) {
      p.index = (p.index + 1) % static_cast<int>(p.playlist.size());
      p.time = 0;
      ++p.timestamp;
      changed.push_back(p.id);
    }
  }
  return changed;
}

}  // namespace yarvo::tools
