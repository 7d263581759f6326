/*
 * Moves players by telling them to connect to another server, and completes group joins once they
 * have arrived. Two tables in the model context carry the unfinished work. A grab leaves a show-up
 * record that executeShowupCmds uses up when the player appears, unless a change of the current
 * server empties the table first. syncToPlayerID needs no such event: it calls itself again
 * through the scheduler until the master is found or the delays run out.
 */
#include "server/players/YVPlayerMoves.h"

#include <map>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "server/config/CloudServiceHosts.h"
#include "server/ModelContext.h"
#include "server/discovery/PlayerProtoPacking.h"
#include "server/players/YVPlayer.h"
#include "server/players/YVPlayerCommands.h"
#include "server/players/YVPlayerTransport.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"
#include "server/discovery/YVUDAP.h"

namespace yarvo {

namespace {

// The group is held weakly, so a waiting record does not keep it alive. groupTarget is stored
// separately because an expired group could otherwise not be told from a record that never had
// one.
struct ShowupRecord {
  std::string action;
  bool groupTarget = false;
  std::weak_ptr<YVSyncedPlaylist> group;
  Value object;
};

// The moves' tables, a part of the model context: the commands waiting
// for a player to show up on the current server, and the retry delays of
// sync requests (master id -> the last delay in seconds).
struct MovesState : platform::Trackable {
  std::map<std::string, std::vector<ShowupRecord>> showups;
  std::map<std::string, int> retries;
  bool observing = false;
  // The observer is registered under this object's address, so it has to be withdrawn before the
  // context releases the state.
  ~MovesState() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
};

MovesState& moves() { return ModelContext::instance().part<MovesState>(); }
std::map<std::string, std::vector<ShowupRecord>>& showupTable() { return moves().showups; }
std::map<std::string, int>& retryTable() { return moves().retries; }

// The class's observation of current-server changes, made once.
void observeServerChangesOnce() {
  MovesState& state = moves();
  if (state.observing) return;
  state.observing = true;
  platform::NotificationCenter::defaultCenter().addObserver(
      &state, YVServerEvents::kCurrentServerChanged, nullptr,
      [](const platform::Notification&) { YVPlayerMoves::notifyServerChange(); });
}

bool isCloud(const std::shared_ptr<YVServer>& server) {
  return server && CloudServiceHosts::isCloudService(server->urlIdentity());
}

// Sent with an empty player reference, as a command to the cloud server itself; the player is
// named only in the command's words.
void registerWithCloud(const YVPlayer& player, const std::shared_ptr<YVServer>& cloud) {
  YVPlayerTransport::requestCometCMD(cloud,
                                     YVPlayerCommands::playerRegister(player.uuid(), player.playerID(), player.name()),
                                     YVPlayerRef{}, {});
}

// Zero means give up. The steps 1, 2, 3, 5 and 10 add up to 21 s of waiting, and a value outside
// the sequence ends it too.
int nextDelay(int last) {
  switch (last) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 5;
    case 5: return 10;
    default: return 0;
  }
}

}  // namespace

void YVPlayerMoves::dropTo(YVPlayer& player, const std::shared_ptr<YVServer>& target) {
  if (!target) return;
  // The registration is requested before the player is told to connect, so the cloud server is
  // addressed first.
  if (isCloud(target)) registerWithCloud(player, target);
  const Value connect = YVPlayerCommands::connect(target->host());
  const auto server = player.server();
  // A player on the current server sends through its own request path; for another server the
  // request has to name that server explicitly.
  if (server && server == YVServer::currentServer()) {
    player.requestCMD(connect, {}, {});
  } else {
    YVPlayerTransport::requestCometCMD(server, connect, player.ref(), {});
  }
}

void YVPlayerMoves::grab(YVPlayer& player, const std::shared_ptr<YVSyncedPlaylist>& group) {
  const auto server = player.server();
  const auto current = YVServer::currentServer();
  if (isCloud(server)) registerWithCloud(player, server);
  if (current) YVPlayerTransport::requestCometCMD(server, YVPlayerCommands::connect(current->host()), player.ref(), {});
  // The player cannot join the group until it appears on the current server, so the join is stored
  // for executeShowupCmds.
  if (group) addShowupCmd(kAddSyncedPlayer, player.playerID(), group, Value());
}

void YVPlayerMoves::udapConnectTo(YVPlayer& player, const std::shared_ptr<YVServer>& target) {
  if (!target) return;
  uint32_t serverAddress = 0;
  ByteBuffer address;
  if (CloudServiceHosts::isCloudService(target->host())) {
    // A cloud target is named by number, 2 for the test cloud and 1 otherwise, together with a
    // fixed address. For other servers the number stays 0 and the address is the server's own IP.
    serverAddress = CloudServiceHosts::isTestCloud(target->host()) ? 2 : 1;
    address = YVUDAP::parseIP("0.0.0.1");
    registerWithCloud(player, target);
  } else {
    const auto ip = target->IP();
    if (!ip || target->ip() == 0) {
      platform::logLine("UDAP connect: no address for " + target->host() + ", nothing sent");
      return;
    }
    address = YVUDAP::parseIP(*ip);
  }
  const YVUDAP::SetDataParams params = {{"server_address", packNumber(serverAddress, 4)},
                                        {"slimserver_address", address}};
  const auto packet = YVUDAP::createSetData(player.playerID(), 1, params);
  if (!packet) return;
  auto& udap = YVUDAP::sharedUDAP();
  // No reply is awaited here, so the packet is repeated without checking whether an earlier one
  // arrived.
  for (int i = 0; i < 3; ++i) udap.sendPacket(*packet);
}

void YVPlayerMoves::addShowupCmd(const std::string& action, const std::string& playerID,
                                 const std::shared_ptr<YVSyncedPlaylist>& group, const Value& object) {
  if (action.empty() || playerID.empty()) return;
  // Records for one player are kept in the order they were added, and duplicates are not merged.
  showupTable()[playerID].push_back(ShowupRecord{action, group != nullptr, group, object});
  observeServerChangesOnce();
}

size_t YVPlayerMoves::showupCount(const std::string& playerID) {
  const auto found = showupTable().find(playerID);
  return found == showupTable().end() ? 0 : found->second.size();
}

void YVPlayerMoves::executeShowupCmds(YVPlayer& player) {
  const auto found = showupTable().find(player.playerID());
  if (found == showupTable().end()) return;
  // The records leave the table before the first one runs. Each therefore runs at most once, and
  // an action that registers a new command for this player starts a fresh entry instead of
  // changing the list being walked.
  const std::vector<ShowupRecord> records = std::move(found->second);
  showupTable().erase(found);
  const auto self = player.shared_from_this();
  for (const ShowupRecord& record : records) {
    // Only the actions the application registers are known; a record whose
    // target does not have its action (or is gone) is skipped.
    if (record.groupTarget) {
      const auto group = record.group.lock();
      if (group && record.action == kAddSyncedPlayer) group->addSyncedPlayer(self);
    } else if (record.action == kSyncPlayerToPlayerID && record.object.is_string()) {
      YVPlayer::syncPlayer(self, record.object.get<std::string>());
    }
  }
}

void YVPlayerMoves::notifyServerChange() {
  for (const auto& [playerID, records] : showupTable()) {
    (void)records;
    // A waiting player may not be registered yet; then there are no requests to cancel and only
    // its records go.
    if (const auto player = YVPlayer::findPlayer(playerID)) {
      YVPlayerTransport::cancelAllFor(player->server(), player.get());
    }
  }
  showupTable().clear();
}

void YVPlayerMoves::syncToPlayerID(YVPlayer& player, const std::string& masterID) {
  if (masterID.empty()) return;
  const auto master = YVPlayer::findPlayer(masterID);
  if (master && master->server() && master->server() == YVServer::currentServer()) {
    // Finding the master clears its delay, so a later search for it starts again at 1 s.
    retryTable().erase(masterID);
    if (const auto group = master->syncedPlaylist()) group->addSyncedPlayer(player.shared_from_this());
    return;
  }
  const auto stored = retryTable().find(masterID);
  const int delay = nextDelay(stored == retryTable().end() ? 0 : stored->second);
  // Reached when the attempt after the 10 s delay has failed as well. Erasing the entry lets a
  // later call begin a new round at 1 s.
  if (delay == 0) {
    retryTable().erase(masterID);
    return;
  }
  // The delay is stored per master, not per player, so players waiting for the same master advance
  // one shared sequence.
  retryTable()[masterID] = delay;
  // Bound to the player's life: a player that goes away retries no more.
  YVPlayer* raw = &player;
  platform::Scheduler::main().performAfter(
      raw, "syncToPlayerID:", delay, [raw, masterID] { raw->syncToPlayerID(masterID); }, Value(masterID));
}

}  // namespace yarvo
