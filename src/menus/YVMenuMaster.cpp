/*
 * Keeps the table of menu items in step with the server for the current player. A subscription
 * brings additions and removals and a plain query brings the menu in one reply; both change the
 * table through the same handlers, which then announce the nodes touched so that node menus take
 * their rows anew. A watch follows each subscription: if no menu arrives it sends the query, and
 * after that renews the stream and has the master replaced. The watch's state lives in the model
 * context, not in the master, so its delays keep growing from one master to the next. A master
 * that is replaced must be retired, which ends its subscription, timers and registrations.
 */
#include "menus/YVMenuMaster.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "browse/YVSortCodes.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/players/PlayerAnnounce.h"
#include "server/ServerAnnounce.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {

namespace {

constexpr const char* kChannel = "/slim/menustatus";

Value subscription() { return Value::array({"menustatus"}); }

// The class's own target of current-server changes, registered once per
// model context.
struct ServerChangeTarget final : platform::Trackable, ServerAnnounce {
  void notifyServerChange(const platform::Notification&) override { YVMenu::notifyServerChange(); }
};

// A part of the model context: the master retires with it (a screen may
// still hold the object).
struct MasterState {
  // Empty until menusMaster is called and again after releaseMaster.
  std::shared_ptr<YVMenuMaster> master;
  std::unique_ptr<ServerChangeTarget> serverChange;
  // Whether a menu has come since the last subscription; cleared by subscribeMainMenu, set by
  // menucmd_add.
  bool found = false;
  // Whether the watch has already sent its query in this cycle, so that the next check renews the
  // stream.
  bool reload = false;
  // Cycles that ended without a menu, which lengthen watchDelay. Any menu that arrives sets it
  // back to 0.
  int cycles = 0;
  ~MasterState() {
    // The target goes first, so that no server change can ask for a new master while this state is
    // being destroyed.
    if (serverChange) YVServer::unregisterNotifiersForTarget(serverChange.get());
    // Retired explicitly, because another holder of the pointer could put off the destructor.
    if (auto retiring = std::move(master)) retiring->retire();
  }
};

MasterState& masterState() { return ModelContext::instance().part<MasterState>(); }

// Each id once, in the order met.
void collectNode(std::vector<std::string>& nodes, const std::optional<std::string>& node) {
  // A linear search keeps the order in which the nodes were met. An item without a node adds
  // nothing.
  if (node && std::find(nodes.begin(), nodes.end(), *node) == nodes.end()) nodes.push_back(*node);
}

// One notice for all nodes of a change, so that a menu showing several of them is rebuilt once.
// Without nodes no notice goes out.
void announce(const std::vector<std::string>& nodes) {
  if (nodes.empty()) return;
  Value ids = Value::array();
  for (const auto& node : nodes) ids.push_back(node);
  YVMenu::notifyMenus(ids);
}

}  // namespace

// What the master hears of players and servers (the list itself is
// already trackable through its base).
class YVMenuMaster::Listener final : public PlayerAnnounce, public ServerAnnounce {
 public:
  // Holds a plain reference, which is valid because the master owns its listener. retire must
  // unregister the listener before it is destroyed.
  explicit Listener(YVMenuMaster& master) : m_master(master) {}
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player) override { m_master.announcePlayerChange(player); }
  void notifyServerStreamConnected(const platform::Notification& n) override {
    m_master.notifyServerStreamConnected(n);
  }

 private:
  YVMenuMaster& m_master;
};

// --- the class side ---

std::shared_ptr<YVMenuMaster> YVMenu::menusMaster() {
  MasterState& s = masterState();
  // The target is registered on the first call and outlives each master, so a server change is
  // heard even when no master exists.
  if (!s.serverChange) {
    s.serverChange = std::make_unique<ServerChangeTarget>();
    YVServer::registerServerNotifier(s.serverChange.get(), YVServerEvents::kCurrentServerChangedBit);
  }
  // Made on demand; later calls return the same master until it is released.
  if (!s.master) s.master = YVMenuMaster::initMainWithTarget({});
  return s.master;
}

// Unlike menusMaster, this neither makes a master nor registers anything, and may return null.
std::shared_ptr<YVMenuMaster> YVMenu::masterIfMade() { return masterState().master; }

void YVMenu::releaseMaster() {
  // The pointer is moved out first, so the state holds no master while the old one retires, and
  // the next menusMaster call makes a new one.
  if (auto master = std::move(masterState().master)) master->retire();
}

// The order matters: the old master ends its subscription first, then the table is emptied and the
// menus are told, and only then does a new master start, whose items must not be cleared with the
// old ones.
void YVMenu::notifyServerChange() {
  releaseMaster();
  clearAllMenus();
  notifyMenus(Value());
  menusMaster();
}

bool YVMenuMaster::found() { return masterState().found; }
bool YVMenuMaster::reload() { return masterState().reload; }
int YVMenuMaster::watchdogCycles() { return masterState().cycles; }

void YVMenuMaster::resetWatchForTesting() {
  MasterState& s = masterState();
  s.found = false;
  s.reload = false;
  s.cycles = 0;
}

// --- the master ---

YVMenuMaster::YVMenuMaster() = default;

std::shared_ptr<YVMenuMaster> YVMenuMaster::initMainWithTarget(ListAction action) {
  std::shared_ptr<YVMenuMaster> master(new YVMenuMaster());
  master->startWithoutLoader(SortOrderNodeWeight, std::move(action), kCompareOptions);
  // The listener must exist before subscribeMainMenu runs, which registers it for player changes.
  master->m_listener = std::make_unique<Listener>(*master);
  YVServer::registerServerNotifier(master->m_listener.get(), YVServerEvents::kStreamConnectedBit);
  const auto server = YVServer::currentServer();
  ServerStream* stream = server ? server->serverStream() : nullptr;
  // A stream that is already subscribed will not report a connection again soon, so the
  // subscription starts here. In every other case notifyServerStreamConnected starts it.
  if (stream && stream->sState() == ServerStream::kSubscribed) master->subscribeMainMenu();
  return master;
}

// Covers a master that nobody retired; after an explicit retire this does nothing.
YVMenuMaster::~YVMenuMaster() { retire(); }

void YVMenuMaster::retire() {
  // Reached from releaseMaster, from the end of the model context and from the destructor, so a
  // second call must have no effect. The flag also stops the subscribing, querying and
  // notification methods from starting anything new.
  if (m_retired) return;
  m_retired = true;
  // The server hears that the subscription ends before the master goes.
  unSubscribeMainMenu();
  // The scheduled calls capture the bare this pointer and must not run after the master is gone.
  platform::Scheduler::main().cancelAll(static_cast<const platform::Trackable*>(this));
  if (m_listener) {
    YVPlayer::unregisterNotifiersForTarget(m_listener.get());
    YVServer::unregisterNotifiersForTarget(m_listener.get());
  }
}

double YVMenuMaster::watchDelay(double base) const {
  // The delay doubles with each fruitless cycle up to the longest allowed: base at 0 cycles, twice
  // base at 1, eight times base at 3. The exponent stops at 16, which keeps the factor at 65536 or
  // less.
  return std::min(kLongestWatchSeconds, base * std::ldexp(1.0, std::min(masterState().cycles, 16)));
}

// The player the subscription was made for, which may no longer be the current one. Without a
// player the reference is empty.
YVPlayerRef YVMenuMaster::menuPlayerRef() const {
  return m_currentMenuPlayer ? m_currentMenuPlayer->ref() : YVPlayerRef();
}

// Subscribes for the current player and starts the watch. The retries, a player change and a
// connected stream all schedule it under one name, so a newer request replaces the one still
// waiting.
void YVMenuMaster::subscribeMainMenu() {
  if (m_retired) return;
  auto& scheduler = platform::Scheduler::main();
  const auto* self = static_cast<const platform::Trackable*>(this);
  const auto server = YVServer::currentServer();
  // Without a server there is nothing to subscribe on; its stream coming
  // up starts the subscription.
  if (!server) return;
  const auto player = YVPlayer::currentPlayer();
  const YVPlayerRef ref = player ? player->ref() : YVPlayerRef();
  // The three actions take the pushed menu changes, send the menu query, and handle an error by
  // subscribing again later.
  const int32_t id = server->requestCometSubscription(
      subscription(), kChannel, ref, platform::makeAction<const Value&>(self, [this](const Value& m) { popMainList(m); }),
      platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
          self, [this](const Value&, const std::shared_ptr<YVPlayer>&) { doMenuStatus(); }),
      platform::makeAction<const std::string&, YVJSONRPCRequest*>(
          self, [this](const std::string& error, YVJSONRPCRequest*) { retrySubscribeMainMenu(error); }));
  // A negative id means the request was not placed. Nothing has been recorded yet at this point,
  // so the later attempt starts afresh.
  if (id < 0) {
    scheduler.performAfterCancellingPrevious(self, "subscribeMainMenu", kRetrySubscribeSeconds,
                                             [this] { subscribeMainMenu(); });
    return;
  }
  // Server and player are remembered together, because unSubscribeMainMenu must name the same pair
  // even after the current ones have changed.
  m_subscribedServer = server;
  m_currentMenuPlayer = player;
  YVPlayer::registerPlayerNotifier(m_listener.get(), YVPlayerEvent::kCurrentPlayerChanged);
  notifyMenus(Value::array({"settings", "extras"}));
  // A menu found under an earlier subscription does not count for this one; without the reset the
  // watch would stop at its first check.
  masterState().found = false;
  scheduler.performAfterCancellingPrevious(self, "_checkMainMenuFound", watchDelay(kFirstWatchSeconds),
                                           [this] { _checkMainMenuFound(); });
}

void YVMenuMaster::unSubscribeMainMenu() {
  // If the server no longer exists there is nothing to unsubscribe, and only the remembered pair
  // is cleared.
  const auto server = m_subscribedServer.lock();
  const auto* self = static_cast<const platform::Trackable*>(this);
  if (server) {
    // menuPlayerRef reads m_currentMenuPlayer, so the call must come before that is reset below.
    server->unsubscribeCometSubscription(subscription(), kChannel, menuPlayerRef(), self);
    // The menu query's reply is not waited for either.
    if (YVNotificationStream* stream = server->notificationStream()) stream->removeNotifiersForTarget(self);
  }
  m_subscribedServer.reset();
  m_currentMenuPlayer.reset();
}

void YVMenuMaster::doMenuStatus() {
  if (m_retired) return;
  const auto* self = static_cast<const platform::Trackable*>(this);
  const auto server = YVServer::currentServer();
  const auto player = YVPlayer::currentPlayer();
  // Without a server the id is -1, so a missing server and a refused request lead to the same
  // retry.
  const int32_t id =
      server ? server->requestCometCMD(Value::array({"menu", 0, 100}), player ? player->ref() : YVPlayerRef(),
                                       platform::makeAction<const Value&>(self, [this](const Value& m) { popMainListAsQuery(m); }),
                                       {}, {})
             : -1;
  if (id < 0) {
    platform::Scheduler::main().performAfterCancellingPrevious(self, "doMenuStatus", kRetryQuerySeconds,
                                                               [this] { doMenuStatus(); });
  }
}

void YVMenuMaster::retrySubscribeMainMenu(const std::string& error) {
  // Matches only at the start of the text. Such errors end the attempt here; any other error
  // schedules a new subscription.
  if (error.rfind("[LIST]", 0) == 0) return;
  platform::Scheduler::main().performAfterCancellingPrevious(static_cast<const platform::Trackable*>(this),
                                                             "subscribeMainMenu", kRetryAfterErrorSeconds,
                                                             [this] { subscribeMainMenu(); });
}

// Works in two steps per cycle. The first check without a menu sends the query and waits again;
// the second ends the cycle and renews the stream.
void YVMenuMaster::_checkMainMenuFound() {
  MasterState& s = masterState();
  // A menu has come, or there is no subscribed player to watch for. The watch ends here until the
  // next subscription starts it again.
  if (s.found || !m_currentMenuPlayer) {
    s.reload = false;
    return;
  }
  platform::logLine(platform::formatText("YVMenu: re-subscribing for menustatus on Player %s, Reload: %d",
                                         m_currentMenuPlayer->name().c_str(), s.reload ? 1 : 0));
  if (!s.reload) {
    s.reload = true;
    doMenuStatus();
    platform::Scheduler::main().performAfterCancellingPrevious(static_cast<const platform::Trackable*>(this),
                                                               "_checkMainMenuFound", watchDelay(kSecondWatchSeconds),
                                                               [this] { _checkMainMenuFound(); });
    return;
  }
  s.reload = false;
  // A whole cycle without a menu: the next waits twice as long.
  ++s.cycles;
  const auto server = YVServer::currentServer();
  if (!server) return;
  // The announcement below makes a new master; this one stays alive until
  // the call has unwound.
  const auto keep = std::static_pointer_cast<YVMenuMaster>(shared_from_this());
  // The stream is renewed before the change is announced, since the new master looks at the
  // stream's state when it is made.
  if (ServerStream* stream = server->serverStream()) stream->createStream(false);
  // Reaches YVMenu::notifyServerChange through the registered target although the server is the
  // same, so this master is released, the table is cleared and a new master starts.
  YVServer::launchNotifications(YVServerEvents::kCurrentServerChangedBit, server, server);
}

// Expects an array of the form ["menustatus", items, verb, ...] and picks the handler by the verb.
// The handlers read the items at index 1.
void YVMenuMaster::popMainList(const Value& message) {
  using Handler = void (YVMenuMaster::*)(const Value&);
  static const std::map<std::string, Handler> handlers = {
      {"add", &YVMenuMaster::menucmd_add},
      {"remove", &YVMenuMaster::menucmd_remove},
  };
  const Value* data = arrayForKey(message, "data");
  // At least three elements are needed, because the verb is read at index 2.
  if (!data || data->size() <= 2 || (*data)[0] != "menustatus") {
    popError(std::nullopt);
    return;
  }
  const Value& verb = (*data)[2];
  // find is used so that an unknown verb, or one that is no string, ends in the error branch
  // below.
  const auto handler = verb.is_string() ? handlers.find(verb.get<std::string>()) : handlers.end();
  if (handler == handlers.end()) {
    platform::logLine("YVMenu: no handler for the menu status verb " + toJsonText(verb));
    popError(std::nullopt);
    return;
  }
  (this->*(handler->second))(*data);
}

void YVMenuMaster::popMainListAsQuery(const Value& message) {
  const Value* data = dictionaryForKey(message, "data");
  const Value* loop = data ? arrayForKey(*data, loopIdentifier()) : nullptr;
  if (!loop) {
    popError(std::nullopt);
    return;
  }
  // Brings the query's rows into the form of a push, so both ways share one handler. The first
  // element stays null because menucmd_add does not read it.
  menucmd_add(Value::array({Value(), *loop}));
}

void YVMenuMaster::menucmd_add(const Value& data) {
  if (!data.is_array() || data.size() < 2 || !data[1].is_array()) return;
  MasterState& s = masterState();
  // Set before the items are looked at: even an empty array counts as an answer, ends the watch
  // and resets its delay.
  s.found = true;
  s.cycles = 0;
  std::vector<std::string> nodes;
  for (const Value& pushed : data[1]) {
    if (!pushed.is_object()) continue;
    Value item = pushed;
    // Stripped before the type is set, so the item type is the one chosen here and depends only on
    // "isANode".
    stripApplicationKeys(item);
    item["YarvoItemType"] = nonNullObjextForKey(item, "isANode") ? kItemTypeServerNode : kItemTypeServerItem;
    // Read before the item is moved into addMenuItem. The node is announced only if that call
    // returns true.
    const auto node = nodeOfItem(item);
    if (addMenuItem(std::move(item), false)) collectNode(nodes, node);
  }
  announce(nodes);
}

void YVMenuMaster::menucmd_remove(const Value& data) {
  if (!data.is_array() || data.size() < 2 || !data[1].is_array()) return;
  std::vector<std::string> nodes;
  for (const Value& item : data[1]) {
    if (!item.is_object()) continue;
    // The removal returns the node that lost the item; a result that is no string means there is
    // no node to announce.
    const Value node = removeMenuItem(item);
    if (node.is_string()) collectNode(nodes, node.get<std::string>());
  }
  announce(nodes);
}

void YVMenuMaster::announcePlayerChange(const std::shared_ptr<YVPlayer>&) {
  if (m_retired) return;
  // Unsubscribing clears this player, so a second change that comes before the new subscription
  // skips the removal and only restarts the delay.
  if (m_currentMenuPlayer) {
    unSubscribeMainMenu();
    // Over the ids as they stand: the removals change the table.
    std::vector<std::string> ids;
    for (auto it = allMenus().begin(); it != allMenus().end(); ++it) ids.push_back(it.key());
    std::vector<std::string> nodes;
    for (const auto& id : ids) {
      const Value node = removeMenuItem(Value{{"id", id}});
      if (node.is_string()) collectNode(nodes, node.get<std::string>());
    }
    announce(nodes);
  }
  // The delay joins quick changes into one subscription, made for whichever player is current when
  // it runs.
  platform::Scheduler::main().performAfterCancellingPrevious(static_cast<const platform::Trackable*>(this),
                                                             "subscribeMainMenu", kPlayerChangeSeconds,
                                                             [this] { subscribeMainMenu(); });
}

void YVMenuMaster::notifyServerStreamConnected(const platform::Notification& notification) {
  if (m_retired) return;
  const auto server = YVServer::currentServer();
  // Compared by address: the notice counts only if it comes from the current server object. A
  // stream of another server starts nothing here.
  if (!server || notification.object != static_cast<const void*>(server.get())) return;
  platform::Scheduler::main().performAfterCancellingPrevious(static_cast<const platform::Trackable*>(this),
                                                             "subscribeMainMenu", kStreamConnectedSeconds,
                                                             [this] { subscribeMainMenu(); });
}

}  // namespace yarvo
