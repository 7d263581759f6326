/*
 * Keeps the model of the known players: finds or creates them by id, binds them to servers and
 * turns server replies into property changes and events. YVPlayerWithID registers a player and
 * subscribes it; a status message then runs through processCometUpdate, playerUpdate and
 * applyStatus, which ends with the sync group, and two alarm queries follow. The registry, the
 * current player and the event receivers are shared through ModelContext. Callbacks hold plain
 * player pointers, so they are bound to the player as target and cancelled in the destructor.
 */
#include "server/players/YVPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/MacAddressText.h"
#include "server/MainMenuFlags.h"
#include "server/ModelContext.h"
#include "server/players/PlayerAnnounce.h"
#include "server/SettingChange.h"
#include "server/appstate/YVAppState.h"
#include "server/players/YVLocalAudioController.h"
#include "server/players/YVPlayerAlarms.h"
#include "server/players/YVPlayerCommands.h"
#include "server/players/YVPlayerMoves.h"
#include "server/players/YVPlayerStatusParser.h"
#include "server/players/YVPlayerTransport.h"
#include "server/players/YVSerializedRun.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoverer.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"

namespace yarvo {

namespace {

constexpr double kForgetAfter = 120;       // seconds without a report before a player is removed
constexpr double kVolumeQueryDelay = 0.25;  // after the external-volume subscription is acknowledged
// The main menu's items of the device's own player while it is current.
constexpr uint32_t kOwnPlayerMenuItems = MainMenuFlag::kPlayerSettings;

// Models by UDAP device id; null entries name no model.
const char* const kDeviceModels[] = {nullptr,        nullptr,        "squeezebox", "softsqueeze", "squeezebox2",
                                     "transporter",  "softsqueeze3", "receiver",   "squeezeslave", "controller",
                                     "boom",         "softboom",     "squeezeplay"};

// The players' class-side state beyond the registry, a part of the model
// context.
struct PlayerClassState {
  // The device's built-in player, got from the shell on first start.
  std::shared_ptr<YVLocalAudioController> localController;
  // A volume query for the current player waits to be sent.
  bool volumeQueryPending = false;
};

PlayerClassState& classState() { return ModelContext::instance().part<PlayerClassState>(); }

bool& volumeQueryPending() { return classState().volumeQueryPending; }

std::shared_ptr<YVLocalAudioController>& localController() { return classState().localController; }

// Null is never the current server, even while there is none and both sides would compare equal.
bool isCurrentServer(const std::shared_ptr<YVServer>& server) {
  return server && server == YVServer::currentServer();
}

std::string serverKey(const std::shared_ptr<YVServer>& server) { return server ? server->urlIdentity() : std::string(); }

// Binds a reply to a member function through a plain pointer, with the player as the action's
// target. The player delivered with the reply is ignored, as the handler already belongs to one.
template <class F>
YVResultAction replyAction(YVPlayer* player, F handler) {
  return platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
      player, [player, handler](const Value& reply, const std::shared_ptr<YVPlayer>&) { (player->*handler)(reply); });
}

// A stored setting as a whole number: a number, or a text of digits.
std::optional<int32_t> wholeNumberSetting(const Value& value) {
  if (value.is_number()) return YVPlayerStatusParser::integerOf(&value);
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Signs, blanks and decimal points are refused: "320" is read as a number, while "", "-1" and
    // "12.5" give no value and leave the caller to its fallback.
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return YVPlayerStatusParser::integerOf(&value);
    }
  }
  return std::nullopt;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

YVPlayer::YVPlayer(std::string playerID, bool myself) : m_playerID(std::move(playerID)), m_myself(myself) {}

// Undoes what was registered with this player as target, since those callbacks would otherwise run
// on a destroyed object. Anything new that captures the plain pointer needs its cancellation here
// too.
YVPlayer::~YVPlayer() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  YVServer::unregisterNotifiersForTarget(this);
  m_openCmds.clear();
  YVSerializedRun::dropRunsOf(this);
  YVPlayerStatusParser::dropPendingPreferencesOf(this);
  if (m_updateRequest) m_updateRequest->cancel();
  YVPlayerTransport::cancelAllFor(m_server.lock(), this);
  YVSyncedPlaylist::playerGone(this);
  platform::Scheduler::main().cancelAll(this);
}

// ------------------------------------------------------------------ registry

std::shared_ptr<YVPlayer> YVPlayer::YVPlayerWithID(const std::string& givenID, const std::shared_ptr<YVServer>& server) {
  // An id that is no MAC address is used as given. findPlayer applies the same conversion, so
  // different spellings of one address lead to the same player.
  const std::string playerID = canonicalMACText(givenID).value_or(givenID);
  if (playerID.empty()) return nullptr;
  const auto current = YVServer::currentServer();
  const bool mine = playerID == YVAppState::MAC();

  if (auto found = ModelContext::instance().players().find(playerID)) {
    const auto own = found->server();
    // A player of the current server is never taken over by another
    // server's report.
    if (!server || own == server || (current && own == current)) return found;
    // Between two servers of which the new one is not current, a server on the subnet keeps the
    // player against one off it. In the remaining cases the player moves to the reporting server.
    if (own && server != current && YVServerDiscoverer::isOnSubnet(own->urlIdentity()) &&
        !YVServerDiscoverer::isOnSubnet(server->urlIdentity())) {
      return found;
    }
    found->setServer(server);
    // Commands waiting for this player can run now that it is bound to the current server; the
    // event follows the move, so receivers already see the new server.
    if (server == current) found->executeShowupCmds();
    launchClassNotifications(YVPlayerEvent::kPlayersReordered);
    return found;
  }

  // The device's own player exists only while the current server reports it.
  if (mine && server != current) return nullptr;
  auto player = std::shared_ptr<YVPlayer>(new YVPlayer(playerID, mine));
  // Binds without subscribing, because subscribeUpdate is called below once the player is in the
  // registry; doing both would cancel the first request and repeat it.
  player->takeServer(server, false);
  ModelContext::instance().players().add(player);
  player->subscribeUpdate();
  YVPlayer* raw = player.get();
  // The subscription must be made again when the server's stream reconnects;
  // notifyServerStreamConnected does that.
  YVServer::registerServerNotifier(raw, YVServerEvents::kStreamConnectedBit);
  player->launchNotifications(YVPlayerEvent::kPlayerAdded);
  if (!server || server != current) return player;
  player->executeShowupCmds();
  if (mine) {
    // The flag is set before the limit, because setBitrateLimit picks its setting and its fallback
    // by it.
    player->setUseLossless(server->useLossless());
    player->setBitrateLimit();
    platform::NotificationCenter::defaultCenter().addObserver(
        raw, kYarvoBoolSettingChanged, nullptr, [raw](const platform::Notification& n) { raw->yvSettingChanged(n); });
  }
  return player;
}

// Creates or refreshes a player from one entry of a server's player list. Null means that the
// entry has no text id or that YVPlayerWithID refused the player, as it does for the device's own
// player on a server that is not current.
std::shared_ptr<YVPlayer> YVPlayer::validateNewPlayer(const Value& entry, const std::shared_ptr<YVServer>& server) {
  if (!entry.is_object()) return nullptr;
  const Value* id = nonNullObjextForKey(entry, "playerid");
  if (!id || !id->is_string()) return nullptr;
  const auto player = YVPlayerWithID(id->get<std::string>(), server);
  if (!player) return nullptr;

  const bool isplayer = boolOf(nonNullObjextForKey(entry, "isplayer"));
  player->setIsplayer(isplayer);
  const Value* digital = nonNullObjextForKey(entry, "digitalVolumeControl");
  // When the entry doesn't say, a real player is taken to have digital volume control and anything
  // else is not.
  player->setDigitalVolumeControl(digital ? boolOf(digital) : isplayer);
  player->setCanpoweroff(boolOf(nonNullObjextForKey(entry, "canpoweroff")));
  // The server's context menu ability is the default; a playtrackalbum value in the entry
  // overrides it either way.
  bool playOthers = server && server->canContextMenu();
  if (const Value* playtrackalbum = numericalForKey(entry, "playtrackalbum")) playOthers = boolOf(playtrackalbum);
  player->setPlayothertracks(playOthers);
  player->setModel(stringForKey(entry, "model").value_or(""));
  player->setUuid(stringForKey(entry, "uuid").value_or(""));

  // The name falls back to the model and then to a fixed word. This reads the model stored just
  // above, so setModel has to come first.
  const Value* nameValue = nonNullObjextForKey(entry, "name");
  std::string name = nameValue && nameValue->is_string() ? nameValue->get<std::string>()
                     : !player->model().empty()          ? player->model()
                                                         : std::string("Player");
  if (player->isMyself()) {
    const std::string lower = platform::toLowerAscii(name);
    if (startsWith(lower, "squeezeplay") || startsWith(lower, "squeezepod") || startsWith(lower, "squeezecast")) {
      // The server shows the device's name instead of the generic one.
      name = platform::deviceName();
      player->requestCMD(YVPlayerCommands::name(name));
    }
  }
  player->setName(name);
  // Restarts the time after which cleanupPlayers would remove the player.
  player->touch();
  // The server's lossless choice may have changed since the player was created. The limit is sent
  // again just on a difference, not with each entry.
  if (server && isCurrentServer(server) && player->isMyself() && player->useLossless() != server->useLossless()) {
    player->setUseLossless(server->useLossless());
    player->setBitrateLimit();
  }
  return player;
}

std::shared_ptr<YVPlayer> YVPlayer::findPlayer(const std::string& playerID) {
  const std::string id = canonicalMACText(playerID).value_or(playerID);
  return ModelContext::instance().players().find(id);
}

// Names need not be unique: the first match in registry order wins, and the comparison is exact,
// including case.
std::shared_ptr<YVPlayer> YVPlayer::findPlayerWithName(const std::string& name) {
  for (const auto& player : ModelContext::instance().players().players()) {
    if (player->name() == name) return player;
  }
  return nullptr;
}

// This is the registry's own list, not a copy. A loop that adds or removes players must gather
// them first, as cleanupPlayers does.
const std::vector<std::shared_ptr<YVPlayer>>& YVPlayer::allPlayers() { return ModelContext::instance().players().players(); }

std::vector<std::shared_ptr<YVPlayer>> YVPlayer::playersForServer(const std::shared_ptr<YVServer>& server) {
  std::vector<std::shared_ptr<YVPlayer>> out;
  for (const auto& player : ModelContext::instance().players().players()) {
    if (player->server() == server) out.push_back(player);
  }
  return out;
}

int32_t YVPlayer::unconRows() { return static_cast<int32_t>(playersForServer(nullptr).size()); }

std::shared_ptr<YVPlayer> YVPlayer::unconPlayer4IndexPath(const YVIndexPath& path) {
  // The second element is the row among the players without a server; the first is not looked at.
  // With two such players, rows 0 and 1 are valid and row 2 gives null.
  if (path.size() < 2) return nullptr;
  const auto waiting = playersForServer(nullptr);
  if (path[1] < 0 || path[1] >= static_cast<int32_t>(waiting.size())) return nullptr;
  return waiting[static_cast<size_t>(path[1])];
}

std::shared_ptr<YVPlayer> YVPlayer::currentPlayer() { return ModelContext::instance().players().current(); }

void YVPlayer::setCurrentPlayer(const std::shared_ptr<YVPlayer>& player) {
  auto& slot = ModelContext::instance().players().current();
  // Setting the same player again does nothing, but setting null always goes on and is announced,
  // even when there was no current player.
  if (player && player == slot) return;
  // A copy is needed, as slot refers to the registry's own pointer and is overwritten next. The
  // slot changes before either player is told, so currentPlayer() already gives the new one to
  // whatever they call.
  const auto previous = slot;
  slot = player;
  if (previous) previous->resignCurrent();
  if (player) {
    // The id is stored just for a real player, so clearing the current player leaves the last
    // stored id in place.
    YVAppState::addAppState(Value(player->playerID()), Value("currentPlayer"));
    player->becomeCurrent();
  }
  launchClassNotifications(YVPlayerEvent::kCurrentPlayerChanged);
}

// Players without a server are left out, so their time keeps running and they can still expire.
void YVPlayer::touchAllPlayersOnServers() {
  for (const auto& player : ModelContext::instance().players().players()) {
    if (player->server()) player->touch();
  }
}

void YVPlayer::cleanupPlayers() {
  const double now = platform::Scheduler::main().now();
  std::vector<std::shared_ptr<YVPlayer>> stale;
  for (const auto& player : ModelContext::instance().players().players()) {
    // A player never touched has no time and is not removed here. One last seen at 1000 stays at
    // 1120, as exactly 120 seconds is not enough, and goes at the first call after that.
    if (player->m_lastSeen && now - *player->m_lastSeen > kForgetAfter) stale.push_back(player);
  }
  // Removal changes the registry's list, so it happens after the loop over that list has ended.
  for (const auto& player : stale) player->removeFromPlayers();
}

void YVPlayer::flushPlayersForServer(const std::shared_ptr<YVServer>& server) {
  // The players leave their groups but stay registered and bound to the server. The loop runs over
  // a copy made by playersForServer.
  for (const auto& player : playersForServer(server)) player->leaveSyncGroup();
}

// -------------------------------------------------------------------- events

void YVPlayer::registerPlayerNotifier(PlayerAnnounce* target, uint32_t mask) {
  ModelContext::instance().players().notifiers().registerNotifier(target, mask);
}

void YVPlayer::unregisterNotifiersForTarget(const void* target) {
  ModelContext::instance().players().notifiers().unregisterTarget(target);
}

void YVPlayer::launchClassNotifications(uint32_t event) {
  // Taken once before delivery, so each receiver gets the same player even if one of them changes
  // the current player meanwhile. The event must be a single bit: two bits combined would equal
  // none of the cases below.
  const auto player = currentPlayer();
  ModelContext::instance().players().notifiers().deliver(event, [&](PlayerAnnounce& target, uint32_t) {
    if (event == YVPlayerEvent::kCurrentPlayerChanged) target.announcePlayerChange(player);
    if (event == YVPlayerEvent::kPlayersReordered) target.announcePlayersReordered();
    if (event == YVPlayerEvent::kPlaylistChanged) target.announcePlaylistChanged(player);
  });
}

void YVPlayer::launchNotifications(uint32_t event) {
  // Keeps the player alive while receivers run, even if one of them drops the last other
  // reference. The player must already be owned by a shared pointer, so this cannot be called from
  // the constructor.
  const auto self = shared_from_this();
  ModelContext::instance().players().notifiers().deliver(event, [&](PlayerAnnounce& target, uint32_t) {
    if (event == YVPlayerEvent::kPlayerAdded) target.announcePlayerAdded(self);
    if (event == YVPlayerEvent::kPlayerRemoved) target.announcePlayerRemoved(self);
    if (event == YVPlayerEvent::kPlayerUpdated) target.announcePlayerUpdated(self);
    if (event == YVPlayerEvent::kPlaylistChanged) target.announcePlaylistChanged(self);
  });
}

// ---------------------------------------------------------- the device's own

std::shared_ptr<YVLocalAudioController> YVPlayer::localAudioController() { return localController(); }

std::shared_ptr<YVLocalAudioController> YVPlayer::initLocalAudioWithIPString(const std::string& serverAddress,
                                                                           bool isLossless) {
  (void)isLossless;  // the built-in player always announces its lossless formats
  auto& controller = localController();
  // The controller is fetched once and then reused. If the shell has none, nothing is stored and
  // the next call asks again. A freshly fetched one is disconnected first, in case it already
  // holds a connection.
  if (!controller) {
    controller = ModelContext::instance().shell().sharedNetPlayerController();
    if (!controller) return nullptr;
    controller->disconnect();
  }
  controller->initSingleton(serverAddress, true);
  return controller;
}

void YVPlayer::setBitrateLimit() {
  if (!m_myself) return;
  const char* key = m_useLossless ? "bitrateLimitWiFi" : "bitrateLimitCell";
  // Used when the stored setting is missing or not a whole number: 0 with lossless, 128 without. A
  // stored "192" is sent as 192 in either case.
  const int32_t fallback = m_useLossless ? 0 : 128;
  const int32_t limit = wholeNumberSetting(YVAppState::getAppStateForKey(Value(key))).value_or(fallback);
  platform::logLine(platform::formatText("Set Bitrate Limit: %d", limit));
  requestCMD(YVPlayerCommands::maxBitrate(limit));
}

void YVPlayer::yvSettingChanged(const platform::Notification& notification) {
  const auto setting = stringForKey(notification.userInfo, kYarvoSettingName);
  // A change to either setting sends the limit again. setBitrateLimit reads the one that applies,
  // so a change to the other just repeats the present value.
  if (setting == "bitrateLimitWiFi" || setting == "bitrateLimitCell") setBitrateLimit();
}

// ------------------------------------------------------- life and identity

void YVPlayer::takeServer(const std::shared_ptr<YVServer>& server, bool subscribe) {
  // The server is held weakly, so one that has been destroyed counts as none here.
  if (server == m_server.lock()) return;
  m_server = server;
  if (isCurrentServer(server)) {
    if (subscribe) subscribeUpdate();
    return;
  }
  // Moving to a server that is not current, or to none, resets the player flag and the sync group.
  // validateNewPlayer sets the flag again from the new server's entry.
  setIsplayer(false);
  leaveSyncGroup();
}

void YVPlayer::setServer(const std::shared_ptr<YVServer>& server) { takeServer(server, true); }

void YVPlayer::leaveSyncGroup() {
  // The group drops its member before the player forgets the group; in the other order the group
  // could no longer be reached from here.
  if (const auto group = syncedPlaylist()) group->removePlayer(this);
  setSyncedPlaylist(nullptr);
}

void YVPlayer::setSyncedPlaylist(const std::shared_ptr<YVSyncedPlaylist>& group) {
  const auto before = m_syncedPlaylist.lock();
  // Both can be null while the stored weak pointer still refers to a destroyed group. Storing it
  // again drops that leftover without reporting a change.
  if (before == group) {
    m_syncedPlaylist = group;
    return;
  }
  m_syncedPlaylist = group;
  // Observers get the group's address as a number, or null for none: enough to tell two groups
  // apart without keeping either alive.
  auto identity = [](const std::shared_ptr<YVSyncedPlaylist>& g) {
    return g ? Value(reinterpret_cast<uintptr_t>(g.get())) : Value();
  };
  didChange("syncedPlaylist", identity(before), identity(group));
}

void YVPlayer::removeFromPlayers() {
  // Kept alive until the current event has been handled.
  auto self = shared_from_this();
  ModelContext::instance().keepUntilLater(self);
  // The player leaves the registry first, so the list used below to choose a new current player
  // cannot contain it.
  ModelContext::instance().players().remove(this);
  leaveSyncGroup();
  if (currentPlayer() == self) {
    const auto& rest = ModelContext::instance().players().players();
    // The first remaining player takes over, or none if the list is empty. This comes before the
    // removal event, whose receivers thus find the new current player in place.
    setCurrentPlayer(rest.empty() ? nullptr : rest.front());
  }
  launchNotifications(YVPlayerEvent::kPlayerRemoved);
}

void YVPlayer::touch() { m_lastSeen = platform::Scheduler::main().now(); }

void YVPlayer::updateFromUdapPacket(const Value& packet) {
  static const Value empty = Value::object();
  const Value* found = dictionaryForKey(packet, "ucp");
  const Value& ucp = found ? *found : empty;
  setName(stringForKey(ucp, "name").value_or(""));

  const auto type = stringForKey(ucp, "type");
  std::optional<std::string> model;
  // These two types serve directly as model names; otherwise the device id is looked up in the
  // table.
  if (type == "fab4" || type == "baby") {
    model = *type;
  } else if (const auto deviceId = stringForKey(ucp, "device_id"); deviceId && !deviceId->empty()) {
    char* end = nullptr;
    // The id is hexadecimal: "0a" gives 10 and so "boom", while "0d" gives 13, one past the table.
    // The end check refuses text with anything after the digits, and without a match the present
    // model stays.
    const long index = std::strtol(deviceId->c_str(), &end, 16);
    const long known = static_cast<long>(std::size(kDeviceModels));
    if (end == deviceId->c_str() + deviceId->size() && index >= 0 && index < known && kDeviceModels[index]) {
      model = kDeviceModels[index];
    }
  }
  if (model) setModel(*model);
  // A discovery packet keeps just a player without a server from expiring; one on a server depends
  // on that server's reports.
  if (!server()) touch();
}

void YVPlayer::resignCurrent() {
  if (m_myself) ModelContext::instance().shell().removeYarvoMenuItems(kOwnPlayerMenuItems);
}

void YVPlayer::becomeCurrent() { ModelContext::instance().shell().initYarvoMenuItems(kOwnPlayerMenuItems, Value()); }

YVPlayerRef YVPlayer::ref() { return YVPlayerRef{weak_from_this(), m_playerID}; }

// -------------------------------------------------------------- live status

void YVPlayer::subscribeUpdate() {
  const auto server = this->server();
  // Live status is wanted from the current server alone; elsewhere an existing request is left
  // untouched.
  if (!isCurrentServer(server)) return;
  if (m_updateRequest) {
    // This can run again for the same player, on a reconnect for instance, so the old subscription
    // is ended first and status does not arrive twice.
    m_updateRequest->cancel();
    m_updateRequest.reset();
  }
  YVCometActions status;
  status.data = replyAction(this, &YVPlayer::processCometUpdate);
  // The persistent request is kept in a member, because it ends when its owner lets go of it. The
  // volume request below is not persistent and may be dropped right after call().
  m_updateRequest = YVPlayerTransport::request(server, ref(), true, std::move(status));
  if (!m_updateRequest) return;
  m_updateRequest->addCommand(YVPlayerRequest::kSubscribe, YVPlayerCommands::statusSubscription(),
                              "/slim/playerstatus");
  m_updateRequest->call();

  YVCometActions volume;
  volume.data = replyAction(this, &YVPlayer::processGetVolumeUpdate);
  // The acknowledgement starts a separate query, which fetches the volume information without
  // waiting for the subscription to report a change.
  volume.feedback = platform::makeAction<const Value&, const std::shared_ptr<YVPlayer>&>(
      this, [this](const Value&, const std::shared_ptr<YVPlayer>&) { doGetVolumeSub(); });
  if (const auto request = YVPlayerTransport::request(server, ref(), false, std::move(volume))) {
    request->addCommand(YVPlayerRequest::kSubscribe, YVPlayerCommands::externalVolumeInfo(),
                        "/slim/getexternalvolumeinfo");
    request->call();
  }
}

void YVPlayer::notifyServerStreamConnected(const platform::Notification& notification) {
  const auto current = YVServer::currentServer();
  // Compares addresses, so a stream connected on a server other than the current one is ignored.
  if (current && notification.object == current.get()) subscribeUpdate();
}

void YVPlayer::processCometUpdate(const Value& message) {
  if (!message.is_object()) return;
  if (const Value* data = dictionaryForKey(message, "data")) playerUpdate(*data);
  // The query's id once it is known; -1 when it failed before that. A
  // failed query takes its pending entry with it.
  auto sent = std::make_shared<int32_t>(0);
  // Captured by value in the error callback, so a later failure finds the entry under the key it
  // was noted with, even if the player has moved to another server by then.
  const std::string key = serverKey(server());
  const YVErrorAction dropOnError = platform::makeAction<const std::string&, YVJSONRPCRequest*>(
      this, [sent, key](const std::string&, YVJSONRPCRequest*) {
        if (*sent > 0) {
          YVPlayerStatusParser::dropPendingPreference(key, *sent);
        } else {
          *sent = -1;
        }
      });
  const int32_t id = requestCMD(YVPlayerCommands::playerPreferenceQuery("alarmsEnabled"),
                                replyAction(this, &YVPlayer::processPreferenceUpdate), dropOnError);
  // If requestCMD returns 7 and no error has come, 7 is noted and a later error drops that entry.
  // An error raised during the call has already set -1, so nothing is noted that no reply would
  // ever take.
  if (id > 0 && *sent == 0) {
    *sent = id;
    YVPlayerStatusParser::notePendingPreference(this, key, id, "alarmsEnabled");
  }
  // Asked second, because its handler reads the alarms flag that the reply to the first query
  // sets.
  requestCMD(YVPlayerCommands::enabledAlarmsQuery(), replyAction(this, &YVPlayer::processAlarmsUpdate), {});
}

void YVPlayer::playerUpdate(const Value& data) {
  if (const auto status = YVPlayerStatusParser::parseStatus(data)) applyStatus(*status);
}

// Copies a parsed status into the properties. Most fields change just when reported, but a few are
// reset when missing, so the order and the conditions below matter.
void YVPlayer::applyStatus(const YVPlayerStatus& status) {
  if (status.volume) {
    // A local step may have taken the stored volume past 100; the server's
    // 100 then leaves it there, so relative group volumes keep their ratio.
    const auto volume = static_cast<float>(*status.volume);
    // With 110 stored, a reported 100 keeps 110, while a reported 90 is taken as the new volume.
    const bool keepStored = *status.volume == 100 && m_volume > 100;
    if (!keepStored && volume != m_volume) {
      setVolume(volume);
      _setInternalVolume(volume, OwnVolumeSource::ServerStatus);
    }
    // Mute is read together with the volume; a status without a volume leaves it as it was.
    setMute(status.muted ? kOn : kOff);
  }
  if (status.power) setPower(*status.power ? kOn : kOff);
  if (status.mode) setMode(*status.mode);
  if (status.playerName.present) {
    // A name that is present but has no value falls back as in validateNewPlayer; a missing name
    // changes nothing.
    setName(status.playerName.value ? *status.playerName.value : !m_model.empty() ? m_model : std::string("Player"));
  }
  const int32_t tracks = status.playlistTracks.value_or(0);
  if (status.playlistTracks) setPlaylist_tracks(*status.playlistTracks);
  if (!status.track) {
    // Without a track in the status, the old one is cleared only if the playlist is empty or its
    // length is not given. With 12 tracks reported but no track data, the last known track stays.
    if (tracks == 0 && updateTrackData(Value())) setCurrentState(Value());
  } else if (updateTrackData(*status.track)) {
    setCurrentState(status.data);
  }
  if (status.timestamp) setTimestamp(*status.timestamp);
  if (status.shuffle) setShuffle(*status.shuffle);
  if (status.repeat) setRepeat(*status.repeat);
  if (status.playlistCurIndex.present) {
    // A missing index is reset just for an empty playlist. The test reads the stored track count,
    // which is why the count is updated further up.
    if (status.playlistCurIndex.value) setPlaylist_cur_index(*status.playlistCurIndex.value);
  } else if (m_playlist_tracks == 0 && m_playlist_cur_index != 0) {
    setPlaylist_cur_index(0);
  }
  // There are three cases: a value is stored, a field present without a value keeps the old
  // duration, and a missing field resets it to 0. Sleep follows the same rule.
  if (status.duration.present) {
    if (status.duration.value) setDuration(*status.duration.value);
  } else if (m_duration != 0) {
    setDuration(0);
  }
  if (status.time) setTime(*status.time);
  if (status.sleep.present) {
    if (status.sleep.value) setSleep(*status.sleep.value);
  } else if (m_sleep != 0) {
    setSleep(0);
  }
  // Comes last, so receivers of a reorder event see the other properties already updated.
  applySyncGroup(status);
}

void YVPlayer::applySyncGroup(const YVPlayerStatus& status) {
  // Without a named master the player is its own. A master that is unknown or not on the current
  // server becomes null.
  std::shared_ptr<YVPlayer> master = shared_from_this();
  if (status.syncMaster) master = findPlayer(*status.syncMaster);
  if (master && master->server() != YVServer::currentServer()) master = nullptr;
  const auto before = syncedPlaylist();
  // A group that already has this master is kept, so repeated statuses neither rebuild it nor
  // announce a reorder.
  if (before && master && before->master() == master) return;
  std::vector<std::shared_ptr<YVPlayer>> members;
  if (status.syncSlaves) {
    const std::string& ids = *status.syncSlaves;
    size_t start = 0;
    // Splits the ids at commas: "a,b" yields "a" from position 0, then "b" from position 2, where
    // no further comma ends the loop. Ids of unknown players are skipped.
    while (start <= ids.size()) {
      const size_t comma = ids.find(',', start);
      const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (auto player = findPlayer(id)) members.push_back(std::move(player));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  setSyncedPlaylist(YVSyncedPlaylist::syncedPlaylistWithMaster(master, members));
  if (syncedPlaylist() != before) launchClassNotifications(YVPlayerEvent::kPlayersReordered);
}

bool YVPlayer::updateTrackData(const Value& track) {
  // The whole track is compared, so a repeated status returns here without asking for the rating
  // again. True tells applyStatus to store the new state as well.
  if (track == m_currentTrack) return false;
  const Value* buttons = track.is_object() ? dictionaryForKey(track, "buttons") : nullptr;
  if (buttons) {
    const Value* repeat = nonNullObjextForKey(*buttons, "repeat");
    setUseCustomRepeat(repeat ? *repeat : Value());
    const Value* shuffle = nonNullObjextForKey(*buttons, "shuffle");
    setUseCustomShuffle(shuffle ? *shuffle : Value());
  } else {
    // A track without buttons clears both, or those of the previous track would remain.
    setUseCustomRepeat(Value());
    setUseCustomShuffle(Value());
  }
  updateTrackStat(track);
  setCurrentTrack(track);
  return true;
}

void YVPlayer::updateTrackStat(const Value& track) {
  const Value* id = track.is_object() ? nonNullObjextForKey(track, "id") : nullptr;
  // A track that doesn't say whether it is remote counts as local. A rating is requested just for
  // a local track with an id.
  const Value remote(stringForKey(track, "remote").value_or("0"));
  if (id && !boolOf(&remote)) {
    requestCMD(YVPlayerCommands::getRating(*id), replyAction(this, &YVPlayer::refreshTrackStat), {});
  } else {
    setUseTrackStat(false);
  }
}

void YVPlayer::refreshTrackStat(const Value& reply) {
  // A reply without a rating turns the rating display off and leaves the stored rating as it is.
  if (const auto rating = YVPlayerStatusParser::trackStatRating(reply)) {
    setUseTrackStat(true);
    setRating(*rating);
  } else {
    setUseTrackStat(false);
  }
}

void YVPlayer::processGetVolumeUpdate(const Value& message) {
  // Once precise volume is among the features, later replies no longer change them.
  if (m_volFeatures & kPreciseVolume) return;
  if (const auto features = YVPlayerStatusParser::externalVolumeFeatures(m_volFeatures, message)) {
    setVolFeatures(*features);
  }
}

void YVPlayer::doGetVolumeSub() {
  // The flag is shared by all players: several acknowledgements within the delay lead to a single
  // query, sent for whichever player is current when the delay ends.
  if (volumeQueryPending()) return;
  volumeQueryPending() = true;
  // Bound to the context, so that its teardown drops the query.
  auto& context = ModelContext::instance();
  platform::Scheduler::main().performAfter(&context, "doGetVolumeSub", kVolumeQueryDelay,
                                           [] { doGetVolumeSubForCurrentPlayer(); });
}

void YVPlayer::doGetVolumeSubForCurrentPlayer() {
  // Cleared before the check for a player; otherwise a run without a current player would block
  // all later queries.
  volumeQueryPending() = false;
  const auto player = currentPlayer();
  if (!player) return;
  YVCometActions actions;
  actions.data = replyAction(player.get(), &YVPlayer::processGetVolumeUpdate);
  YVPlayerTransport::requestCometCMD(YVServer::currentServer(), YVPlayerCommands::externalVolumeInfo(),
                                     player->ref(), std::move(actions));
}

void YVPlayer::processPreferenceUpdate(const Value& reply) {
  // Takes the entry noted for this query, which tells what preference the reply answers. Replies
  // without such an entry are ignored.
  const auto preference = YVPlayerStatusParser::takePendingPreference(serverKey(server()), reply);
  if (preference != "alarmsEnabled") return;
  const Value* value = nonNullObjextForKey(*dictionaryForKey(reply, "data"), "_p2");
  while (value && value->is_array()) value = value->empty() ? nullptr : &(*value)[0];
  // The loop above unwraps nested lists, so [[1]] is read as 1. An empty list or a value that is
  // no number counts as disabled.
  const bool enabled = value && YVPlayerStatusParser::integerOf(value).value_or(0) != 0;
  setAlarms_enabled(enabled);
  // Switching alarms off ends the alarm state at once, without waiting for the reply to the alarms
  // query.
  if (!enabled) setAlarm_state(false);
}

void YVPlayer::processAlarmsUpdate(const Value& reply) {
  const Value* data = reply.is_object() ? dictionaryForKey(reply, "data") : nullptr;
  // A reply without data leaves the alarm state alone. With data, the state is on only if alarms
  // are enabled and one is due at the local weekday and time; a missing list turns it off.
  if (!data) return;
  const Value* alarms = arrayForKey(*data, "alarms_loop");
  if (alarms && m_alarms_enabled) {
    int32_t weekday = 0;
    int32_t now = 0;
    YVPlayerAlarms::localNow(weekday, now);
    if (YVPlayerAlarms::anyDue(*alarms, weekday, now)) {
      setAlarm_state(true);
      return;
    }
  }
  setAlarm_state(false);
}

// --------------------------------------------------------------------- moves

void YVPlayer::dropTo(const std::shared_ptr<YVServer>& target) { YVPlayerMoves::dropTo(*this, target); }

void YVPlayer::grab(const std::shared_ptr<YVSyncedPlaylist>& group) { YVPlayerMoves::grab(*this, group); }

void YVPlayer::udapConnectTo(const std::shared_ptr<YVServer>& target) { YVPlayerMoves::udapConnectTo(*this, target); }

void YVPlayer::udapGrab(const std::shared_ptr<YVSyncedPlaylist>& group) {
  // The player is first sent to the current server and can join the group only once it has
  // appeared there, so the join is queued under its id. Without a group it just connects.
  udapConnectTo(YVServer::currentServer());
  if (group) YVPlayerMoves::addShowupCmd(YVPlayerMoves::kAddSyncedPlayer, m_playerID, group, Value());
}

// YVPlayerWithID calls this when a player is created on the current server or moves to it, which
// is when commands such as the one queued by udapGrab can run.
void YVPlayer::executeShowupCmds() { YVPlayerMoves::executeShowupCmds(*this); }

void YVPlayer::syncToPlayerID(const std::string& masterID) { YVPlayerMoves::syncToPlayerID(*this, masterID); }

void YVPlayer::syncPlayer(const std::shared_ptr<YVPlayer>& player, const std::string& masterID) {
  if (player) player->syncToPlayerID(masterID);
}

}  // namespace yarvo
