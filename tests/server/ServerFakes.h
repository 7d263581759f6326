#pragma once

// Fakes of what the server model meets: the streaming connection, the player
// registry, the built-in player and the screens. Each installs itself for
// the test's life; every test runs in its own process, so the class-wide
// registries start empty.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "server/BuiltInPlayer.h"
#include "server/ServerPlayerRegistry.h"
#include "server/ServerScreens.h"
#include "server/ServerStream.h"
#include "server/YVAppState.h"
#include "server/YVServer.h"

namespace yarvo::test {

// A server's streaming connection whose state the test sets. Commands go
// out only while subscribed, as on the real connection; the test answers
// them and pushes statuses.
class FakeServerStream final : public ServerStream {
 public:
  struct Sent {
    Value fragment;
    ReplyAction action;
    int32_t id;
  };

  explicit FakeServerStream(std::weak_ptr<YVServer> server) : m_server(std::move(server)) {}

  int32_t sState() override { return state; }
  bool isConnected() override { return connected; }
  void createStream(bool onlyIfIdle) override {
    createCalls.push_back(onlyIfIdle);
    if (onlyIfIdle) return;
    // A new connection: the server waits for its first status again.
    state = kOpened;
    connected = false;
    if (auto server = m_server.lock()) server->setHasSubscription(false);
  }
  void disconnect(bool cancelScheduled) override {
    disconnectCalls.push_back(cancelScheduled);
    state = kDisconnected;
    connected = false;
  }
  int32_t requestCometCMD(const Value& fragment, ReplyAction action) override {
    if (state != kSubscribed) return -1;
    sent.push_back({fragment, std::move(action), m_nextId});
    return m_nextId++;
  }

  // The connection is up and subscribed.
  void subscribe() {
    state = kSubscribed;
    connected = true;
  }
  // Delivers the reply message of the command with that id.
  bool reply(int32_t id, const Value& data) {
    for (const Sent& s : sent)
      if (s.id == id) return s.action(Value{{"id", id}, {"data", data}});
    return false;
  }
  // A push on the status subscription.
  void pushStatus(const Value& status) {
    if (auto server = m_server.lock()) server->updateServerCometCallback(Value{{"channel", "/slim/serverstatus"}, {"data", status}});
  }
  // The commands sent whose first word is the given one.
  std::vector<Sent> sentCommands(const std::string& firstWord) const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.fragment.is_array() && !s.fragment.empty() && s.fragment[0] == firstWord) out.push_back(s);
    return out;
  }

  int32_t state = kNotOpened;
  bool connected = false;
  std::vector<bool> createCalls;
  std::vector<bool> disconnectCalls;
  std::vector<Sent> sent;

 private:
  std::weak_ptr<YVServer> m_server;
  int32_t m_nextId = 1;
};

// Gives every server registered while it exists a FakeServerStream.
class FakeStreams {
 public:
  FakeStreams() {
    YVServer::setStreamFactory([this](const std::shared_ptr<YVServer>& server) {
      auto stream = std::make_shared<FakeServerStream>(server);
      m_streams[server.get()] = stream;
      ++made;
      return stream;
    });
  }
  ~FakeStreams() { YVServer::setStreamFactory(nullptr); }
  FakeStreams(const FakeStreams&) = delete;
  FakeStreams& operator=(const FakeStreams&) = delete;

  FakeServerStream& of(const std::shared_ptr<YVServer>& server) { return *m_streams.at(server.get()); }
  int made = 0;

 private:
  std::map<const YVServer*, std::shared_ptr<FakeServerStream>> m_streams;
};

// The device's own network player.
class FakeBuiltInPlayer final : public BuiltInPlayer {
 public:
  void initSingleton(const std::string& serverAddress, bool isLossless) override {
    starts.emplace_back(serverAddress, isLossless);
    isConnected = true;
  }
  void disconnect() override {
    ++disconnects;
    isConnected = false;
    playing = false;
  }
  bool connected() const override { return isConnected; }
  bool isPlaying() const override { return playing; }

  std::vector<std::pair<std::string, bool>> starts;
  int disconnects = 0;
  bool isConnected = false;
  bool playing = false;
};

// A player registry that follows the rules the server relies on: players by
// id; the device's own player is created only for the current server; a
// player of the current server is never taken over by another server; the
// current player's id is stored as "currentPlayer".
class FakePlayerRegistry final : public ServerPlayerRegistry {
 public:
  static constexpr const char* kMyMAC = "00:00:00:00:00:99";

  std::vector<Player> playersForServer(const YVServer& server) override {
    std::vector<Player> out;
    for (const Entry& e : m_players)
      if (e.server.lock().get() == &server) out.push_back(facts(e));
    return out;
  }
  std::optional<Player> validateNewPlayer(const Value& entry, const std::shared_ptr<YVServer>& server) override {
    const auto id = stringForKey(entry, "playerid");
    if (!id) return std::nullopt;
    ++validated[*id];
    const bool mine = *id == kMyMAC;
    const auto current = YVServer::currentServer();
    auto it = find(*id);
    if (it == m_players.end()) {
      if (mine && server != current) return std::nullopt;
      m_players.push_back(Entry{*id, server, mine});
      return facts(m_players.back());
    }
    const auto owner = it->server.lock();
    if (!(owner && owner == current && server != current)) it->server = server;
    return facts(*it);
  }
  std::optional<Player> findPlayer(const std::string& playerID) override {
    auto it = find(playerID);
    return it == m_players.end() ? std::nullopt : std::optional<Player>(facts(*it));
  }
  std::optional<Player> firstPlayer() override {
    return m_players.empty() ? std::nullopt : std::optional<Player>(facts(m_players.front()));
  }
  std::optional<Player> currentPlayer() override { return m_current ? findPlayer(*m_current) : std::nullopt; }
  void setCurrentPlayer(const std::string& playerID) override {
    if (find(playerID) == m_players.end()) return;
    m_current = playerID;
    currentChanges.push_back(playerID);
    YVAppState::addAppState(playerID, "currentPlayer");
  }
  void removeFromPlayers(const std::string& playerID) override {
    auto it = find(playerID);
    if (it == m_players.end()) return;
    m_players.erase(it);
    removed.push_back(playerID);
    if (m_current == playerID) {
      m_current.reset();
      if (!m_players.empty()) m_current = m_players.front().playerID;
    }
  }
  BuiltInPlayer* localAudioController() override { return builtInStarted ? &builtIn : nullptr; }
  void initLocalAudioWithIPString(const std::string& address, bool isLossless) override {
    (void)isLossless;  // the built-in player is always started lossless-capable
    builtInStarted = true;
    builtIn.initSingleton(address, true);
    localAudioStarts.push_back(address);
  }

  // Test set-up: a player known before any status.
  void add(const std::string& id, const std::shared_ptr<YVServer>& server) {
    m_players.push_back(Entry{id, server, id == kMyMAC});
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const Entry& e : m_players) out.push_back(e.playerID);
    return out;
  }
  std::optional<std::string> currentID() const { return m_current; }

  std::map<std::string, int> validated;
  std::vector<std::string> removed;
  std::vector<std::string> currentChanges;
  FakeBuiltInPlayer builtIn;
  bool builtInStarted = false;
  std::vector<std::string> localAudioStarts;

 private:
  struct Entry {
    std::string playerID;
    std::weak_ptr<YVServer> server;
    bool myself;
  };
  std::vector<Entry>::iterator find(const std::string& id) {
    return std::find_if(m_players.begin(), m_players.end(), [&](const Entry& e) { return e.playerID == id; });
  }
  static Player facts(const Entry& e) { return Player{e.playerID, e.server.lock(), e.myself}; }

  std::vector<Entry> m_players;
  std::optional<std::string> m_current;
};

// Installs a FakePlayerRegistry for the test's life.
struct InstalledPlayers {
  std::shared_ptr<FakePlayerRegistry> registry = std::make_shared<FakePlayerRegistry>();
  InstalledPlayers() { YVServer::setPlayerRegistry(registry); }
  ~InstalledPlayers() { YVServer::setPlayerRegistry(nullptr); }
  FakePlayerRegistry* operator->() { return registry.get(); }
};

// Screens that record what the model presents.
class FakeScreens final : public ServerScreens {
 public:
  bool presentsModalScreen() override { return modal; }
  void presentModalServerMenu(const ServerMenuRequest& request) override { presented.push_back(request); }
  std::shared_ptr<ScreenHandle> makeServerConfigScreen(const std::shared_ptr<YVServer>& server) override {
    configScreensFor.push_back(server);
    return std::make_shared<ScreenHandle>();
  }
  std::string localizedString(const std::string& englishKey) override {
    const auto it = translations.find(englishKey);
    return it == translations.end() ? englishKey : it->second;
  }
  std::string deviceModel() override { return "Test Device"; }

  bool modal = false;
  std::vector<ServerMenuRequest> presented;
  std::vector<std::shared_ptr<YVServer>> configScreensFor;
  std::map<std::string, std::string> translations;
};

// Counts the notifications of one name, with their objects and user info.
struct EventRecorder : platform::Trackable {
  std::vector<const void*> objects;
  std::vector<Value> userInfos;
  explicit EventRecorder(const char* name) {
    platform::NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                              [this](const platform::Notification& n) {
                                                                objects.push_back(n.object);
                                                                userInfos.push_back(n.userInfo);
                                                              });
  }
  ~EventRecorder() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
  size_t count() const { return objects.size(); }
};

}  // namespace yarvo::test
