#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nowplaying/NPPageCalls.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "nowplaying/multiplayer/MPBase.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/ActionSheet.h"
#include "server/ServerAnnounce.h"

namespace yarvo {

class NowPlayingViewController;
class MPPicker;
class NPUIMultiStateButton;
class YVSyncedPlaylist;

namespace platform::ui {
class BarButtonItem;
class NavigationController;
}  // namespace platform::ui

// What a player property handler of the page is given: the visible row,
// its player and its row code. One record serves every call; it holds
// nothing beyond the call.
struct fwdMultiPlayerParams {
  platform::ui::TableViewCell* cell = nullptr;
  YVPlayer* player = nullptr;
  YVIndexPath indexPath;
};

// The "Multi Player" page, the first page of Now Playing: one table of the
// current server's sync groups with their members (section 0), the players
// that wait for a server (section 1) and the other servers with their
// players (section 2, hidden while "hideServers" holds). From it the user
// makes a player (and its server) current, switches players on and off,
// plays or pauses a group, sets volumes, wakes servers and opens player and
// server settings; in edit mode the user checks players and synchronises,
// unsyncs or moves them by the toolbar, the pickers or by dragging rows.
//
// The rows follow ten properties of each player of the current server;
// events reload the table on the next turn. Lives as long as Now Playing,
// which it reaches through the screen given at creation (held weakly).
// Main thread only.
class NPUIMultiPlayer : public MPBase,
                        public YVNowPlayingPage,
                        public NPMultiPlayerPageCalls,
                        public ServerAnnounce,
                        public platform::ui::ActionSheetDelegate {
 public:
  static constexpr const char* kPageName = "Multi Player";
  static constexpr const char* kHideServersKey = "hideServers";
  static constexpr double kHeaderHeight = 36;
  static constexpr double kControlsRoom = 96;
  static constexpr double kEditInsetChange = 38;
  static constexpr double kToolbarHeight = 44;
  static constexpr double kMoveDelay = 0.5;
  static constexpr double kStepRepeatSeconds = 0.2;
  static constexpr double kEditReloadDelay = 0.3;
  static constexpr float kVolumeStep = 5;

  explicit NPUIMultiPlayer(NowPlayingViewController* nowPlaying);
  ~NPUIMultiPlayer() override;

  // --- the page contract ---
  std::string pageName() const override { return kPageName; }
  std::string pageTitle() const override;
  std::optional<std::string> universalPageTitle() const override;
  bool answersToggleEdit() const override;
  void doToggleEdit() override;
  std::optional<std::string> getEditLabel() const override;
  void reloadTable() override;

  // --- MPBase ---
  bool supportsServerConfig() const override { return true; }
  double serverHeight() const override { return 38; }
  double serverHeaderHeight() const override { return 37; }
  std::shared_ptr<YVServer> server4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> serverPlayer4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> listPlayer4IndexPath(const YVIndexPath& code) const override;
  std::shared_ptr<YVPlayer> unconPlayer4IndexPath(const YVIndexPath& code) const override;

  // --- view life ---
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void setEditing(bool editing, bool animated) override;

  // --- table ---
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  double heightForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void accessoryButtonTappedForRowWithIndexPath(platform::ui::TableView& table,
                                                platform::ui::IndexPath indexPath) override;
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;
  bool canEditRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool canMoveRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool shouldIndentWhileEditingRowAtIndexPath(platform::ui::TableView& table,
                                              platform::ui::IndexPath indexPath) override;
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                        platform::ui::IndexPath indexPath) override;
  platform::ui::IndexPath targetIndexPathForMoveFromRowAtIndexPath(platform::ui::TableView& table,
                                                                   platform::ui::IndexPath from,
                                                                   platform::ui::IndexPath proposed) override;
  void moveRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath from,
                          platform::ui::IndexPath to) override;
  // The row's identifier by its section and code.
  static std::string identifierFor(int section, const std::optional<YVIndexPath>& code);
  void deselectRowAtIndexPath(platform::ui::IndexPath indexPath);

  // --- the other servers ---
  bool showServers() const { return m_showServers; }
  void toggleServerDisplay(platform::ui::Control* sender);
  void configMenu4CurrentServer(platform::ui::Control* sender);
  void doContextMenuAtIndexPath(platform::ui::IndexPath indexPath);
  void doSelectServerAtIndexPath(platform::ui::IndexPath indexPath);

  // --- row controls ---
  bool answersSelectWol() const override { return true; }
  bool answersPlayPause() const override { return true; }
  void doPower(platform::ui::Control* sender) override;
  void doPlayPause(platform::ui::Control* sender) override;
  void doMute(platform::ui::Control* sender) override;
  void doVolume(platform::ui::Control* sender) override;
  void cancelVolume(platform::ui::Control* sender) override;
  void doVolumeUp(platform::ui::Control* sender) override;
  void doVolumeDown(platform::ui::Control* sender) override;
  void _doMPVolume(platform::ui::Control* sender) override;
  void doSelectWol(platform::ui::Control* sender) override;
  // The player of a section-0 row holding the view; the server of a
  // section-2 row.
  std::shared_ptr<YVPlayer> player4Subview(platform::ui::View* view) const;
  std::shared_ptr<YVServer> server4Subview(platform::ui::View* view) const;

  // --- observation and events ---
  void observeAllPlayers();
  void observePlayer(const std::shared_ptr<YVPlayer>& player);
  void releasePlayer(const YVPlayer* player);
  bool observes(const YVPlayer* player) const { return m_observed.count(player) != 0; }
  void notifyServerChange(const platform::Notification& notification) override;
  void notifyServerAdded(const platform::Notification& notification) override;
  void notifyServerRemoved(const platform::Notification& notification) override;
  void notifyServerNameChanged(const platform::Notification& notification) override;
  void notifyPlayersCheckNumber(const platform::Notification& notification) override;
  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player);
  void announcePlayerAdded(const std::shared_ptr<YVPlayer>& player);
  void announcePlayerRemoved(const std::shared_ptr<YVPlayer>& player);
  void announcePlayersReordered();
  void announcePlayerUpdated(const std::shared_ptr<YVPlayer>& player);
  void update_syncedPlaylist(const fwdMultiPlayerParams& params);

  // --- edit mode and selection ---
  bool isChecked(const std::string& playerID) const override;
  bool setCheckedState(bool checked, const std::string& playerID) override;
  void checkToolbarItems() override;
  void doSelectAll(platform::ui::Control* sender) override;
  void doSelectTop(platform::ui::Control* sender);
  void doSelectBottom(platform::ui::Control* sender);
  void doSyncAll(platform::ui::Control* sender);
  void doUnsyncAll(platform::ui::Control* sender);
  void doMoveAll(platform::ui::Control* sender);
  void _doMoveSelection(const Value& selection);
  void finalizeUnsyncAll(const Value& selection);
  void finalizeMove(const std::shared_ptr<YVPlayer>& player, const std::shared_ptr<YVServer>& server);
  void finalizeMoveUdap(const std::shared_ptr<YVPlayer>& player, const std::shared_ptr<YVServer>& server);
  void prepareMove(const std::shared_ptr<YVPlayer>& player, const std::shared_ptr<YVServer>& server, bool useUdap);
  void actionSheetClickedButtonAtIndex(platform::ui::ActionSheet& sheet, int index) override;
  NPUIMultiStateButton* barSelect() const { return m_barSelect.get(); }
  platform::ui::BarButtonItem* barUnselect() const { return m_barUnselect.get(); }
  platform::ui::BarButtonItem* barSync() const { return m_barSync.get(); }
  platform::ui::BarButtonItem* barUnsync() const { return m_barUnsync.get(); }
  platform::ui::BarButtonItem* barMove() const { return m_barMove.get(); }
  platform::ui::ActionSheet* actionSheet() const { return m_actionSheet.get(); }
  bool hasPendingAction() const { return static_cast<bool>(m_pendingAction); }

  // --- drops (NPUIMultiPlayerMoves.cpp) ---
  // A finished drag of a player row, resolved against the model when the
  // table reported it (which handler takes it, the player, and the group
  // or server it goes to) and handled once the table's own animation has
  // ended.
  struct Drop {
    enum class Kind { None, SyncPlayer, DropPlayer, GrabUdapPlayer, MoveUdapPlayer, GrabPlayer, MovePlayer };
    // One row of section 0 by what it shows, to compare arrangements.
    struct RowKey {
      int32_t kind = 0;  // the row kind; players by member
      const void* id = nullptr;
      friend bool operator==(const RowKey&, const RowKey&) = default;
    };

    Kind kind = Kind::None;
    platform::ui::IndexPath source;
    platform::ui::IndexPath destination;
    YVIndexPath sourceCode;
    YVIndexPath destinationCode;
    std::weak_ptr<YVPlayer> player;
    // Regrouping and pulling: the group to join (none for a group of its own).
    std::weak_ptr<YVSyncedPlaylist> group;
    // Regrouping into a group of its own: placed before this group, at the
    // end of the list when there is none.
    bool ownGroup = false;
    std::weak_ptr<YVSyncedPlaylist> beforeGroup;
    std::weak_ptr<YVServer> server;
    // Section 0 as the table shows it after the drag, and the table's reload
    // count then (a reload since shows the model's rows again).
    std::vector<RowKey> arrangement;
    uint64_t reloads = 0;
  };
  void doMoveRow(const Drop& drop);
  // Whether the row is a player row that can be dragged.
  bool playerCellAtIndexPath(platform::ui::IndexPath indexPath) const;

  NowPlayingViewController* nowPlaying() const;
  // The pickers and settings screens the page presents or pushes.
  void presentPicker(const std::shared_ptr<MPPicker>& picker, bool withDone);
  static std::shared_ptr<platform::ui::NavigationController> pickerNavigation(const std::shared_ptr<MPPicker>& picker,
                                                                             bool withDone);

 private:
  using Handler = void (NPUIMultiPlayer::*)(const fwdMultiPlayerParams&);
  static const std::map<std::string, Handler>& handlers();
  static const std::vector<const char*>& observedKeys();
  class Events;

  void reloadLater();
  void playerChanged(const YVPlayer* player, const std::string& key);
  std::shared_ptr<platform::ui::View> createHeaderViewForSection(int section);
  void updateServerHeaderTexts();
  void setLastOpened(const std::shared_ptr<YVPlayer>& player);
  void setLastOpened(const std::shared_ptr<YVServer>& server);
  void pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
  std::shared_ptr<YVPlayer> rowPlayer(platform::ui::IndexPath indexPath) const;
  void stepVolume(platform::ui::Control* sender, bool up);
  void confirm(const std::string& title, std::function<void()> action);
  std::optional<YVIndexPath> codeForSubview(platform::ui::View* view, int section) const;
  void buildToolbar();

  void update_volume(const fwdMultiPlayerParams& params);
  void update_digitalVolumeControl(const fwdMultiPlayerParams& params);
  void update_volFeatures(const fwdMultiPlayerParams& params);
  void update_power(const fwdMultiPlayerParams& params);
  void update_mute(const fwdMultiPlayerParams& params);
  void update_name(const fwdMultiPlayerParams& params);
  void update_sleep(const fwdMultiPlayerParams& params);
  void update_alarm_state(const fwdMultiPlayerParams& params);
  void update_mode(const fwdMultiPlayerParams& params);
  void update_currentTrack(const fwdMultiPlayerParams& params);

  // --- drops ---
  std::optional<Drop> resolveDrop(platform::ui::IndexPath from, platform::ui::IndexPath to) const;
  void resolveRegroup(Drop& drop) const;
  // Section 0's rows as the model has them now.
  static std::vector<Drop::RowKey> groupRows();
  void doSyncPlayer(const Drop& drop);
  void restoreDraggedRow(const Drop& drop);

  NowPlayingViewController* m_nowPlaying = nullptr;
  std::weak_ptr<const void> m_nowPlayingLife;
  std::unique_ptr<Events> m_events;

  // The confirmed operation of the open sheet with its argument bound in.
  std::function<void()> m_pendingAction;
  std::shared_ptr<platform::ui::ActionSheet> m_actionSheet;
  std::array<std::shared_ptr<platform::ui::View>, 3> m_sectionHeaders;
  bool m_showServers = true;
  std::shared_ptr<NPUIMultiStateButton> m_barSelect;
  std::shared_ptr<platform::ui::BarButtonItem> m_barUnselect, m_barSync, m_barUnsync, m_barMove;
  // The player or server whose settings opened last.
  std::weak_ptr<YVPlayer> m_lastOpenedPlayer;
  std::weak_ptr<YVServer> m_lastOpenedServer;

  struct Observed {
    std::weak_ptr<YVPlayer> player;
    std::vector<platform::Observable::ObservationId> ids;
  };
  std::map<const YVPlayer*, Observed> m_observed;
  fwdMultiPlayerParams m_params;
};

}  // namespace yarvo
