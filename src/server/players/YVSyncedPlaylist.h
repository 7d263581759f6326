#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/YVIndexPath.h"
#include "server/players/YVSyncedFeatures.h"
#include "server/players/YVSyncedPlaylistRows.h"

namespace yarvo {

class YVPlayer;

// One synchronisation group of players of the current server: a master and
// its members (the master is a member too), in joining order. It follows
// its members' "volume", "power", "mute", "mode", "volFeatures" and
// "digitalVolumeControl" and aggregates them into its own observable
// properties, and it sends the group commands (join, leave, power, mute and
// a volume that moves every member).
//
// The class keeps the ordered list of all groups, which owns them; groups
// hold their members weakly and members hold their group weakly.
// Invariants: a player is a member of at most one group and its
// syncedPlaylist names that group; a group with members is in the list and
// its master is one of them; a group without members is dropped.
// Main thread only.
class YVSyncedPlaylist final : public YVSyncedFeatures, public std::enable_shared_from_this<YVSyncedPlaylist> {
 public:
  using Players = std::vector<std::shared_ptr<YVPlayer>>;

  ~YVSyncedPlaylist() override;
  YVSyncedPlaylist(const YVSyncedPlaylist&) = delete;
  YVSyncedPlaylist& operator=(const YVSyncedPlaylist&) = delete;

  // A new group with the player as master and only member, appended to the
  // group list. It does not touch the player's syncedPlaylist.
  static std::shared_ptr<YVSyncedPlaylist> initWithMaster(const std::shared_ptr<YVPlayer>& master);

  // --- membership ---
  void addPlayer(const std::shared_ptr<YVPlayer>& player);
  // True when the group lost its last member and was dropped.
  bool removePlayer(const YVPlayer* player);
  // True when the player is (now) the master.
  bool changeMaster(const std::shared_ptr<YVPlayer>& player);
  // Players not of the current server leave; players of the list that are
  // of the current server join from their groups. Null when no member is
  // left. An empty list adds nobody.
  std::shared_ptr<YVSyncedPlaylist> normalizeList(const Players& players);

  // --- group commands ---
  // The master tells the server to sync the player; it joins here.
  void addSyncedPlayer(const std::shared_ptr<YVPlayer>& player);
  // The player leaves (when the group has others) into a group of its own,
  // which then moves to the position of the group list when it lies within
  // it (index -1: no move).
  void unSyncPlayer(const std::shared_ptr<YVPlayer>& player, int32_t index);
  void unSyncPlayer(const std::shared_ptr<YVPlayer>& player) { unSyncPlayer(player, -1); }
  // On: the master first; off: the master last. Real players only.
  void doPower(bool on) override;
  void doMute(bool on) override;
  // Moves every member so that the group's average reaches the volume,
  // louder members more, quieter ones less; relative-only members step.
  void doVolume(float volume) override;
  void doVolumeUp(float step) override;
  void doVolumeDown(float step) override;
  // Only a group of one that is the device's own player.
  bool isMyself() const override;

  // --- properties ---
  // Observable as "master" (announced with the players' identities).
  std::shared_ptr<YVPlayer> master() const { return m_master.lock(); }
  Players players() const;
  int32_t playerCount() const { return static_cast<int32_t>(m_members.size()); }
  // The master's mode; empty without a master.
  std::string mode() const;
  float volume() const override { return m_volume; }
  int32_t power() const override { return m_power; }
  int32_t mute() const override { return m_mute; }
  bool digitalVolumeControl() const override { return m_digitalVolumeControl; }
  int32_t volumeFeatureLevel() const override { return m_volFeatures; }
  int32_t volFeatures() const override { return m_volFeatures; }
  // Tri-state of one member value over the members (see the .cpp).
  int32_t aggregateState(const std::function<int64_t(const YVPlayer&)>& getter) const;

  // --- the group list ---
  // The group for a status's master and further players (null master: the
  // first of the players on the current server); null when the master is
  // none or not of the current server.
  static std::shared_ptr<YVSyncedPlaylist> syncedPlaylistWithMaster(const std::shared_ptr<YVPlayer>& master,
                                                                    const Players& players);
  static std::shared_ptr<YVSyncedPlaylist> findPlaylist4Master(const YVPlayer* master);
  static std::shared_ptr<YVSyncedPlaylist> findPlaylist4Player(const YVPlayer* player);
  // Makes the master the master of its present group when that group holds
  // every one of the players; answers null in every case.
  static std::shared_ptr<YVSyncedPlaylist> findPlaylist4Master(const std::shared_ptr<YVPlayer>& master,
                                                               const Players& players);
  static const std::vector<std::shared_ptr<YVSyncedPlaylist>>& allSyncedPlaylists();
  static int32_t count();
  // Whether a group has ever existed (the list is made with the first).
  static bool listExists();
  // A player that goes away without leaving: its memberships are purged.
  static void playerGone(const YVPlayer* player);

  // --- rows of the multi-player table (YVSyncedPlaylistRows) ---
  // The short forms work on the whole group list.
  static int32_t rows() { return YVSyncedPlaylistRows::rowsInSelection(groupsOrNone()); }
  static int32_t rowsInSelection(const std::vector<std::shared_ptr<YVSyncedPlaylist>>& groups) {
    return YVSyncedPlaylistRows::rowsInSelection(groups);
  }
  // Before any group has existed: a one-position path, which names no row.
  static YVIndexPath indexPath4Row(int32_t row) {
    return listExists() ? YVSyncedPlaylistRows::indexPath4Row(row, allSyncedPlaylists())
                        : YVIndexPath{YVRowCode::kPastEnd};
  }
  static YVIndexPath indexPath4Row(int32_t row, const std::vector<std::shared_ptr<YVSyncedPlaylist>>& groups) {
    return YVSyncedPlaylistRows::indexPath4Row(row, groups);
  }
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path) {
    return YVSyncedPlaylistRows::player4IndexPath(path, groupsOrNone());
  }
  static std::shared_ptr<YVPlayer> player4IndexPath(const YVIndexPath& path,
                                                    const std::vector<std::shared_ptr<YVSyncedPlaylist>>& groups) {
    return YVSyncedPlaylistRows::player4IndexPath(path, groups);
  }
  static bool lastPlayer4IndexPath(const YVIndexPath& path) { return YVSyncedPlaylistRows::lastPlayer4IndexPath(path); }

 private:
  YVSyncedPlaylist() = default;
  static const std::vector<std::shared_ptr<YVSyncedPlaylist>>& groupsOrNone();
  struct Member {
    const YVPlayer* raw;
    std::weak_ptr<YVPlayer> player;
  };
  bool isMember(const YVPlayer* player) const;
  void setMaster(const std::shared_ptr<YVPlayer>& player);
  void observe(const std::shared_ptr<YVPlayer>& player);
  void memberChanged(const std::string& key, const YVPlayer* member);
  void recomputeAll();
  void update_volume();
  void update_power();
  void update_mute();
  void update_digitalVolumeControl();
  void update_volFeatures();
  void update_mode(const YVPlayer* member);
  void dropFromList();

  std::vector<Member> m_members;
  std::weak_ptr<YVPlayer> m_master;
  float m_volume = 0;
  int32_t m_mute = 0;
  int32_t m_power = 0;
  bool m_digitalVolumeControl = false;
  int32_t m_volFeatures = 0;
};

}  // namespace yarvo
