#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browse/ArtworkAnnounce.h"
#include "browse/ui/BVBase.h"
#include "menus/YVMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class SBCellBase;
class YVPlayer;
struct ScreenRequest;

// The table screen of one server-driven menu: a tab of the main menu, a
// node of the home menu, a server menu opened from a row, the rows an item
// carries itself, or a slideshow. It owns its menu list (YVMenu), picks the
// cell class of every row, answers sections and heights from the list's
// index and analysis, and decides what a tap does: a submenu, a node menu,
// a built-in screen (only for rows the application made, and only through
// the registry of screen factories), a picture, a web page or a text page,
// or the row's action, which it finds, sends or opens, and after which it
// goes where the server says (the next window).
//
// Handlers found by name ("nextWindow" + name, "replacementAction_" +
// word) are closed tables: an unknown name does nothing. Main thread only.
class BVMenu : public BVBase, public ArtworkAnnounce {
 public:
  static constexpr double kRowHeight = 46.0;
  static constexpr double kTallRowHeight = 75.0;

  // ------------------------------------------------------------ making
  // A server menu of a command, loading at once.
  static std::shared_ptr<BVMenu> initWithTitle(const std::string& title, const Value& command,
                                               const Value& windowFields, const Value& menuId, int32_t sortOrder);
  // The same with a slideshow list.
  static std::shared_ptr<BVMenu> initSlideshowWithTitle(const std::string& title, const Value& command,
                                                        const Value& windowFields, const Value& menuId,
                                                        int32_t sortOrder);
  // The rows of an item's "item_loop"; null when it is not an array. A
  // row of a list shown keeps the application's keys of its rows
  // (YVMenu::DataOrigin).
  static std::shared_ptr<BVMenu> initWithTitle(const std::string& title, const Value& data, int32_t sortOrder);
  static std::shared_ptr<BVMenu> initWithTitle(const std::string& title, const Value& data, int32_t sortOrder,
                                               YVMenu::DataOrigin origin);
  // A tab: its list is made when it is first shown; a null command makes
  // a node menu of "myMusic" and "home".
  static std::shared_ptr<BVMenu> initWithRootTitle(const std::string& title, const Value& command,
                                                   const Value& windowFields, const Value& menuId,
                                                   int32_t sortOrder);
  static std::shared_ptr<BVMenu> initWithRootTitle(const std::string& title, const Value& command);
  // A node menu (sort 0x80000) of a node id or an array of them.
  static std::shared_ptr<BVMenu> initWithNodeTitle(const std::string& title, const Value& nodes,
                                                   const Value& windowFields);
  // The screen factory of "BVMenu": node requests make node menus, server
  // requests tabs (root) or, modal or not from the item table, server
  // menus; built-in requests the root initialiser.
  static std::shared_ptr<platform::ui::ViewController> make(const ScreenRequest& request);

  // How slideshow lists are made (the slideshow list registers it); a
  // plain menu list while none is.
  using ListMaker = std::function<std::shared_ptr<YVMenu>(const Value& command, const Value& menuId, int32_t sort,
                                                          YVBaseList::ListAction action, size_t capacity)>;
  static void setSlideshowListMaker(ListMaker maker);

  ~BVMenu() override;

  // ------------------------------------------------------------ fields
  const Value& cmd() const { return m_cmd; }
  bool isRoot() const { return m_isRoot; }
  bool imageLoader() const { return m_imageLoader; }
  bool shownBefore() const { return m_shownBefore; }
  const Value& windowFields() const { return m_windowFields; }
  const Value& menuContext() const { return m_menuContext; }
  void setMenuContext(const Value& context) { m_menuContext = context; }
  const std::map<int32_t, std::string>& activeCmds() const { return m_activeCmds; }
  const std::vector<std::string>& nodes() const { return m_nodes; }
  const std::string& style() const override { return m_style; }
  const Value& parentId() const { return m_parentId; }
  // The menu list, or null.
  YVMenu* menuList() const;
  // Menus the application built itself (the link menus): only they may
  // clear the clipboard.
  bool builtByApplication() const { return m_builtByApplication; }
  void setBuiltByApplication(bool on) { m_builtByApplication = on; }

  // ------------------------------------------- answers to the base and cells
  bool isMenu() const override { return !m_nodes.empty(); }
  bool useTouchToPlay() const override { return false; }
  bool isContextMenu() const override { return false; }
  bool titleInTitle() const override { return m_isRoot; }
  std::string cellIdentifier() const override { return "MenuCell"; }
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation) const override { return true; }
  double bvRowHeight() const override;
  platform::ui::Color bvSelectionColor() const override;
  int minRowsForIndex() const override;
  Value getMenuId() const override;
  std::optional<std::string> getElementForIndexPath(platform::ui::IndexPath indexPath) const override;
  // Rows made by the application, on the list's first page.
  void addCustomItems(const Value& items);
  bool didShowSplashHelp(bool mark) override;
  // The first call registers with the artwork service (0x4, and 0x8 with
  // track images).
  void setImageLoader(bool trackImages) override;
  // Pushes the screen (moving it to the top when already in the stack).
  void _showInMainView(const std::shared_ptr<platform::ui::ViewController>& screen);
  void showNowPlaying() override;
  // The action key of a play mode ("load" "play", "add" "add",
  // "insert" "add-hold"); none for others.
  static std::optional<std::string> menuMode4PlayMode(const Value& playMode);

  // ------------------------------------------------------------ life
  void loadView() override;
  void viewWillAppear(bool animated) override;
  void announceListNew(YVBaseList& list) override;
  bool pushout() override;

  // ------------------------------------------------------------ table
  int numberOfSectionsInTableView(platform::ui::TableView& table) override;
  std::string titleForHeaderInSection(platform::ui::TableView& table, int section) override;
  bool tableViewHasSectionForKey(const std::string& key) const;
  // The cell class of the row (the registry's identifier).
  virtual std::string findCellIdentifierForIndexPath(platform::ui::IndexPath indexPath);
  std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(platform::ui::TableView& table,
                                                                    platform::ui::IndexPath indexPath) override;
  void configureCell(platform::ui::TableViewCell& cell, platform::ui::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::ui::TableView& table, platform::ui::IndexPath indexPath) override;
  virtual void didSelectRowAtContentIndexPath(platform::ui::IndexPath indexPath);
  // The hold of a row: its context menu.
  void directPlayWithIndexPath(platform::ui::IndexPath indexPath) override;

  // ------------------------------------------------------------ artwork
  void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                           const std::string& key) override;
  void announceTrackImageLoaded(const std::shared_ptr<const platform::Image>& image, const std::string& trackId,
                                const std::string& albumId) override;
  // A link check of a row (the row is the check's id): music gets
  // "executeURL" (and "playIcon"), anything else "executeURL" null.
  void getLinkCheckResult(const Value& row, bool isMusic, const std::string& finalUrl) override;
  Value* itemToComplete(int32_t row) override;

  // ------------------------------------------------------------ actions
  // The mutable action of the key for the row (its own, an alias, or the
  // base action made concrete), with the menu's context and the entered
  // text; null when there is none.
  Value findAction(const std::string& key, const Value& row, std::optional<platform::ui::IndexPath> indexPath) override;
  // "do", "go", another name the row declares, or none.
  std::optional<std::string> findDoGoAction(const Value& row) const;
  Value joinParamsFromBaseAction(const Value& baseAction, const Value& row) const;
  Value fixupInput(const Value& action, const Value& row, std::optional<platform::ui::IndexPath> indexPath) const;
  // 0, or -1 when the action is no dictionary or its "choices" no
  // non-empty array.
  int doAction(const Value& action, const Value& row, bool noNext) override;
  // 0, or -1 for a non-dictionary.
  int goAction(const Value& action, const Value& row, std::optional<platform::ui::IndexPath> indexPath);
  void itemPlayWithIndexPath(platform::ui::IndexPath indexPath, const std::string& key) override;
  virtual bool cancelItemplay(const Value& row) const;
  // The row's context menu (none while no context menu screen is
  // registered); the second form answers whether one was shown.
  void contextMenu(platform::ui::IndexPath indexPath) override;
  bool contextMenu(platform::ui::IndexPath indexPath, bool enforce);
  bool createContextMenu(const Value& row, std::optional<platform::ui::IndexPath> indexPath, bool enforce);
  Value playAllAction(const Value& row);
  // The rows a context menu of the row gets besides the server's: its play
  // all and share rows, for a row that plays when touched or leads to
  // music.
  Value playAndShareRows(const Value& row, const Value& action);
  std::string getItemTitle(const Value& row) const;
  virtual bool _isPlaylist(const Value& action, const Value& row) const;

  // ------------------------------------------------------ next windows
  void makeNextWindowCmd(int32_t requestId, const Value& row, const Value& action);
  void cmdCompleted(const Value& reply);
  void cmdError(const Value& reply);
  void performNextWindow(const std::string& name);
  void nextWindownowPlaying();
  void nextWindowplaylist();
  void nextWindowhome();
  void nextWindowparent();
  bool nextWindowplayNext();
  void nextWindowplayNextParent();
  void nextWindowgrandparent();
  void nextWindowrefresh();
  void nextWindowrefreshOrigin();

  // ------------------------------------------------------ replacements
  bool check4ReplacementAction(const Value& action, const Value& row);
  bool replacementAction_artwork(const Value& action, const Value& row);
  bool replacementAction_radios(const Value& action, const Value& row);
  bool replacementAction_albums(const Value& action, const Value& row);
  bool replacementAction_tracks(const Value& action, const Value& row);
  bool replacementAction_titles(const Value& action, const Value& row);
  bool replacementAction_artists(const Value& action, const Value& row);
  bool replacementAction_musicfolder(const Value& action, const Value& row);
  bool replacementAction_yvclearclipboard(const Value& action, const Value& row);

 protected:
  BVMenu();
  explicit BVMenu(platform::ui::TableViewStyle style);
  // A library screen of the action's parameters by its layout: sorted by
  // their "sort", the server's order becoming the given code (the given
  // code always with fixedSort); whether it opened.
  bool openListScreen(const char* className, const Value& action, const Value& row, int32_t sort, bool fixedSort = false);
  bool showReplacement(const std::shared_ptr<platform::ui::ViewController>& screen);
  // The initialisers' common part: plain style, the title and its back
  // button, the modal flag of a set-up window.
  void setUpWithTitle(const std::string& title, const Value& windowFields);
  // Makes the list of a command menu (or, with nodes, a node menu).
  void makeList();
  YVBaseList::ListAction menuListAction();
  // The row at a table position, or null.
  const Value* rowAt(platform::ui::IndexPath indexPath) const;
  // Modal screens open their menus modal too; pushed animated.
  void pushMenu(const std::shared_ptr<BVMenu>& menu);
  // Opens a screen of another library the way this screen opens its own:
  // modal in a modal flow, pushed animated; null is ignored.
  void pushScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
  // Presents a screen modally over the main container (over this screen
  // without one).
  void presentOverTabs(const std::shared_ptr<platform::ui::ViewController>& screen);
  // The visible menu cells.
  std::vector<SBCellBase*> visibleMenuCells();
  void setBackTitle(const std::string& title);

  Value m_cmd;
  bool m_isRoot = false;
  bool m_imageLoader = false;
  bool m_shownBefore = false;
  bool m_slideshow = false;
  Value m_windowFields;
  Value m_menuContext;
  std::map<int32_t, std::string> m_activeCmds;
  std::vector<std::string> m_nodes;
  std::string m_style;
  bool m_styleDecided = false;
  Value m_parentId;
  Value m_customItems = Value::array();
  bool m_builtByApplication = false;
};

}  // namespace yarvo
