#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browse/ui/BVBaseDelegate.h"
#include "nowplaying/NPPageCalls.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "nowplaying/playlist/NPPlaylistCopy.h"
#include "nowplaying/playlist/NPPlaylistSections.h"
#include "platform/foundation/Action.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

namespace yarvo {

namespace platform::ui {
class BarButtonItem;
class Toolbar;
}  // namespace platform::ui

class BVTableView;
class NowPlayingViewController;
class YVCometdLoader;
class YVJSONRPCRequest;
class YVPlayer;

// Who hears of the Playlist page's changes through the class-wide
// registry (registerPlaylistNotifier); held by its life.
class NPPlaylistObserver : public platform::Trackable {
 public:
  virtual ~NPPlaylistObserver() = default;
  virtual void notifyPlaylistChange() {}
  virtual void notifyCurrentTrackChanged() {}
};

// The third page of Now Playing ("Playlist"): the current player's
// playlist as a table in sections of 25 tracks, the current track marked
// and kept in view. A tap jumps to a track, a hold opens its context menu,
// Now Playing's clear button clears the playlist after asking; in edit
// mode the user checks tracks, deletes the checked ones, drags tracks to
// new places and saves the playlist under a name.
//
// The page keeps its own copy of the playlist, loaded in pages of 25 with
// the player's "status" command, and loads it again only when the player
// reports a newer playlist timestamp or another track count. Its own edits
// announce themselves to the player (the inhibit), so the status reports
// they cause do not reload the copy; an edit that fails, or cannot be
// sent, reloads the copy from the server. Every 21 s the table returns to
// the current track, unless the user scrolled in the last 15 s.
//
// One instance for the application's life, shown in Now Playing's pager.
// Main thread only.
class NPUIPlaylist final : public platform::ui::ViewController,
                           public YVNowPlayingPage,
                           public NPPlaylistPageCalls,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public BVBaseDelegate,
                           public platform::ui::ActionSheetDelegate {
 public:
  static constexpr int kChunk = 25;
  static constexpr double kHomeInterval = 21.0;
  static constexpr double kScrollQuiet = 15.0;
  static constexpr double kRowHeight = 41;
  static constexpr double kReloadAfterEdit = 0.5;
  static constexpr double kReloadAfterEditing = 0.3;
  static constexpr double kDeselectAfterHold = 1.0;
  static constexpr double kEditInset = 38;
  static constexpr double kBottomInset = 96;
  static constexpr int kIndexMinimumRows = 101;
  // The tags of a cell's views.
  static constexpr int kContentTag = 6;
  static constexpr int kDurationTag = 1;
  static constexpr int kCheckTag = 3;
  static constexpr const char* kCellIdentifier = "PlaylistCell";
  static constexpr const char* kPlaylistChanged = "YarvoPlaylistChanged";
  static constexpr const char* kPlaylistTrackChange = "YarvoPlaylistTrackChange";
  static constexpr uint32_t kChangedFlag = 0x10000;
  static constexpr uint32_t kTrackChangeFlag = 0x20000;

  // An empty copy; the return to the current track runs from now on.
  NPUIPlaylist();
  ~NPUIPlaylist() override;

  // ---- the page contract ----
  std::string pageName() const override { return "Playlist"; }
  std::string pageTitle() const override;
  std::optional<std::string> universalPageTitle() const override { return std::nullopt; }
  // Not while party mode blocks editing the playlist.
  bool answersToggleEdit() const override;
  void doToggleEdit() override;
  std::optional<std::string> getEditLabel() const override;

  // ---- what Now Playing tells the page ----
  void updateCurrentTrack(int32_t index) override;
  void checkPlaylistWithTimestamp(double timestamp, int32_t tracks) override;
  void popCurrentTrack(const Value& track) override;
  void scrollHome() override;
  void suspend() override;
  void wakeup() override;
  void trashList() override;

  void scrollHomeAnimated(bool animated, bool enforce);

  // ---- the copy ----
  const std::vector<Value>& theList() const { return m_copy.theList(); }
  double timestamp() const { return m_copy.timestamp(); }
  int32_t numTracks() const { return m_copy.numTracks(); }
  int32_t currentTrack() const { return m_copy.currentTrack(); }
  // When the table last scrolled (scheduler time); none before.
  std::optional<double> lastscroll() const { return m_lastscroll; }
  BVTableView* tableView() const { return m_table.get(); }
  platform::ui::Toolbar* toolBar() const { return m_toolBar.get(); }
  platform::ui::BarButtonItem* barSelect() const { return m_barSelect.get(); }
  platform::ui::BarButtonItem* barUnselect() const { return m_barUnselect.get(); }
  platform::ui::BarButtonItem* barSave() const { return m_barSave.get(); }
  platform::ui::BarButtonItem* barTrash() const { return m_barTrash.get(); }
  platform::ui::ActionSheet* actionSheet() const { return m_actionSheet.get(); }
  const YVCometdLoader* requestor() const { return m_requestor.get(); }
  // The deletion under way (empty otherwise).
  const NPPlaylistSections::Deletion& deletion() const { return m_deletion; }

  // ---- loading ----
  // {"cmd": ["status"], "params": {"tags": "uBjJKlaxdN"}}
  static Value cmdLoadDict();
  // (Re)starts loading the whole playlist from index 0.
  void populate();
  void popCometdTracks(const Value& message, const std::shared_ptr<YVPlayer>& player);
  void popTracks(const Value& data);
  // Posts "YarvoPlaylistChanged" (0x10000) and "YarvoPlaylistTrackChange"
  // (0x20000) as the flags ask, with the page as object.
  void launchNotifications(uint32_t flags);

  // ---- the class-wide observers of the two notifications ----
  static void registerPlaylistNotifier(NPPlaylistObserver* target, uint32_t events);
  static void unregisterNotifiersForTarget(NPPlaylistObserver* target, uint32_t events);

  // ---- editing ----
  void setEditing(bool editing, bool animated) override;
  void finalizeEditingTransition(bool editing);
  void doSelectAll();
  void doUnSelectAll();
  void doSetCheckStatus(platform::ui::IndexPath indexPath);
  void doTrashList();
  void doTrashItems();
  void doSavePlaylist();
  void cleanupChange(const Value& reply, const std::shared_ptr<YVPlayer>& player);
  void finishCleanup(const Value& reply, const std::shared_ptr<YVPlayer>& player);
  // A failed edit: the copy is loaded from the server again.
  void errorCleanup();

  // ---- the view ----
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // Configures the cell for the playlist index.
  void configureCell(platform::ui::TableViewCell& cell, int index);

  // ---- table ----
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                     platform::ui::IndexPath indexPath) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& table) override;
  int sectionForSectionIndexTitle(platform::ui::TableView& table, const std::string& title, int index) override;
  bool canEditRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  bool canMoveRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void moveRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath from,
                          platform::ui::IndexPath to) override;
  platform::ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(platform::ui::TableView& table,
                                                                       platform::ui::IndexPath indexPath) override;
  std::optional<platform::ui::IndexPath> willSelectRowAtIndexPath(platform::ui::TableView& table,
                                                                  platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;

  // ---- the table's gestures ----
  void hitNotification(const platform::ui::Touches& touches, const platform::ui::Event& event) override;
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;

  void actionSheetWillDismissWithButtonIndex(platform::ui::ActionSheet& sheet, int index) override;

 private:
  // The Now Playing screen that shows the page: the one whose view holds
  // the page's view, else the shell's.
  NowPlayingViewController* nowPlaying() const;
  // The copy's player: the current one.
  static std::shared_ptr<YVPlayer> player();
  void setCurrentIndex(int32_t index);
  void reconfigureRow(int index);
  void reconfigureVisibleCells();
  void notifyOfTouch();
  // Whether the user touched or dragged the table in the last 15 s.
  bool userScrolledLately() const;
  void reloadLater(double seconds);
  void startTimer();
  void buildToolbar();
  // Clears the player's playlist and the copy; false when the command
  // could not be sent (the copy stays).
  bool clearPlaylist();
  // errorCleanup as a request's error action.
  platform::Action<const std::string&, YVJSONRPCRequest*> errorAction();
  void updateToolbarEnabling();

  NPPlaylistCopy m_copy;
  NPPlaylistSections::Deletion m_deletion;
  std::weak_ptr<YVPlayer> m_currentPlayer;
  std::shared_ptr<YVCometdLoader> m_requestor;
  platform::Scheduler::CallId m_updateTimer = 0;
  std::optional<double> m_lastscroll;
  // When the user last touched or dragged the table (not the page's own
  // scrolls).
  std::optional<double> m_lastUserScroll;

  std::shared_ptr<BVTableView> m_table;
  std::shared_ptr<platform::ui::Toolbar> m_toolBar;
  std::shared_ptr<platform::ui::BarButtonItem> m_barSelect;
  std::shared_ptr<platform::ui::BarButtonItem> m_barUnselect;
  std::shared_ptr<platform::ui::BarButtonItem> m_barSave;
  std::shared_ptr<platform::ui::BarButtonItem> m_barTrash;
  std::shared_ptr<platform::ui::ActionSheet> m_actionSheet;
  // What the confirm button of the clear sheet runs.
  std::function<void()> m_actionSelector;
};

}  // namespace yarvo
