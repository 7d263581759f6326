#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Action.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "server/ModelShell.h"
#include "server/players/PlayerAnnounce.h"
#include "server/ServerAnnounce.h"
#include "server/players/YVCommandSequence.h"
#include "server/YVIndexPath.h"
#include "server/players/YVPlayerRef.h"
#include "server/connection/YVRequestActions.h"
#include "server/players/YVSyncedFeatures.h"

namespace yarvo {

class PlayerAnnounce;
class YVLocalAudioController;
class YVPlayerRequest;
struct YVPlayerStatus;
class YVServer;
class YVSyncedPlaylist;

// One player known to the application: a network player of one of the
// known servers, a player found by UDAP that waits for a server (it has no
// server), or this device's own built-in player as its server sees it.
//
// The class keeps the registry of all players (never two with one id; the
// registry owns them), the current player (kept across starts under the
// app-state key "currentPlayer") and the targets of player events. Players
// are made only by YVPlayerWithID. A player of the current server follows
// its live status over the server's Bayeux connection; every property is
// observable by its key (the field's name) with old and new values, and the
// status writes a property only when its value changes.
//
// References to servers, groups and other players are weak; a player that
// goes away cancels its requests, its delayed calls and its routing records.
// Main thread only.
class YVPlayer final : public YVSyncedFeatures, public ServerAnnounce, public std::enable_shared_from_this<YVPlayer> {
 public:
  ~YVPlayer() override;
  YVPlayer(const YVPlayer&) = delete;
  YVPlayer& operator=(const YVPlayer&) = delete;

  // ---------------------------------------------------------------- registry
  // Finds or creates the player of the id (a MAC text, kept in its
  // canonical lower-case form) and sets or changes its server by the rules
  // of who may take a player over. Null for an empty id, and for the
  // device's own id reported by a server that is not current.
  static std::shared_ptr<YVPlayer> YVPlayerWithID(const std::string& playerID,
                                                  const std::shared_ptr<YVServer>& server);
  // One entry of a server status's "players_loop": the player, made or
  // updated from it; null when the entry names no player or the device's
  // own player on a server that is not current.
  static std::shared_ptr<YVPlayer> validateNewPlayer(const Value& entry, const std::shared_ptr<YVServer>& server);
  static std::shared_ptr<YVPlayer> findPlayer(const std::string& playerID);
  static std::shared_ptr<YVPlayer> findPlayerWithName(const std::string& name);
  static const std::vector<std::shared_ptr<YVPlayer>>& allPlayers();
  // The players of the server in registry order; null gives the players
  // that wait for a server.
  static std::vector<std::shared_ptr<YVPlayer>> playersForServer(const std::shared_ptr<YVServer>& server);
  static int32_t unconRows();
  static std::shared_ptr<YVPlayer> unconPlayer4IndexPath(const YVIndexPath& path);
  static YVIndexPath indexPath4UnconRow(int32_t row) { return {0, row}; }

  static std::shared_ptr<YVPlayer> currentPlayer();
  // Makes the player current (null empties the slot) and raises 0x1;
  // nothing when it already is current.
  static void setCurrentPlayer(const std::shared_ptr<YVPlayer>& player);

  // Every player with a server is marked seen now (on wake).
  static void touchAllPlayersOnServers();
  // Removes every player last seen more than 120 s ago.
  static void cleanupPlayers();
  // Every player of the server leaves its sync group; all stay registered.
  static void flushPlayersForServer(const std::shared_ptr<YVServer>& server);

  // ------------------------------------------------------------ player events
  static void registerPlayerNotifier(PlayerAnnounce* target, uint32_t mask);
  static void unregisterNotifiersForTarget(const void* target);
  // Raises a class event (0x1, 0x10 or 0x10000) with the current player.
  static void launchClassNotifications(uint32_t event);
  // Raises an event of this player (0x2, 0x4, 0x8 or 0x10000).
  void launchNotifications(uint32_t event);
  void launchPlaylistNotification() { launchNotifications(YVPlayerEvent::kPlaylistChanged); }

  // ------------------------------------------------------- the device's own
  static std::shared_ptr<YVLocalAudioController> localAudioController();
  // Starts the built-in player towards the server address (always
  // lossless-capable); the first call disconnects the controller once.
  // Null when the shell installed no controller.
  static std::shared_ptr<YVLocalAudioController> initLocalAudioWithIPString(const std::string& serverAddress,
                                                                          bool isLossless);
  // Sends the bitrate limit of the device's own player's network kind.
  void setBitrateLimit();
  void yvSettingChanged(const platform::Notification& notification);

  // ------------------------------------------------------ life and identity
  void setServer(const std::shared_ptr<YVServer>& server);
  // Leaves the registry and its sync group; when current, the first
  // remaining player becomes current; raises 0x4.
  void removeFromPlayers();
  void touch();
  // A parsed UDAP answer: name and model from its "ucp" fields.
  void updateFromUdapPacket(const Value& packet);
  void resignCurrent();
  void becomeCurrent();
  YVPlayerRef ref();

  // ------------------------------------------------------------- live status
  void subscribeUpdate();
  // Server event 0x4000: a stream became ready.
  void notifyServerStreamConnected(const platform::Notification& notification) override;
  // One Bayeux status message: folds its "data" and asks for the alarm
  // preference and the enabled alarms.
  void processCometUpdate(const Value& message);
  // Folds one status dictionary into the properties (read by
  // YVPlayerStatusParser, then applied).
  void playerUpdate(const Value& data);
  // Folds a status into the properties in one step, writing only values
  // that changed; fields the status lacks leave theirs alone, but for the
  // index, duration and sleep time, which a missing key resets.
  void applyStatus(const YVPlayerStatus& status);
  // The current track: true when it changed.
  bool updateTrackData(const Value& track);
  void updateTrackStat(const Value& track);
  void refreshTrackStat(const Value& reply);
  void processGetVolumeUpdate(const Value& message);
  // The acknowledgement of the external-volume subscription: the query
  // follows 0.25 s later for the current player (at most one pending).
  void doGetVolumeSub();
  static void doGetVolumeSubForCurrentPlayer();
  void processAlarmsUpdate(const Value& reply);
  void processPreferenceUpdate(const Value& reply);

  // ---------------------------------------------------------------- commands
  // The send path of every single command; answers the message id, or -1
  // when nothing could be sent (the server's stream is not subscribed).
  int32_t requestCMD(const Value& fragment, YVResultAction action, YVResultAction feedback, YVErrorAction error);
  int32_t requestCMD(const Value& fragment, YVResultAction action, YVErrorAction error);
  int32_t requestCMD(const Value& fragment);

  void doPlayPause(bool play);
  void doPower(bool on) override;
  void doMute(bool on) override;
  void doVolume(float volume) override;
  void doVolumeWithNumber(const Value& volume);
  void doVolumeUp(float step) override;
  void doVolumeDown(float step) override;
  void doSkip(bool forward);
  void gotoTrack(int32_t index);
  int32_t moveTrack(int32_t from, int32_t to, YVResultAction action, YVErrorAction error);
  int32_t deleteTrack(int32_t index, YVResultAction action, YVErrorAction error);
  // One request of deletes, highest index first; false when nothing was
  // sent (no indexes, or the stream is not subscribed).
  bool deleteTracks(const std::set<int32_t>& indexes, YVResultAction action, YVErrorAction error);
  int32_t clearPlaylistWithTarget(YVResultAction action, YVErrorAction error);
  int32_t singleUpdateWithTarget(YVResultAction action, YVErrorAction error);
  // Element: "track_id:12" and the like; an empty one sends nothing.
  void playlistControl(const std::string& command, const std::string& element);
  void playlistControlWithCriterion(const std::string& command, const Value& criterion);
  void playlistLoadWithCriterion(const Value& criterion, int32_t index);
  void playlistPlay(const std::string& item);
  void searchAction(int32_t kind, const std::string& playWord, const std::string& text);
  void xmlControl(const std::string& treeCommand, const std::string& playCommand,
                  const std::optional<std::string>& itemId);
  void xmlControl(const std::string& treeCommand, const std::string& playCommand,
                  const std::optional<std::string>& itemId, const std::string& search);
  void executeMenuCommand(const Value& command);
  // Mode -1 takes the server-given button (stored first when given).
  void setShuffleMode(int32_t mode, const Value& customCommand, bool conditionally);
  void setShuffleMode(int32_t mode) { setShuffleMode(mode, Value(), false); }
  int32_t getTrackStatRating(const Value& trackId, YVResultAction action);
  void setTrackStatRating(int32_t rating, const Value& trackId);
  void playlistMultipleCMDs(const std::vector<Value>& fragments);

  int32_t volumeFeatureLevel() const override;
  // The device's own player follows a volume locally: the shell hears of
  // it with its source (a command of this application unless said).
  void _setInternalVolume(float volume, OwnVolumeSource source = OwnVolumeSource::LocalCommand);

  void addInhibit(bool removesTrack);
  void addInhibit() { addInhibit(false); }
  void resetInhibit(bool all);
  void resetInhibit() { resetInhibit(false); }
  bool checkInhibit() const;

  // ------------------------------------------------------- command sequences
  void beginCommandSequence();
  void beginCommandSequenceWithTarget(YVResultAction action, YVErrorAction error, bool serialized);
  // Sends the innermost open sequence and closes it. Nothing open: nothing.
  // A plain sequence answers its message ids (nothing when the stream is
  // not subscribed); a serialized one answers the first id, or -1.
  std::optional<std::vector<int32_t>> commitCommandSequence();
  // Into the innermost open sequence, or sent at once without callbacks.
  void _processCommandFragment(const Value& fragment);
  std::optional<std::vector<int32_t>> requestMultipleCMDs(const std::vector<Value>& fragments, YVResultAction action,
                                                          YVResultAction feedback, YVErrorAction error);
  int32_t requestMultipleCMDsSerialized(const std::vector<Value>& fragments, YVResultAction action,
                                        YVErrorAction error);
  size_t openSequenceCount() const { return m_openCmds.depth(); }

  // ----------------------------------------------------------------- moves
  void dropTo(const std::shared_ptr<YVServer>& target);
  void grab(const std::shared_ptr<YVSyncedPlaylist>& group);
  void udapConnectTo(const std::shared_ptr<YVServer>& target);
  void udapGrab(const std::shared_ptr<YVSyncedPlaylist>& group);
  void executeShowupCmds();
  void syncToPlayerID(const std::string& masterID);
  static void syncPlayer(const std::shared_ptr<YVPlayer>& player, const std::string& masterID);

  // ------------------------------------------------------------- properties
  const std::string& name() const { return m_name; }
  void setName(std::string v) { setObserved(m_name, std::move(v), "name"); }
  const std::string& playerID() const { return m_playerID; }
  // Empty while none was reported.
  const std::string& uuid() const { return m_uuid; }
  void setUuid(std::string v) { setObserved(m_uuid, std::move(v), "uuid"); }
  std::shared_ptr<YVServer> server() const { return m_server.lock(); }
  const std::string& model() const { return m_model; }
  void setModel(std::string v) { setObserved(m_model, std::move(v), "model"); }
  bool isplayer() const { return m_isplayer; }
  void setIsplayer(bool v) { setObserved(m_isplayer, v, "isplayer"); }
  bool canpoweroff() const { return m_canpoweroff; }
  void setCanpoweroff(bool v) { setObserved(m_canpoweroff, v, "canpoweroff"); }
  std::shared_ptr<YVSyncedPlaylist> syncedPlaylist() const { return m_syncedPlaylist.lock(); }
  // Announced with the groups' identities (a number, or null for none).
  void setSyncedPlaylist(const std::shared_ptr<YVSyncedPlaylist>& group);
  int32_t playlist_cur_index() const { return m_playlist_cur_index; }
  void setPlaylist_cur_index(int32_t v) { setObserved(m_playlist_cur_index, v, "playlist_cur_index"); }
  int32_t playlist_tracks() const { return m_playlist_tracks; }
  void setPlaylist_tracks(int32_t v) { setObserved(m_playlist_tracks, v, "playlist_tracks"); }
  const std::string& mode() const { return m_mode; }
  void setMode(std::string v) { setObserved(m_mode, std::move(v), "mode"); }
  int32_t power() const override { return m_power; }
  void setPower(int32_t v) { setObserved(m_power, v, "power"); }
  // Null when there is none.
  const Value& currentTrack() const { return m_currentTrack; }
  void setCurrentTrack(Value v) { setObserved(m_currentTrack, std::move(v), "currentTrack"); }
  const Value& currentState() const { return m_currentState; }
  void setCurrentState(Value v) { setObserved(m_currentState, std::move(v), "currentState"); }
  int32_t repeat() const { return m_repeat; }
  void setRepeat(int32_t v) { setObserved(m_repeat, v, "repeat"); }
  int32_t shuffle() const { return m_shuffle; }
  void setShuffle(int32_t v) { setObserved(m_shuffle, v, "shuffle"); }
  const Value& useCustomRepeat() const { return m_useCustomRepeat; }
  void setUseCustomRepeat(Value v) { setObserved(m_useCustomRepeat, std::move(v), "useCustomRepeat"); }
  const Value& useCustomShuffle() const { return m_useCustomShuffle; }
  void setUseCustomShuffle(Value v) { setObserved(m_useCustomShuffle, std::move(v), "useCustomShuffle"); }
  int32_t duration() const { return m_duration; }
  void setDuration(int32_t v) { setObserved(m_duration, v, "duration"); }
  int32_t time() const { return m_time; }
  void setTime(int32_t v) { setObserved(m_time, v, "time"); }
  float volume() const override { return m_volume; }
  // quiet: a local adjustment that observers are not told of.
  void setVolume(float v, bool quiet = false) { setObserved(m_volume, v, "volume", quiet); }
  bool digitalVolumeControl() const override { return m_digitalVolumeControl; }
  void setDigitalVolumeControl(bool v) { setObserved(m_digitalVolumeControl, v, "digitalVolumeControl"); }
  int32_t mute() const override { return m_mute; }
  void setMute(int32_t v) { setObserved(m_mute, v, "mute"); }
  const std::string& artwork() const { return m_artwork; }
  void setArtwork(std::string v) { setObserved(m_artwork, std::move(v), "artwork"); }
  bool useTrackStat() const { return m_useTrackStat; }
  void setUseTrackStat(bool v) { setObserved(m_useTrackStat, v, "useTrackStat"); }
  float rating() const { return m_rating; }
  void setRating(float v) { setObserved(m_rating, v, "rating"); }
  int32_t sleep() const { return m_sleep; }
  void setSleep(int32_t v) { setObserved(m_sleep, v, "sleep"); }
  double timestamp() const { return m_timestamp; }
  void setTimestamp(double v) { setObserved(m_timestamp, v, "timestamp"); }
  bool alarm_state() const { return m_alarm_state; }
  void setAlarm_state(bool v) { setObserved(m_alarm_state, v, "alarm_state"); }
  bool alarms_enabled() const { return m_alarms_enabled; }
  void setAlarms_enabled(bool v) { m_alarms_enabled = v; }
  bool playothertracks() const { return m_playothertracks; }
  void setPlayothertracks(bool v) { setObserved(m_playothertracks, v, "playothertracks"); }
  // Scheduler time of the last report; nothing before the first.
  std::optional<double> lastSeen() const { return m_lastSeen; }
  bool isMyself() const override { return m_myself; }
  int32_t inhibit() const { return m_inhibit; }
  int32_t inhibit_tracks() const { return m_inhibit_tracks; }
  int32_t volFeatures() const override { return m_volFeatures; }
  void setVolFeatures(int32_t v) { setObserved(m_volFeatures, v, "volFeatures"); }
  bool useLossless() const { return m_useLossless; }
  void setUseLossless(bool v) { setObserved(m_useLossless, v, "useLossless"); }
  const std::shared_ptr<YVPlayerRequest>& updateRequest() const { return m_updateRequest; }

 private:
  YVPlayer(std::string playerID, bool myself);
  void takeServer(const std::shared_ptr<YVServer>& server, bool subscribe);
  // The group the status's sync master and members make.
  void applySyncGroup(const YVPlayerStatus& status);
  void leaveSyncGroup();

  std::string m_name;
  std::string m_playerID;
  std::string m_uuid;
  std::weak_ptr<YVServer> m_server;
  std::string m_model;
  bool m_isplayer = false;
  bool m_canpoweroff = false;
  std::weak_ptr<YVSyncedPlaylist> m_syncedPlaylist;
  int32_t m_playlist_cur_index = 0;
  int32_t m_playlist_tracks = 0;
  std::string m_mode;
  int32_t m_power = 0;
  Value m_currentTrack;
  Value m_currentState;
  int32_t m_repeat = 0;
  int32_t m_shuffle = 0;
  Value m_useCustomRepeat;
  Value m_useCustomShuffle;
  int32_t m_duration = 0;
  int32_t m_time = 0;
  float m_volume = 0;
  bool m_digitalVolumeControl = false;
  int32_t m_mute = 0;
  std::string m_artwork;
  bool m_useTrackStat = false;
  float m_rating = 0;
  int32_t m_sleep = 0;
  double m_timestamp = 0;
  bool m_alarm_state = false;
  bool m_alarms_enabled = false;
  bool m_playothertracks = false;
  std::optional<double> m_lastSeen;
  bool m_myself = false;
  std::shared_ptr<YVPlayerRequest> m_updateRequest;
  // invariant: never below 0
  int32_t m_inhibit = 0;
  int32_t m_inhibit_tracks = 0;
  int32_t m_volFeatures = 0;
  bool m_useLossless = false;
  YVCommandSequenceStack m_openCmds;
};

}  // namespace yarvo
