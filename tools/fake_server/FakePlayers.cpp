#include "FakePlayers.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

std::string word(const Value& words, size_t i) {
  return words.size() > i && words[i].is_string() ? words[i].get<std::string>() : descriptionOf(words.size() > i ? words[i] : Value()).value_or("");
}

}  // namespace

FakePlayers::FakePlayers(const FakeLibrary& library) {
  const struct {
    const char* id;
    const char* name;
    const char* model;
    const char* mode;
  } players[] = {{"00:04:20:12:00:01", "Living Room", "speaker", "play"},
                 {"00:04:20:12:00:02", "Kitchen", "speaker", "pause"},
                 {"00:04:20:12:00:03", "Study", "amplifier", "stop"}};
  size_t from = 0;
  for (const auto& p : players) {
    Player player;
    player.id = p.id;
    player.name = p.name;
    player.model = p.model;
    player.mode = p.mode;
    player.playlist = library.sampleTracks(from, 8);
    player.time = player.mode == "stop" ? 0 : 42;
    from += 19;
    m_players.push_back(std::move(player));
  }
}

size_t FakePlayers::count() const {
  std::lock_guard lock(m_mutex);
  return m_players.size();
}

Value FakePlayers::playersLoop() const {
  std::lock_guard lock(m_mutex);
  Value loop = Value::array();
  for (const Player& p : m_players) {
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
  return Value{{"player_name", p.name},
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

bool FakePlayers::apply(const std::string& playerId, const Value& words) {
  std::lock_guard lock(m_mutex);
  Player* p = find(playerId);
  if (!p || !words.is_array() || words.empty()) return false;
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
