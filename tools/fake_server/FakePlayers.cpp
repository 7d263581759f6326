/*
 * Simulates a fixed set of players in one list, with playlists, groups and the server each is on.
 * A command enters through apply, which handles connecting and grouping itself and hands the rest
 * to applyTransport; that offers it to the player's playlist first and then to the player's own
 * fields. Status replies are built from the same list, and tick moves the playing ones forward.
 * The public methods take the mutex, while find, statusOf, unsync and applyTransport take no lock
 * and rely on their caller to hold it.
 */
#include "FakePlayers.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::tools {

namespace {

std::string word(const Value& words, size_t i) {
  return words.size() > i && words[i].is_string() ? words[i].get<std::string>() : descriptionOf(words.size() > i ? words[i] : Value()).value_or("");
}

}  // namespace

FakePlayers::FakePlayers(FakeLibrary& library, std::vector<std::string> serverAddresses)
    : m_library(library), m_serverAddresses(std::move(serverAddresses)) {
  // Playlists of several lengths on the first server: one section, a few,
  // and enough for the section headers and the index of the Playlist page.
  const struct {
    const char* id;
    const char* name;
    const char* model;
    int server;
    const char* mode;
    size_t tracks;
  } players[] = {{"00:04:20:12:00:01", "Living Room", "speaker", 0, "play", 60},
                 {"00:04:20:12:00:02", "Kitchen", "speaker", 0, "pause", 8},
                 {"00:04:20:12:00:03", "Study", "amplifier", 0, "stop", 130},
                 {"00:04:20:12:00:04", "Garage", "speaker", 1, "stop", 8},
                 {"00:04:20:12:00:05", "Workshop", "amplifier", 1, "play", 8},
                 {"00:04:20:12:00:06", "Patio", "speaker", kNoServer, "stop", 8}};
  size_t from = 0;
  for (const auto& p : players) {
    // Players of a server that has no address are left out: with one address, Garage and Workshop
    // (server 1) are not created. The size is cast to int to keep the comparison signed, as a
    // negative index would otherwise turn into a huge one.
    if (p.server >= static_cast<int>(m_serverAddresses.size())) continue;
    Player player;
    player.id = p.id;
    player.name = p.name;
    player.model = p.model;
    player.server = p.server;
    player.mode = p.mode;
    std::vector<Value> tracks = library.sampleTracks(from, p.tracks);
    // The kitchen listens to a radio stream first: a remote track with a
    // link of its own, as one shared with its link.
    if (player.name == "Kitchen") {
      tracks.insert(tracks.begin(), Value{{"id", -1},
                                          {"title", "The Morning Show"},
                                          {"artist", "Harbour Radio"},
                                          {"remote", 1},
                                          {"remote_title", "Harbour Radio 94.2"},
                                          {"url", "http://stream.harbour-radio.example/live.mp3"}});
    }
    player.playlist = std::make_shared<test::FakePlaylist>(std::move(tracks));
    player.time = player.mode == "stop" ? 0 : 42;
    // The offsets handed to the library are 0, 19, 38 and so on, counting only the players kept,
    // so a skipped player does not shift the next one's tracks.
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

// The caller holds the lock, since the group fields are read from the other players too.
Value FakePlayers::statusOf(const Player& p, const Value& words) const {
  // Not an object when there is no current track; duration and title then fall back to 0 and an
  // empty text.
  const Value current = p.playlist->currentTrack();
  Value status{{"player_name", p.name},
               {"player_connected", 1},
               {"power", p.power},
               {"mode", p.mode},
               {"time", p.time},
               {"duration", current.is_object() ? current.value("duration", 0) : 0},
               {"mixer volume", p.volume},
               {"playlist repeat", p.repeat},
               {"playlist shuffle", p.shuffle},
               {"current_title", current.is_object() ? current.value("title", "") : ""}};
  // The playlist's fields and the range asked for: the current track for
  // the subscription's "-", pages of it for a list.
  const Value playlist = p.playlist->status(words);
  // Copied over the fields above, so a field of the same name from the playlist wins.
  for (auto it = playlist.begin(); it != playlist.end(); ++it) status[it.key()] = it.value();
  // A group: the members name their master, the master its members.
  if (!p.master.empty()) {
    status["sync_master"] = p.master;
  } else {
    // Members are not stored with the master but collected from those that name it, so changing a
    // member's master is enough to move it.
    std::string members;
    for (const Player& other : m_players) {
      if (other.master == p.id) members += (members.empty() ? "" : ",") + other.id;
    }
    if (!members.empty()) status["sync_slaves"] = members;
  }
  return status;
}

Value FakePlayers::status(const std::string& playerId, const Value& words) const {
  std::lock_guard lock(m_mutex);
  for (const Player& p : m_players) {
    if (p.id == playerId) return statusOf(p, words);
  }
  return Value();
}

// The pointer leads into m_players, so use it only while the lock is held.
FakePlayers::Player* FakePlayers::find(const std::string& id) {
  for (Player& p : m_players) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

std::optional<Value> FakePlayers::playlistName(const std::string& playerId, const Value& words) {
  if (!words.is_array() || words.size() < 3 || word(words, 0) != "playlist") return std::nullopt;
  const std::string what = word(words, 1);
  // Other playlist commands are left to apply, which changes state instead of answering with data.
  if (what != "name" && what != "save") return std::nullopt;
  std::lock_guard lock(m_mutex);
  Player* p = find(playerId);
  if (!p) return std::nullopt;
  if (what == "name") {
    // A playlist never saved still gets an answer, an object without the name, unlike the empty
    // optional for an unknown player.
    if (p->playlistName.empty()) return Value::object();
    return Value{{"_name", p->playlistName}};
  }
  const std::string name = word(words, 2);
  // An empty name saves nothing and leaves the remembered name as it was.
  if (name.empty()) return Value::object();
  m_library.savePlaylist(name, p->playlist->tracks());
  p->playlistName = name;
  return Value{{"__playlist_id", name}};
}

// Takes the player out of its group and returns the ids whose status this changes, the player's
// own first. If A leads B and C and A leaves, B has no master, C's master is B, and the result is
// A, B, C. If C leaves instead, the result is C and A; B still names the same master and is not
// listed.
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
  // An unknown player, an unknown address and the server the player is already on all give an
  // empty change. A player without a server is accepted here, though apply turns it away.
  if (!p || at == m_serverAddresses.end()) return {};
  const int server = static_cast<int>(at - m_serverAddresses.begin());
  if (server == p->server) return {};
  // The group is left before the server changes, because sync lets only players of the same server
  // join.
  Change change{unsync(*p), true};
  p->server = server;
  return change;
}

std::optional<FakePlayers::Waiting> FakePlayers::waitingPlayer() const {
  std::lock_guard lock(m_mutex);
  for (const Player& p : m_players) {
    if (p.server != kNoServer) continue;
    std::string mac;
    // Reads two hex digits at every third position, skipping the colons: "00:04:20:12:00:06"
    // becomes the six bytes 00 04 20 12 00 06. The result can hold zero bytes, so go by its size
    // and not by a terminator.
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
    // connect takes the same mutex, which cannot be locked twice by one thread. It looks the
    // player up again, so p must not be used after this.
    lock.unlock();
    return connect(playerId, address);
  }
  if (command == "sync") {
    const std::string member = word(words, 1);
    // The word "-" takes the commanded player out of its group; an id instead brings that other
    // player into the commanded one's group.
    if (member == "-") return {unsync(*p), false};
    Player* joining = find(member);
    if (!joining || joining == p || joining->server != p->server) return {};
    Change change{unsync(*joining), false};
    // Groups stay one level deep: a player joining through a member gets that member's master.
    // p->master is read after unsync, which may have just changed it: if p was the first member of
    // the joining player's old group, it now leads and becomes the master here.
    joining->master = p->master.empty() ? p->id : p->master;
    // The id may already be in the list, for instance when a member rejoins its own group, so one
    // player can appear twice.
    change.players.push_back(joining->master);
    return change;
  }
  if (!applyTransport(*p, words)) return {};
  return {{playerId}, false};
}

// True means the command was recognised, even if the value it sets was already there.
bool FakePlayers::applyTransport(Player& p, const Value& words) {
  const std::string command = word(words, 0);
  auto currentId = [&p] {
    const Value track = p.playlist->currentTrack();
    return track.is_object() ? track.value("id", Value()) : Value();
  };
  // Taken before the playlist acts, to be compared afterwards by track id. A button or an index
  // jump resets the time even when the id stays the same.
  const Value before = currentId();
  if (p.playlist->apply(words)) {
    // A jump, or the current track deleted: the new one starts.
    if (currentId() != before || command == "button" || word(words, 1) == "index") p.time = 0;
    return true;
  }
  if (command == "play") {
    p.mode = "play";
  } else if (command == "stop") {
    p.mode = "stop";
    p.time = 0;
  } else if (command == "pause") {
    const std::string how = word(words, 1);
    // "0" resumes and "1" pauses; anything else, or no word, toggles, and a stopped player then
    // plays.
    p.mode = how == "0" ? "play" : how == "1" ? "pause" : (p.mode == "play" ? "pause" : "play");
  } else if (command == "power") {
    p.power = word(words, 1) == "0" ? 0 : 1;
    // Switching off also pauses; switching on leaves the mode alone, so playing needs a command of
    // its own.
    if (!p.power) p.mode = "pause";
  } else if (command == "mixer" && word(words, 1) == "volume") {
    const std::string v = word(words, 2);
    const int step = leadingInt32(v);
    // A leading sign makes the number a step: at volume 40, "-5" gives 35 while "30" sets 30. The
    // result stays within 0 to 100, so "-50" gives 0.
    p.volume = std::clamp((v.starts_with("+") || v.starts_with("-")) ? p.volume + step : step, 0, 100);
  } else if (command == "time") {
    p.time = std::max(0, leadingInt32(word(words, 1)));
  } else if (command == "playlist") {
    const std::string what = word(words, 1);
    if (what == "shuffle") {
      // The remainder wraps larger numbers: 2 stays 2, and 3 becomes 0.
      p.shuffle = leadingInt32(word(words, 2)) % 3;
    } else if (what == "repeat") {
      p.repeat = leadingInt32(word(words, 2)) % 3;
    } else {
      return false;
    }
  } else {
    return false;
  }
  return true;
}

// Each call counts as one second, whatever time has really passed. Only players that moved on from
// their track are returned, not those whose time merely advanced.
std::vector<std::string> FakePlayers::tick() {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> changed;
  for (Player& p : m_players) {
    if (p.mode != "play") continue;
    const Value current = p.playlist->currentTrack();
    if (!current.is_object()) continue;
    p.time += 1;
    if (p.time >= current.value("duration", 0)) {
      p.playlist->next();
      p.time = 0;
      changed.push_back(p.id);
    }
  }
  return changed;
}

}  // namespace yarvo::tools
