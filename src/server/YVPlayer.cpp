#include "server/YVPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/foundation/DeviceIdentity.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/MacAddressText.h"
#include "server/PlayerAnnounce.h"
#include "server/SettingChange.h"
#include "server/YVAppState.h"
#include "server/YVLocalAudioController.h"
#include "server/YVPlayerAlarms.h"
#include "server/YVPlayerCommands.h"
#include "server/YVPlayerHooks.h"
#include "server/YVPlayerMoves.h"
#include "server/YVPlayerRegistry.h"
#include "server/YVPlayerStatusParser.h"
#include "server/YVPlayerTransport.h"
#include "server/YVSerializedRun.h"
#include "server/YVServer.h"
#include "server/YVServerDiscoverer.h"
#include "server/YVServerEvents.h"
#include "server/YVSyncedPlaylist.h"

namespace yarvo {

namespace {

constexpr double kForgetAfter = 120;       // seconds without a report before a player is removed
constexpr double kVolumeQueryDelay = 0.25;  // after the external-volume subscription is acknowledged
constexpr uint32_t kOwnPlayerMenuItems = 0x10000;

// Models by UDAP device id; null entries name no model.
const char* const kDeviceModels[] = {nullptr,        nullptr,        "squeezebox", "softsqueeze", "squeezebox2",
                                     "transporter",  "softsqueeze3", "receiver",   "squeezeslave", "controller",
                                     "boom",         "softboom",     "squeezeplay"};

bool& volumeQueryPending() {
  static bool pending = false;
  return pending;
}

std::shared_ptr<YVLocalAudioController>& localController() {
  static auto* controller = new std::shared_ptr<YVLocalAudioController>();
  return *controller;
}

bool isCurrentServer(const std::shared_ptr<YVServer>& server) {
  return server && server == YVServer::currentServer();
}

std::string serverKey(const std::shared_ptr<YVServer>& server) { return server ? server->urlIdentity() : std::string(); }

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
    if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return YVPlayerStatusParser::integerOf(&value);
    }
  }
  return std::nullopt;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

YVPlayer::YVPlayer(std::string playerID, bool myself) : m_playerID(std::move(playerID)), m_myself(myself) {}

YVPlayer::~YVPlayer() {
  platform::NotificationCenter::defaultCenter().removeObserver(this);
  YVServer::unregisterNotifiersForTarget(this);
  m_openCmds.clear();
  YVSerializedRun::dropRunsOf(this);
  if (m_updateRequest) m_updateRequest->cancel();
  YVPlayerTransport::cancelAllFor(m_server.lock(), this);
  YVSyncedPlaylist::playerGone(this);
  platform::Scheduler::main().cancelAll(this);
}

// ------------------------------------------------------------------ registry

std::shared_ptr<YVPlayer> YVPlayer::YVPlayerWithID(const std::string& givenID, const std::shared_ptr<YVServer>& server) {
  const std::string playerID = canonicalMACText(givenID).value_or(givenID);
  if (playerID.empty()) return nullptr;
  const auto current = YVServer::currentServer();
  const bool mine = playerID == YVAppState::MAC();

  if (auto found = YVPlayerRegistry::find(playerID)) {
    const auto own = found->server();
    // A player of the current server is never taken over by another
    // server's report.
    if (!server || own == server || (current && own == current)) return found;
    if (own && server != current && YVServerDiscoverer::isOnSubnet(own->urlIdentity()) &&
        !YVServerDiscoverer::isOnSubnet(server->urlIdentity())) {
      return found;
    }
    found->setServer(server);
    if (server == current) found->executeShowupCmds();
    launchClassNotifications(YVPlayerEvent::kPlayersReordered);
    return found;
  }

  // The device's own player exists only while the current server reports it.
  if (mine && server != current) return nullptr;
  auto player = std::shared_ptr<YVPlayer>(new YVPlayer(playerID, mine));
  player->takeServer(server, false);
  YVPlayerRegistry::add(player);
  player->subscribeUpdate();
  YVPlayer* raw = player.get();
  YVServer::registerServerNotifier(raw, YVServerEvents::kStreamConnectedBit);
  player->launchNotifications(YVPlayerEvent::kPlayerAdded);
  if (!server || server != current) return player;
  player->executeShowupCmds();
  if (mine) {
    player->setUseLossless(server->useLossless());
    player->setBitrateLimit();
    platform::NotificationCenter::defaultCenter().addObserver(
        raw, kYarvoBoolSettingChanged, nullptr, [raw](const platform::Notification& n) { raw->yvSettingChanged(n); });
  }
  return player;
}

std::shared_ptr<YVPlayer> YVPlayer::validateNewPlayer(const Value& entry, const std::shared_ptr<YVServer>& server) {
  if (!entry.is_object()) return nullptr;
  const Value* id = nonNullObjextForKey(entry, "playerid");
  if (!id || !id->is_string()) return nullptr;
  const auto player = YVPlayerWithID(id->get<std::string>(), server);
  if (!player) return nullptr;

  const bool isplayer = boolOf(nonNullObjextForKey(entry, "isplayer"));
  player->setIsplayer(isplayer);
  const Value* digital = nonNullObjextForKey(entry, "digitalVolumeControl");
  player->setDigitalVolumeControl(digital ? boolOf(digital) : isplayer);
  player->setCanpoweroff(boolOf(nonNullObjextForKey(entry, "canpoweroff")));
  bool playOthers = server && server->canContextMenu();
  if (const Value* playtrackalbum = numericalForKey(entry, "playtrackalbum")) playOthers = boolOf(playtrackalbum);
  player->setPlayothertracks(playOthers);
  player->setModel(stringForKey(entry, "model").value_or(""));
  player->setUuid(stringForKey(entry, "uuid").value_or(""));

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
  player->touch();
  if (server && isCurrentServer(server) && player->isMyself() && player->useLossless() != server->useLossless()) {
    player->setUseLossless(server->useLossless());
    player->setBitrateLimit();
  }
  return player;
}

std::shared_ptr<YVPlayer> YVPlayer::findPlayer(const std::string& playerID) {
  const std::string id = canonicalMACText(playerID).value_or(playerID);
  return YVPlayerRegistry::find(id);
}

std::shared_ptr<YVPlayer> YVPlayer::findPlayerWithName(const std::string& name) {
  for (const auto& player : YVPlayerRegistry::players()) {
    if (player->name() == name) return player;
  }
  return nullptr;
}

const std::vector<std::shared_ptr<YVPlayer>>& YVPlayer::allPlayers() { return YVPlayerRegistry::players(); }

std::vector<std::shared_ptr<YVPlayer>> YVPlayer::playersForServer(const std::shared_ptr<YVServer>& server) {
  std::vector<std::shared_ptr<YVPlayer>> out;
  for (const auto& player : YVPlayerRegistry::players()) {
    if (player->server() == server) out.push_back(player);
  }
  return out;
}

int32_t YVPlayer::unconRows() { return static_cast<int32_t>(playersForServer(nullptr).size()); }

std::shared_ptr<YVPlayer> YVPlayer::unconPlayer4IndexPath(const YVIndexPath& path) {
  if (path.size() < 2) return nullptr;
  const auto waiting = playersForServer(nullptr);
  if (path[1] < 0 || path[1] >= static_cast<int32_t>(waiting.size())) return nullptr;
  return waiting[static_cast<size_t>(path[1])];
}

std::shared_ptr<YVPlayer> YVPlayer::currentPlayer() { return YVPlayerRegistry::current(); }

void YVPlayer::setCurrentPlayer(const std::shared_ptr<YVPlayer>& player) {
  auto& slot = YVPlayerRegistry::current();
  if (player && player == slot) return;
  const auto previous = slot;
  slot = player;
  if (previous) previous->resignCurrent();
  if (player) {
    YVAppState::addAppState(Value(player->playerID()), Value("currentPlayer"));
    player->becomeCurrent();
  }
  launchClassNotifications(YVPlayerEvent::kCurrentPlayerChanged);
}

void YVPlayer::touchAllPlayersOnServers() {
  for (const auto& player : YVPlayerRegistry::players()) {
    if (player->server()) player->touch();
  }
}

void YVPlayer::cleanupPlayers() {
  const double now = platform::Scheduler::main().now();
  std::vector<std::shared_ptr<YVPlayer>> stale;
  for (const auto& player : YVPlayerRegistry::players()) {
    if (player->m_lastSeen && now - *player->m_lastSeen > kForgetAfter) stale.push_back(player);
  }
  for (const auto& player : stale) player->removeFromPlayers();
}

void YVPlayer::flushPlayersForServer(const std::shared_ptr<YVServer>& server) {
  for (const auto& player : playersForServer(server)) player->leaveSyncGroup();
}

// -------------------------------------------------------------------- events

void YVPlayer::registerPlayerNotifier(PlayerAnnounce* target, uint32_t mask) {
  YVPlayerRegistry::notifiers().registerTarget(target, mask);
}

void YVPlayer::unregisterNotifiersForTarget(const void* target) {
  YVPlayerRegistry::notifiers().unregisterTarget(target);
}

void YVPlayer::launchClassNotifications(uint32_t event) {
  const auto player = currentPlayer();
  YVPlayerRegistry::notifiers().deliver(event, [&](PlayerAnnounce& target) {
    if (event == YVPlayerEvent::kCurrentPlayerChanged) target.announcePlayerChange(player);
    if (event == YVPlayerEvent::kPlayersReordered) target.announcePlayersReordered();
    if (event == YVPlayerEvent::kPlaylistChanged) target.announcePlaylistChanged(player);
  });
}

void YVPlayer::launchNotifications(uint32_t event) {
  const auto self = shared_from_this();
  YVPlayerRegistry::notifiers().deliver(event, [&](PlayerAnnounce& target) {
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
  if (!controller) {
    const auto& make = YVPlayerHooks::installed().sharedNetPlayerController;
    controller = make ? make() : nullptr;
    if (!controller) return nullptr;
    controller->disconnect();
  }
  controller->initSingleton(serverAddress, true);
  return controller;
}

void YVPlayer::setBitrateLimit() {
  if (!m_myself) return;
  const char* key = m_useLossless ? "bitrateLimitWiFi" : "bitrateLimitCell";
  const int32_t fallback = m_useLossless ? 0 : 128;
  const int32_t limit = wholeNumberSetting(YVAppState::getAppStateForKey(Value(key))).value_or(fallback);
  platform::logLine(platform::formatText("Set Bitrate Limit: %d", limit));
  requestCMD(YVPlayerCommands::maxBitrate(limit));
}

void YVPlayer::yvSettingChanged(const platform::Notification& notification) {
  const auto setting = stringForKey(notification.userInfo, kYarvoSettingName);
  if (setting == "bitrateLimitWiFi" || setting == "bitrateLimitCell") setBitrateLimit();
}

// ------------------------------------------------------- life and identity

void YVPlayer::takeServer(const std::shared_ptr<YVServer>& server, bool subscribe) {
  if (server == m_server.lock()) return;
  m_server = server;
  if (isCurrentServer(server)) {
    if (subscribe) subscribeUpdate();
    return;
  }
  setIsplayer(false);
  leaveSyncGroup();
}

void YVPlayer::setServer(const std::shared_ptr<YVServer>& server) { takeServer(server, true); }

void YVPlayer::leaveSyncGroup() {
  if (const auto group = syncedPlaylist()) group->removePlayer(this);
  setSyncedPlaylist(nullptr);
}

void YVPlayer::setSyncedPlaylist(const std::shared_ptr<YVSyncedPlaylist>& group) {
  const auto before = m_syncedPlaylist.lock();
  if (before == group) {
    m_syncedPlaylist = group;
    return;
  }
  m_syncedPlaylist = group;
  auto identity = [](const std::shared_ptr<YVSyncedPlaylist>& g) {
    return g ? Value(reinterpret_cast<uintptr_t>(g.get())) : Value();
  };
  didChange("syncedPlaylist", identity(before), identity(group));
}

void YVPlayer::removeFromPlayers() {
  // Kept alive until the current event has been handled.
  auto self = shared_from_this();
  platform::Scheduler::main().after(0, [self] {});
  YVPlayerRegistry::remove(this);
  leaveSyncGroup();
  if (currentPlayer() == self) {
    const auto& rest = YVPlayerRegistry::players();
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
  if (type == "fab4" || type == "baby") {
    model = *type;
  } else if (const auto deviceId = stringForKey(ucp, "device_id"); deviceId && !deviceId->empty()) {
    char* end = nullptr;
    const long index = std::strtol(deviceId->c_str(), &end, 16);
    const long known = static_cast<long>(std::size(kDeviceModels));
    if (end == deviceId->c_str() + deviceId->size() && index >= 0 && index < known && kDeviceModels[index]) {
      model = kDeviceModels[index];
    }
  }
  if (model) setModel(*model);
  if (!server()) touch();
}

void YVPlayer::resignCurrent() {
  const auto& remove = YVPlayerHooks::installed().removeYarvoMenuItems;
  if (m_myself && remove) remove(kOwnPlayerMenuItems);
}

void YVPlayer::becomeCurrent() {
  const auto& add = YVPlayerHooks::installed().initYarvoMenuItems;
  if (add) add(kOwnPlayerMenuItems);
}

YVPlayerRef YVPlayer::ref() { return YVPlayerRef{weak_from_this(), m_playerID}; }

// -------------------------------------------------------------- live status

void YVPlayer::subscribeUpdate() {
  const auto server = this->server();
  if (!isCurrentServer(server)) return;
  if (m_updateRequest) {
    m_updateRequest->cancel();
    m_updateRequest.reset();
  }
  YVCometActions status;
  status.data = replyAction(this, &YVPlayer::processCometUpdate);
  m_updateRequest = YVPlayerTransport::request(server, ref(), true, std::move(status));
  if (!m_updateRequest) return;
  m_updateRequest->addCommand(YVPlayerRequest::kSubscribe, YVPlayerCommands::statusSubscription(),
                              "/slim/playerstatus");
  m_updateRequest->call();

  YVCometActions volume;
  volume.data = replyAction(this, &YVPlayer::processGetVolumeUpdate);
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
  if (current && notification.object == current.get()) subscribeUpdate();
}

void YVPlayer::processCometUpdate(const Value& message) {
  if (!message.is_object()) return;
  if (const Value* data = dictionaryForKey(message, "data")) playerUpdate(*data);
  const int32_t id = requestCMD(YVPlayerCommands::playerPreferenceQuery("alarmsEnabled"),
                                replyAction(this, &YVPlayer::processPreferenceUpdate), {});
  if (id > 0) YVPlayerStatusParser::notePendingPreference(serverKey(server()), id, "alarmsEnabled");
  requestCMD(YVPlayerCommands::enabledAlarmsQuery(), replyAction(this, &YVPlayer::processAlarmsUpdate), {});
}

void YVPlayer::playerUpdate(const Value& data) { YVPlayerStatusParser::playerUpdate(*this, data); }

bool YVPlayer::updateTrackData(const Value& track) { return YVPlayerStatusParser::updateTrackData(*this, track); }

void YVPlayer::updateTrackStat(const Value& track) {
  const Value* id = track.is_object() ? nonNullObjextForKey(track, "id") : nullptr;
  const Value remote(stringForKey(track, "remote").value_or("0"));
  if (id && !boolOf(&remote)) {
    requestCMD(YVPlayerCommands::getRating(*id), replyAction(this, &YVPlayer::refreshTrackStat), {});
  } else {
    setUseTrackStat(false);
  }
}

void YVPlayer::refreshTrackStat(const Value& reply) { YVPlayerStatusParser::refreshTrackStat(*this, reply); }

void YVPlayer::processGetVolumeUpdate(const Value& message) {
  if (m_volFeatures & kPreciseVolume) return;
  if (const auto features = YVPlayerStatusParser::externalVolumeFeatures(m_volFeatures, message)) {
    setVolFeatures(*features);
  }
}

void YVPlayer::doGetVolumeSub() {
  if (volumeQueryPending()) return;
  volumeQueryPending() = true;
  platform::Scheduler::main().after(kVolumeQueryDelay, [] { doGetVolumeSubForCurrentPlayer(); });
}

void YVPlayer::doGetVolumeSubForCurrentPlayer() {
  volumeQueryPending() = false;
  const auto player = currentPlayer();
  if (!player) return;
  YVCometActions actions;
  actions.data = replyAction(player.get(), &YVPlayer::processGetVolumeUpdate);
  YVPlayerTransport::requestCometCMD(YVServer::currentServer(), YVPlayerCommands::externalVolumeInfo(),
                                     player->ref(), std::move(actions));
}

void YVPlayer::processPreferenceUpdate(const Value& reply) {
  const auto preference = YVPlayerStatusParser::takePendingPreference(serverKey(server()), reply);
  if (preference != "alarmsEnabled") return;
  const Value* value = nonNullObjextForKey(*dictionaryForKey(reply, "data"), "_p2");
  while (value && value->is_array()) value = value->empty() ? nullptr : &(*value)[0];
  const bool enabled = value && YVPlayerStatusParser::integerOf(value).value_or(0) != 0;
  setAlarms_enabled(enabled);
  if (!enabled) setAlarm_state(false);
}

void YVPlayer::processAlarmsUpdate(const Value& reply) {
  const Value* data = reply.is_object() ? dictionaryForKey(reply, "data") : nullptr;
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

// ------------------------------------------------------------------ commands

int32_t YVPlayer::requestCMD(const Value& fragment, YVResultAction action, YVResultAction feedback,
                             YVErrorAction error) {
  return YVPlayerTransport::requestCometCMD(server(), fragment, ref(),
                                            YVCometActions{std::move(action), std::move(feedback), std::move(error)});
}

int32_t YVPlayer::requestCMD(const Value& fragment, YVResultAction action, YVErrorAction error) {
  return requestCMD(fragment, std::move(action), {}, std::move(error));
}

int32_t YVPlayer::requestCMD(const Value& fragment) { return requestCMD(fragment, {}, {}, {}); }

void YVPlayer::doPlayPause(bool play) { requestCMD(play ? YVPlayerCommands::play() : YVPlayerCommands::pause()); }

void YVPlayer::doPower(bool on) { requestCMD(YVPlayerCommands::power(on)); }

void YVPlayer::doMute(bool on) {
  const auto server = this->server();
  if (on == (m_mute == kOn) && server && server->canMute()) return;
  requestCMD(YVPlayerCommands::muting(on));
}

void YVPlayer::doVolume(float volume) {
  if (std::round(volume) == std::round(m_volume)) {
    setVolume(volume);
    return;
  }
  requestCMD(YVPlayerCommands::volume(volume));
  setVolume(volume);
  _setInternalVolume(volume);
}

void YVPlayer::doVolumeWithNumber(const Value& volume) {
  if (const auto number = YVPlayerStatusParser::numberOf(&volume)) doVolume(static_cast<float>(*number));
}

void YVPlayer::doVolumeUp(float step) {
  requestCMD(YVPlayerCommands::volumeStep(true, std::max(1, static_cast<int32_t>(step))));
  if (volumeFeatureLevel() != kPreciseVolume) return;
  setVolume(m_volume + step, true);
  _setInternalVolume(m_volume);
}

void YVPlayer::doVolumeDown(float step) {
  requestCMD(YVPlayerCommands::volumeStep(false, std::max(1, static_cast<int32_t>(step))));
  setVolume(m_volume - step, true);
  _setInternalVolume(m_volume);
}

void YVPlayer::doSkip(bool forward) { _processCommandFragment(YVPlayerCommands::skip(forward)); }

void YVPlayer::gotoTrack(int32_t index) { _processCommandFragment(YVPlayerCommands::gotoTrack(index)); }

int32_t YVPlayer::moveTrack(int32_t from, int32_t to, YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::moveTrack(from, to), std::move(action), std::move(error));
}

int32_t YVPlayer::deleteTrack(int32_t index, YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::deleteTrack(index), std::move(action), std::move(error));
}

void YVPlayer::deleteTracks(const std::set<int32_t>& indexes, YVResultAction action, YVErrorAction error) {
  if (indexes.empty()) return;
  // Highest first, so earlier deletions do not shift the later indexes.
  std::vector<Value> fragments;
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) fragments.push_back(YVPlayerCommands::deleteTrack(*it));
  requestMultipleCMDs(fragments, std::move(action), {}, std::move(error));
}

int32_t YVPlayer::clearPlaylistWithTarget(YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::clearPlaylist(), std::move(action), std::move(error));
}

int32_t YVPlayer::singleUpdateWithTarget(YVResultAction action, YVErrorAction error) {
  return requestCMD(YVPlayerCommands::singleStatus(), std::move(action), std::move(error));
}

void YVPlayer::playlistControl(const std::string& command, const std::string& element) {
  if (element.empty()) return;
  requestCMD(YVPlayerCommands::playlistControl(command, element));
}

void YVPlayer::playlistControlWithCriterion(const std::string& command, const Value& criterion) {
  if (!criterion.is_object()) return;
  _processCommandFragment(YVPlayerCommands::playlistControlWithCriterion(command, criterion));
}

void YVPlayer::playlistLoadWithCriterion(const Value& criterion, int32_t index) {
  if (!criterion.is_object()) return;
  _CommandInternal* open = m_openCmds.innermost();
  std::vector<Value> ownList;
  std::vector<Value>& list = open ? open->cmds : ownList;
  const auto server = this->server();
  std::optional<Value> fromIndex;
  if (server && server->canPlaytrackalbum()) {
    fromIndex = YVPlayerCommands::playFromIndex(server->playtrackalbumFormatString(), criterion, index);
  }
  if (fromIndex) {
    list.push_back(std::move(*fromIndex));
  } else {
    list.push_back(YVPlayerCommands::clearPlaylist());
    list.push_back(YVPlayerCommands::playlistControlWithCriterion("add", criterion));
    list.push_back(YVPlayerCommands::gotoTrack(index));
  }
  if (!open) requestMultipleCMDs(ownList, {}, {}, {});
}

void YVPlayer::playlistPlay(const std::string& item) { _processCommandFragment(YVPlayerCommands::playlistPlay(item)); }

void YVPlayer::searchAction(int32_t kind, const std::string& playWord, const std::string& text) {
  if (auto fragment = YVPlayerCommands::search(kind, playWord, text)) _processCommandFragment(*fragment);
}

void YVPlayer::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                          const std::optional<std::string>& itemId) {
  if (itemId) _processCommandFragment(YVPlayerCommands::xmlControl(treeCommand, playCommand, *itemId));
}

void YVPlayer::xmlControl(const std::string& treeCommand, const std::string& playCommand,
                          const std::optional<std::string>& itemId, const std::string& search) {
  if (itemId) _processCommandFragment(YVPlayerCommands::xmlControl(treeCommand, playCommand, *itemId, search));
}

void YVPlayer::executeMenuCommand(const Value& command) {
  if (command.is_array() || command.is_object()) _processCommandFragment(command);
}

void YVPlayer::setShuffleMode(int32_t mode, const Value& customCommand, bool conditionally) {
  Value fragment;
  if (mode == -1) {
    if (customCommand.is_object()) setUseCustomShuffle(customCommand);
    const Value* command = nonNullObjextForKey(m_useCustomShuffle, "command");
    if (!command) return;
    fragment = *command;
  } else {
    if (conditionally && mode == m_shuffle) return;
    fragment = YVPlayerCommands::shuffle(mode);
  }
  _processCommandFragment(fragment);
}

int32_t YVPlayer::getTrackStatRating(const Value& trackId, YVResultAction action) {
  return requestCMD(YVPlayerCommands::getRating(trackId), std::move(action), {});
}

void YVPlayer::setTrackStatRating(int32_t rating, const Value& trackId) {
  requestCMD(YVPlayerCommands::setRating(trackId, rating));
  setRating(static_cast<float>(rating));
}

void YVPlayer::playlistMultipleCMDs(const std::vector<Value>& fragments) {
  requestMultipleCMDs(fragments, {}, {}, {});
}

int32_t YVPlayer::volumeFeatureLevel() const {
  if (m_volFeatures != 0) return (m_volFeatures & 9) == kRelativeVolume ? kRelativeVolume : kPreciseVolume;
  return m_digitalVolumeControl ? kPreciseVolume : kNoVolume;
}

void YVPlayer::_setInternalVolume(float volume) {
  if (!m_myself) return;
  const auto& hooks = YVPlayerHooks::installed();
  if (hooks.beginBlockVolumeUpdates) hooks.beginBlockVolumeUpdates();
  if (hooks.setSystemMusicVolume) hooks.setSystemMusicVolume(std::clamp(std::round(volume), 0.0f, 100.0f) / 100.0);
}

void YVPlayer::addInhibit(bool removesTrack) {
  if (m_inhibit == 0) m_inhibit_tracks = m_playlist_tracks;
  ++m_inhibit;
  if (removesTrack) --m_inhibit_tracks;
}

void YVPlayer::resetInhibit(bool all) { m_inhibit = all ? 0 : std::max(0, m_inhibit - 1); }

bool YVPlayer::checkInhibit() const { return m_inhibit > 0 && m_playlist_tracks == m_inhibit_tracks; }

// --------------------------------------------------------- command sequences

void YVPlayer::beginCommandSequence() { m_openCmds.open(_CommandInternal{}); }

void YVPlayer::beginCommandSequenceWithTarget(YVResultAction action, YVErrorAction error, bool serialized) {
  m_openCmds.open(_CommandInternal{std::move(action), std::move(error), serialized, {}});
}

std::optional<std::vector<int32_t>> YVPlayer::commitCommandSequence() {
  if (!m_openCmds.innermost()) return std::nullopt;
  _CommandInternal sequence = m_openCmds.close();
  if (sequence.cmds.empty()) return std::vector<int32_t>();
  if (sequence.serialized) {
    return std::vector<int32_t>{
        requestMultipleCMDsSerialized(sequence.cmds, std::move(sequence.action), std::move(sequence.errorAction))};
  }
  return requestMultipleCMDs(sequence.cmds, std::move(sequence.action), {}, std::move(sequence.errorAction));
}

void YVPlayer::_processCommandFragment(const Value& fragment) {
  if (_CommandInternal* open = m_openCmds.innermost()) {
    open->cmds.push_back(fragment);
  } else {
    requestCMD(fragment, {}, {});
  }
}

std::optional<std::vector<int32_t>> YVPlayer::requestMultipleCMDs(const std::vector<Value>& fragments,
                                                                  YVResultAction action, YVResultAction feedback,
                                                                  YVErrorAction error) {
  auto request = YVPlayerTransport::request(
      server(), ref(), false, YVCometActions{std::move(action), std::move(feedback), std::move(error)});
  if (!request) return std::nullopt;
  std::vector<int32_t> ids;
  for (const Value& fragment : fragments) {
    const int32_t id = request->addRequestWithJSONFragment(fragment);
    if (id >= 0) ids.push_back(id);
  }
  // One call, so that every message travels in one post.
  if (!ids.empty()) request->call();
  return ids;
}

int32_t YVPlayer::requestMultipleCMDsSerialized(const std::vector<Value>& fragments, YVResultAction action,
                                                YVErrorAction error) {
  return YVSerializedRun::start(*this, fragments, std::move(action), std::move(error));
}

// --------------------------------------------------------------------- moves

void YVPlayer::dropTo(const std::shared_ptr<YVServer>& target) { YVPlayerMoves::dropTo(*this, target); }

void YVPlayer::grab(const std::shared_ptr<YVSyncedPlaylist>& group) { YVPlayerMoves::grab(*this, group); }

void YVPlayer::udapConnectTo(const std::shared_ptr<YVServer>& target) { YVPlayerMoves::udapConnectTo(*this, target); }

void YVPlayer::udapGrab(const std::shared_ptr<YVSyncedPlaylist>& group) {
  udapConnectTo(YVServer::currentServer());
  if (group) YVPlayerMoves::addShowupCmd(YVPlayerMoves::kAddSyncedPlayer, m_playerID, group, Value());
}

void YVPlayer::executeShowupCmds() { YVPlayerMoves::executeShowupCmds(*this); }

void YVPlayer::syncToPlayerID(const std::string& masterID) { YVPlayerMoves::syncToPlayerID(*this, masterID); }

void YVPlayer::syncPlayer(const std::shared_ptr<YVPlayer>& player, const std::string& masterID) {
  if (player) player->syncToPlayerID(masterID);
}

}  // namespace yarvo
