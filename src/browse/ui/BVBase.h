#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ListAnnounce.h"
#include "browse/YVBaseList.h"
#include "browse/ui/BrowseSeams.h"
#include "browse/ui/BVFundament.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "server/ServerAnnounce.h"
#include "settings/ui/YVCacheProgress.h"

namespace yarvo {

class NPUIMultiStateButton;
class YVNowPlayingPage;

namespace platform::ui {
class Control;
class NavigationController;
}  // namespace platform::ui

// The base of every library list screen: one list model shown in a plain
// table of 27 sections ("#", "A" .. "Z", or the list's own keys), after an
// optional special section of one row ("All Songs", "Play all"). It plays
// rows and whole criteria on the current player in the mode of the play
// button, leads to Now Playing (after playing, by swipe, by the bar
// button), opens context menus of items, shows the loading view until the
// server reports a count, the cache-progress overlay while a master list
// loads, an error banner (tag -4709) when a load fails, and the context
// menus' help overlay once.
//
// Subclasses make the list and the cells and answer the hooks below;
// inside a Now Playing page (a navigation controller that is a
// YVNowPlayingPage) the screen takes the dark style. Main thread only.
class BVBase : public BVFundament, public ListAnnounce, public ServerAnnounce, public YVCacheProgressDelegate {
 public:
  static constexpr int kErrorBannerTag = -4709;
  static constexpr int kSpecialLabelTag = -2;
  static constexpr int kSpecialImageTag = -3;
  static constexpr double kBackOutSeconds = 0.1;
  static constexpr double kHelpSeconds = 1.0;
  static constexpr double kDeselectSeconds = 0.3;
  static constexpr double kCleanupSeconds = 0.5;

  ~BVBase() override;

  // --- fields ---
  bool offsetItem() const { return m_offsetItem; }
  const std::string& listTitle() const { return m_title; }
  void setListTitle(const std::string& title) { m_title = title; }
  const Value& criterion() const { return m_criterion; }
  void setCriterion(const Value& criterion) { m_criterion = criterion; }
  bool isMaster() const { return m_isMaster; }
  bool dataInvalid() const { return m_dataInvalid; }
  bool isModal() const { return m_isModal; }
  // A modal screen offers the Cancel button and dismisses itself when the
  // user backs out of its root.
  void setIsModal(bool modal) { m_isModal = modal; }
  int32_t sortOrder() const { return m_sortOrder; }
  void setSortOrder(int32_t order) { m_sortOrder = order; }
  bool popout() const { return m_popout; }
  bool didAppear() const { return m_didAppear; }
  NPUIMultiStateButton* playModeButton() const { return m_playModeButton.get(); }
  const std::shared_ptr<YVBaseList>& myList() const { return m_myList; }
  YVCacheProgress* cacheProgress() const { return m_myCacheProgress.get(); }
  // Entries loaded; the server's total (-1 until reported).
  int32_t count() const;
  int32_t numentries() const;

  // --- overridable queries ---
  virtual double bvRowHeight() const { return 46.0; }
  virtual double bvSpecialRowHeight() const { return bvRowHeight(); }
  virtual platform::ui::Color bvBackgroundColor() const;
  virtual platform::ui::Color bvTextColor() const;
  virtual platform::ui::Color bvLightTextColor() const;
  virtual platform::ui::Color bvSeparatorColor() const;
  virtual platform::ui::TableViewCellSeparatorStyle separatorStyle() const;
  // The icon; inside a page recoloured white (keeping its outline).
  virtual platform::ui::Image bvMenuImage(const platform::ui::Image& icon) const;
  // Null (the standard disclosure); inside a page a white chevron.
  virtual std::shared_ptr<platform::ui::View> bvAccessoryView() const;
  virtual std::string playmodeKey() const { return "playmode"; }
  virtual bool usePlayShuffled() const { return true; }
  virtual int minRowsForIndex() const { return 26; }
  virtual Value getMenuId() const { return Value(); }
  virtual std::optional<std::string> itemName4IndexPath(platform::ui::IndexPath indexPath) const;
  virtual std::optional<std::string> getAlbumElementForIndexPath(platform::ui::IndexPath indexPath) const;
  // Pushes the screen of the list's single element; answers whether it did.
  virtual bool pushout() { return false; }
  virtual void addPlayModes() {}
  virtual std::string cellIdentifier() const { return "Cell"; }
  // The title goes in the navigation bar: more than 25 entries loaded, or
  // no special section.
  virtual bool titleInTitle() const;
  // Whether the row is a special row of the screen (the base: the special
  // section's).
  virtual bool isSpecialRow(platform::ui::IndexPath indexPath) const;
  // The shuffle mark (tag -10) as the cell's accessory, or no accessory.
  void setShuffleMark(platform::ui::TableViewCell& cell, bool shown) const;
  static constexpr int kShuffleMarkTag = -10;
  // Whether the screen sits in a Now Playing page.
  bool insideNowPlayingPage() const;
  // Rows are asked their own height also without the special section.
  virtual bool alwaysAsksRowHeights() const { return false; }

  // --- what the menu cells ask of the screen showing them (SBCellBase and
  // its kinds); a library list answers no, none or nothing, the menu
  // screen answers them all ---
  // The screen lists home-menu nodes.
  virtual bool isMenu() const { return false; }
  // A track row plays when touched.
  virtual bool useTouchToPlay() const { return false; }
  virtual bool isContextMenu() const { return false; }
  // The screen's menu style ("slideshow", ...); empty for none.
  virtual const std::string& style() const;
  // The colour of a selection row's choice.
  virtual platform::ui::Color bvSelectionColor() const { return bvLightTextColor(); }
  // A row asked the artwork service for an image (with track images).
  virtual void setImageLoader(bool trackImages) { (void)trackImages; }
  // The action of the key for the row; null for none.
  virtual Value findAction(const std::string& key, const Value& row, std::optional<platform::ui::IndexPath> indexPath);
  // Sends an action of the row; -1 when nothing was sent.
  virtual int doAction(const Value& action, const Value& row, bool noNext);
  virtual void itemPlayWithIndexPath(platform::ui::IndexPath indexPath, const std::string& key);
  // The result of a link check a row queued for its item.
  virtual void getLinkCheckResult(const Value& row, bool isMusic, const std::string& finalUrl);
  // The list's own row for writing (a row's setting, the link found); null
  // when the list takes no writes.
  virtual Value* itemToComplete(int32_t row);

  // --- hooks of the subclasses ---
  // The row's element: a criterion key, a colon and the value
  // ("album_id:12"); none without one.
  virtual std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const;
  virtual std::shared_ptr<platform::ui::TableViewCell> tableviewCellWithReuseIdentifier(const std::string& identifier);
  virtual void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);
  virtual int numberOfRowsInSpecialSection() const { return 0; }
  virtual void configureSpecialCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath);
  std::shared_ptr<platform::ui::TableViewCell> specialTableviewCellWithReuseIdentifier(const std::string& identifier);
  // The special row's text: "Add All" unless loading (NO); "Play
  // shuffled" or "Play all" for YES.
  std::string specialItemTrackText(bool loadMode) const;

  // --- life ---
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation from) override;

  // --- list events ---
  void announceListNew(YVBaseList& list) override;
  void announceListComplete(YVBaseList& list) override;
  // The current server changed: the list goes (subclasses make a new one).
  void notifyServerChange(const platform::Notification& notification) override;
  void refreshView(YVBaseList::RefreshMode mode);
  // Configures every visible cell again.
  void redrawView();

  // --- table ---
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& table) override;
  int sectionForSectionIndexTitle(platform::ui::TableView& table, const std::string& title, int index) override;
  int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  virtual bool hasSectionForKey(const std::string& key) const;
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;

  // --- play ---
  // The play-mode button's mode; "load" without a button.
  virtual Value playMode() const;
  virtual void togglePlayMode(platform::ui::Control* button);
  // After a play command: Play next starts a player that is not playing,
  // and Now Playing is shown after Play (or with force) under
  // "autoNowPlaying".
  void switchOnPlay(bool force);
  void switchOnPlay() { switchOnPlay(false); }
  // A tap on a cell's artwork plays the row's album (party mode: the row
  // is opened instead).
  void artworkPlay(platform::ui::View* view);
  void directPlay(platform::ui::View* view);
  // The hold of a row: its context menu (the special row's: the screen's).
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;
  // The special row tapped: the screen's criterion plays.
  virtual void specialItemActionForIndexPath(platform::ui::IndexPath indexPath);
  // The row's element alone in the current mode (the single play of track
  // lists).
  void singleItemPlayWithIndexPath(platform::ui::IndexPath indexPath);
  void deselectCell(platform::ui::TableViewCell* cell);
  // Shows a cell selected while its row plays: transparent content, the
  // row selected, deselected after kDeselectSeconds.
  void selectForPlay(platform::ui::TableViewCell* cell);
  void cleanupDeselectCell(platform::ui::TableViewCell* cell);

  // --- context menus ---
  virtual void contextMenu(platform::ui::IndexPath indexPath);
  virtual void specialItemContextMenu(platform::ui::IndexPath indexPath);
  void createContextMenu(const Value& criterion, std::optional<platform::ui::IndexPath> indexPath);
  virtual void createContextMenu(const Value& criterion, const std::optional<std::string>& itemType,
                                 const std::optional<std::string>& itemName,
                                 std::optional<platform::ui::IndexPath> indexPath);
  // The menu of an item: the server's typed menu (with the row's look-up
  // entry) where the server has them, an older server's, or the one built
  // here without a type.
  browse::ContextMenuRequest contextMenuRequest(const Value& criterion, const std::optional<std::string>& itemType,
                                                const std::optional<std::string>& itemName,
                                                std::optional<platform::ui::IndexPath> indexPath) const;
  void openContextMenu(const browse::ContextMenuRequest& request, std::optional<platform::ui::IndexPath> indexPath);
  std::shared_ptr<platform::ui::ViewController> createTrackInfoMenu(platform::ui::IndexPath indexPath);
  // Pushed, animated; null is ignored.
  void showContextMenu(const std::shared_ptr<platform::ui::ViewController>& screen,
                       std::optional<platform::ui::IndexPath> indexPath);
  // By the first key the criterion (or the screen's, for null) holds.
  std::optional<std::string> levelTitle(const Value& criterion) const;
  std::optional<std::string> itemType(const Value& criterion) const;

  // --- navigation ---
  void backOut() override;
  void showNowPlaying() override;
  void pop2NowPlaying();
  static void showNowPlayingOnController(platform::ui::NavigationController* navigation);
  void dismissMe();
  virtual void showSpinner();
  // The help overlay of the screen's kind, once: its layout, the app-state
  // key that marks it seen, and its flag for this run.
  struct HelpOverlay {
    const char* layout;
    const char* seenKey;
    bool* shownThisRun;
  };
  // The context menus' overlay.
  virtual HelpOverlay helpOverlay() const;
  void showSplashHelp();
  // Whether the help overlay is done with (mark: it is now); screens
  // without one answer true.
  virtual bool didShowSplashHelp(bool mark);
  void YVCacheProgressWillDismiss(YVCacheProgress& overlay) override;

  // --- the play-mode button, for the screens that show one ---
  // The right bar button of such screens: a 95 x 32 container with the Now
  // Playing button at its right edge and a 32 x 32 play-mode button at its
  // left, which gets its states from addPlayModes.
  void createPlayModeBarButton();
  // The three states: "load" ("barplay.png", left out while party mode
  // blocks play), "add" ("barplus.png"), "insert" ("barplaynext.png"), each
  // toggling; the mode "load", or "add" while play is blocked.
  void addStandardPlayModes();

  // The criterion with the entries of another added (the other's win); a
  // dictionary in any case.
  static Value mergedCriterion(Value criterion, const Value& added);

  // --- process-wide values ---
  static const std::vector<std::string>& indexElements();
  static platform::ui::Image shuffleImage();

  // Tests: the help overlay counts as not shown in this run.
  static void resetHelpShownForTesting();

 protected:
  explicit BVBase(platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);

  // Makes the screen's table (style, ground, whether every row answers its
  // own height), inset for the navigation controller it sits in.
  BVTableView& loadTable(platform::ui::TableViewStyle style, const platform::ui::Color& background,
                         bool perRowHeights);

  // Subclasses set the list and the fields.
  void setMyList(std::shared_ptr<YVBaseList> list);
  // The title of the screen, its navigation item and the back button of
  // the screens pushed above it.
  void setScreenTitle(const std::string& title);
  // The special section comes or goes; rows are asked their own height
  // only while it is there.
  void setOffsetItem(bool on);
  void setIsMaster(bool on) { m_isMaster = on; }
  void setPopout(bool on) { m_popout = on; }
  void setPlayModeButton(std::shared_ptr<NPUIMultiStateButton> button) { m_playModeButton = std::move(button); }
  // An action of this screen for the list (announceListNew).
  YVBaseList::ListAction listAction();
  // The list row of a table row, with the special section's offset; -1.
  int32_t rowForIndexPath(platform::ui::IndexPath indexPath) const;
  const Value* entryForIndexPath(platform::ui::IndexPath indexPath) const;
  YVNowPlayingPage* nowPlayingPage() const;
  // The navigation title as the list and the page have it.
  void applyNavigationTitle();
  // The width rows lay their labels out in: the table's, less the section
  // index while it shows (the rows' content ends left of it); 320 before
  // the table has a width.
  double rowLayoutWidth();
  // A list row's disclosure (the page's chevron inside a Now Playing page),
  // or none.
  void setDisclosure(platform::ui::TableViewCell& cell, bool shown) const;
  // A plain list row on the screen's background, its text in the screen's
  // text colour.
  std::shared_ptr<platform::ui::TableViewCell> plainListCell(const std::string& identifier) const;

 private:
  void updateCacheProgress(const YVBaseList& list);
  void showErrorBanner(const YVBaseList& list);
  void removeSpinner();

  bool m_offsetItem = false;
  std::string m_title;
  Value m_criterion;
  bool m_isMaster = false;
  bool m_dataInvalid = false;
  bool m_isModal = false;
  std::shared_ptr<NPUIMultiStateButton> m_playModeButton;
  int32_t m_sortOrder = 0;
  bool m_popout = false;
  bool m_didAppear = false;
  bool m_doPushOut = false;
  std::shared_ptr<YVBaseList> m_myList;
  std::shared_ptr<YVCacheProgress> m_myCacheProgress;
  bool m_suppressCacheProgress = false;
};

}  // namespace yarvo
