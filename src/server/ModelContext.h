#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "server/ModelShell.h"
#include "server/connection/ServerStream.h"
#include "server/YVNotifierList.h"
#include "server/players/YVPlayerRegistry.h"
#include "server/YVServerRegistry.h"

namespace yarvo {

class YVJSONRPCRequest;
class YVPlayerTransport;
class YVSyncedPlaylist;

// Typed parameters that parts of the model read from their context (a
// test's loader factory or loopback UDP settings, say). Given when the
// context is made and never changed afterwards; a part that finds none of
// its type uses its own default.
class ContextParameters {
 public:
  template <class P>
  void set(P parameters) {
    for (auto& [type, value] : m_entries) {
      if (type == std::type_index(typeid(P))) {
        value = std::move(parameters);
        return;
      }
    }
    m_entries.emplace_back(std::type_index(typeid(P)), std::any(std::move(parameters)));
  }
  // Null when none of the type was given.
  template <class P>
  const P* get() const {
    for (const auto& [type, value] : m_entries)
      if (type == std::type_index(typeid(P))) return std::any_cast<P>(&value);
    return nullptr;
  }

 private:
  std::vector<std::pair<std::type_index, std::any>> m_entries;
};

// The one owner of the model's process-wide state: the server and player
// registries with the current server and player, the sync groups, the
// request heap, the connection error state, the serialized runs and pending
// preference queries, the server-event registrations, the in-memory app
// state and the string table, and the model's access to the app-state
// store. The class operations the model names (YVServer::currentServer(),
// YVPlayer::allPlayers(), YVAppState::getAppStateForKey(), ...) forward
// here. It also holds the model's one way up to the screens, the shell
// (ModelShell) the program gives it.
//
// Made once by the application (and afresh for each test), torn down by
// freeInstance(), which lets go of every server, player, request, timer
// and routing record the context's objects hold, so another context can be
// made in the same process and starts from nothing.
//
// Smaller state private to one file of the model, and the state of the
// layers above it (lists, settings), are parts: objects of any
// default-constructible type, made on first use and destroyed with the
// context, most recent first.
//
// Threads: instance() and the app-state store may be used from any thread;
// everything else belongs to the main thread. The context is made and torn
// down on the main thread while no other thread uses the model.
class ModelContext final : public platform::Trackable {
 public:
  struct Options {
    // How registered servers get their streaming connection; null: a
    // YVNotificationStream each.
    ServerStream::Factory streamFactory;
    // Whether a new YVNotificationStream opens at once. Test programs that
    // are not about the streaming connection keep it closed, so their
    // servers do not talk to the tests' fakes.
    bool streamsOpenWhenCreated = true;
    // How the player model's requests leave; null: Bayeux requests over
    // the server's streaming connection.
    std::shared_ptr<YVPlayerTransport> playerTransport;
    // Typed parameters the model's parts read (the UDP settings, the
    // lists' loader factory, ...).
    ContextParameters parameters;
  };

  // Makes the process's context with the shell the model reports to (not
  // null: a program without screens gives HeadlessModelShell); a context
  // that exists already is torn down first (logged). Main thread.
  static ModelContext& initInstance(std::shared_ptr<ModelShell> shell, Options options);
  static ModelContext& initInstance(std::shared_ptr<ModelShell> shell) { return initInstance(std::move(shell), {}); }
  // Tears the context down; nothing when there is none. Main thread.
  static void freeInstance();
  // The context. Using the model without one is a fault of the program:
  // it is logged and the process stops. Any thread.
  static ModelContext& instance();
  // The context, or null: for clean-ups that may run after the teardown
  // (an object a caller kept beyond it). Any thread.
  static ModelContext* current();

  ModelContext(const ModelContext&) = delete;
  ModelContext& operator=(const ModelContext&) = delete;

  // The one way from the model up to the screens.
  ModelShell& shell() const { return *m_shell; }
  const std::shared_ptr<ModelShell>& sharedShell() const { return m_shell; }
  const Options& options() const { return m_options; }
  const ContextParameters& parameters() const { return m_options.parameters; }
  // The transport the player model uses (the Bayeux one unless given).
  YVPlayerTransport& playerTransport();
  // True from the start of the teardown on.
  bool isTearingDown() const { return m_tearingDown; }

  // --- registries ---
  YVServerRegistry& servers() { return m_servers; }
  YVPlayerRegistry& players() { return m_players; }
  // Sync groups in order of creation; the list exists from the first group
  // on.
  std::optional<std::vector<std::shared_ptr<YVSyncedPlaylist>>>& syncGroups() { return m_syncGroups; }
  // Every non-persistent JSON-RPC (and Bayeux) request from its creation to
  // its end.
  std::vector<std::shared_ptr<YVJSONRPCRequest>>& requestHeap() { return m_requestHeap; }
  // The server-event masks of the targets (YVServer::registerServerNotifier).
  YVNotifierList<const platform::Trackable>& serverEventRegistrations() { return m_serverEvents; }
  // The connection error state, 0 to 6. Any thread.
  std::atomic<int>& errorState() { return m_errorState; }

  // --- app state ---
  // The persistent store: the platform's store of the application, which
  // outlives contexts as the file it keeps does. Any thread.
  platform::AppStateStore& appStateStore() { return platform::AppStateStore::standard(); }
  // The number keys of the app state, for the context's life only, and the
  // device's identity texts once known. Locked by its mutex; any thread.
  struct AppStateMemory {
    std::mutex mutex;
    std::map<double, Value> numberKeys;  // lost with the context
    std::string uuid;
    std::string mac;
    bool macLoaded = false;
  };
  AppStateMemory& appStateMemory() { return m_appMemory; }
  // The global string table. Main thread.
  Value& stringTable() { return m_stringTable; }
  double startupVolume() const { return m_startupVolume; }
  void setStartupVolume(double volume) { m_startupVolume = volume; }
  bool doesMultitask() const { return m_doesMultitask; }
  void setDoesMultitask(bool multitasks) { m_doesMultitask = multitasks; }
  // The streaming connections' reconnect delay, decided when first asked:
  // 7 s on a device that multitasks, else 12 s.
  double streamReconnectDelay();

  // --- parts ---
  // The context's part of the type, made on first use. Main thread.
  template <class Part>
  Part& part() {
    std::lock_guard lock(m_partsMutex);  // recursive: a part may use others as it is made
    const std::type_index type(typeid(Part));
    for (const auto& entry : m_parts)
      if (entry.type == type) return *static_cast<Part*>(entry.object.get());
    auto object = std::shared_ptr<void>(new Part(), [](void* p) { delete static_cast<Part*>(p); });
    Part& made = *static_cast<Part*>(object.get());
    m_parts.push_back({type, std::move(object)});
    return made;
  }

  // Keeps the object alive to the next turn of the main loop, so that
  // callers up the stack may still use an object that was just dropped.
  // The teardown lets go of it at once. Main thread.
  void keepUntilLater(std::shared_ptr<const void> object);
  // Runs the work on the main loop after the delay, unless this context
  // has gone by then: delayed work on the model goes with the model (in a
  // test program each test has a context of its own). Pending calls of one
  // operation may be several. Main thread.
  void performAfter(const std::string& operation, double delaySeconds, std::function<void()> work);

 private:
  ModelContext(std::shared_ptr<ModelShell> shell, Options options);
  ~ModelContext() override;
  void tearDown();

  std::shared_ptr<ModelShell> m_shell;
  Options m_options;
  bool m_tearingDown = false;
  std::shared_ptr<YVPlayerTransport> m_transport;

  AppStateMemory m_appMemory;
  Value m_stringTable = Value::object();
  double m_startupVolume = -1.0;
  bool m_doesMultitask = true;
  std::optional<double> m_reconnectDelay;

  YVServerRegistry m_servers;
  YVPlayerRegistry m_players;
  std::optional<std::vector<std::shared_ptr<YVSyncedPlaylist>>> m_syncGroups;
  std::vector<std::shared_ptr<YVJSONRPCRequest>> m_requestHeap;
  YVNotifierList<const platform::Trackable> m_serverEvents;
  std::atomic<int> m_errorState{0};

  struct PartEntry {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::recursive_mutex m_partsMutex;
  std::vector<PartEntry> m_parts;  // in order of making
};

}  // namespace yarvo
