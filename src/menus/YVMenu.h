#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "browse/YVTrackList.h"
#include "menus/MenuAnnounce.h"
#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/Image.h"
#include "server/YVNotifierList.h"

namespace yarvo {

class YVMenuMaster;

// The menu model.
//
// The class side keeps the one table from item id to menu item that the
// home menu, the node menus and the main menu's tabs read, the precedence
// by which items meet in it, the items of given nodes, the announcements of
// changed nodes to registered targets, the home-menu master list that feeds
// the table from the server, and the home-menu icons. Items are
// dictionaries; "YarvoItemType" tells who made one (a larger type wins).
//
// An instance is the list model behind one menu screen, of one of three
// kinds: a menu loaded page by page from the server for a command, a menu
// of the rows an item carries in its own "item_loop", and a node menu of
// home-menu items of the table. The model reads the window and base fields
// of the replies, puts the application's own rows on the first page, turns
// a reply without rows into one error row, works out how the rows are
// shown (images, lines, index, order) and builds the section index.
//
// Items from a server never carry the application's own types or screens:
// "YarvoItemType", "class", "classCMD" and "modalData" are taken out of
// every row that arrives (stripApplicationKeys). Main thread only.
class YVMenu : public YVTrackList, public MenuAnnounce {
 public:
  // "YarvoItemType" values.
  static constexpr int kItemTypeServerNode = 2;
  static constexpr int kItemTypeServerItem = 8;
  static constexpr int kItemTypeBuiltinScreen = 128;
  static constexpr int kItemTypeModalScreen = 256;
  // The weight an item gets when it has none.
  static constexpr int kDefaultWeight = 9999;
  // Case-insensitive, numeric and diacritic-insensitive.
  static constexpr uint32_t kCompareOptions = 193;

  // ------------------------------------------------------------ the table
  // Merges one item into the table; answers whether the table changed in a
  // way that the item's node must be announced. Anything but a dictionary,
  // an id on the current server's ignore list, an item without id and an
  // item that meets a stored one of higher type (replace off) are refused.
  // A server item whose id the current server maps to a built-in flag is
  // handed to the shell instead (ModelShell::initYarvoMenuItems with the
  // item).
  static bool addMenuItem(Value item, bool replace);
  // Removes the stored item with the dictionary's "id"; a built-in screen
  // item (type 128) only with enforce. Answers the removed item's "node",
  // or null when nothing was removed.
  static Value removeMenuItem(const Value& item, bool enforce);
  static Value removeMenuItem(const Value& item) { return removeMenuItem(item, false); }
  // The stored items whose "node" is one of the ids, leaving out those
  // party mode hides and node items without children; in no order.
  static std::vector<Value> menuForNodes(const std::vector<std::string>& nodeIds);
  // The table itself: id to item (also party mode's source of items).
  static const Value& allMenus();
  // The stored item of the id, or null.
  static const Value* menuItem(const std::string& id);
  // Empties the table.
  static void clearAllMenus();
  // The node an item is listed under once merged: the remapped node of its
  // id, else its own "node"; nothing without one.
  static std::optional<std::string> nodeOfItem(const Value& item);
  // Takes the application's own keys out of an item that came from a
  // server, and out of the rows of its "item_loop" at any depth.
  static void stripApplicationKeys(Value& item);
  // The node ids of a node id or an array of them (other values skipped).
  static std::vector<std::string> nodeIdsOf(const Value& nodes);

  // ---------------------------------------------------------- menu events
  // For every target registered for 0x10, announceMenuChanged with the
  // nodes (an array of ids, or null for everything) on the next turn of
  // the main loop.
  static void notifyMenus(const Value& nodeIds);
  // Adds the target, or ORs the mask into its registration; null is
  // ignored. The target is held weakly.
  static void registerMasterNotifier(MenuAnnounce* target, std::weak_ptr<const void> life, uint32_t mask);
  template <class T>
    requires std::is_base_of_v<platform::Trackable, T> && std::is_convertible_v<T*, MenuAnnounce*>
  static void registerMasterNotifier(T* target, uint32_t mask) {
    if (target) registerMasterNotifier(target, target->lifeToken(), mask);
  }
  // Removes the target's first registration. (Takes the target as a menu
  // target: the list's own unregisterNotifiersForTarget, which forgets a
  // list's owner, stays the list's.)
  static void unregisterNotifiersForTarget(const MenuAnnounce* target);
  static const YVNotifierList<MenuAnnounce>& masterNotifiers();

  // ------------------------------------------------ the home-menu master
  // The master list, made on the first call (which also registers the
  // class, once per model context, for current-server changes); the same object
  // until the current server changes.
  static std::shared_ptr<YVMenuMaster> menusMaster();
  // The master, or null while none is made.
  static std::shared_ptr<YVMenuMaster> masterIfMade();
  // The master goes (ending its subscription); the next menusMaster makes
  // a new one.
  static void releaseMaster();
  // A new current server (or a rebuild asked for with the same server):
  // the master goes (unsubscribing first), the table is emptied,
  // everything is announced as changed (null), and a new master is made.
  static void notifyServerChange();

  // ------------------------------------------------------ home-menu icons
  // The item's home-menu icon: the cached image of its "menuIcon" (resolved
  // against the current server's base URL), else null, and the load is
  // queued; null without a "menuIcon" text or a "node". When the image
  // arrives, the shell marks each waiting item's id and its node is
  // announced.
  static std::shared_ptr<const platform::Image> loadArtwork4Item(const Value& item);
  // The artwork service's report of an image by URL (row -1).
  static void announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                  const std::string& key);

  // ------------------------------------------------------------ instances
  // A menu loaded from the current server for the command {"cmd", "params"}
  // (its parameters get "useContextMenu" 1 and "userInterfaceIdiom"
  // "Yarvo"); the home-menu items of the menu id's node go on top of its
  // first page. Starts loading at once.
  static std::shared_ptr<YVMenu> initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                 ListAction action, size_t capacity);
  // A menu of the item's "item_loop" rows, handed over on the next turn of
  // the main loop; no loader.
  static std::shared_ptr<YVMenu> initWithData(const Value& item, int32_t sort, ListAction action, size_t capacity);
  // A node menu: the home-menu items under the node id (or array of ids),
  // following the menu events of those nodes; complete at once, sorted by
  // node and weight on the next turn.
  static std::shared_ptr<YVMenu> initWithNodes(const Value& nodes, ListAction action);
  ~YVMenu() override;

  // --- the list's query and pages ---
  Value cmdLoadDict() const override { return m_cmd; }
  std::string loopIdentifier() const override { return "item_loop"; }
  // 100 first and 200 further for the first load; a reload 100 and 300.
  void setIncrements() override;
  uint32_t ownQueryCompareOptions() const override { return kCompareOptions; }
  // Menus never skip leading articles.
  YVIgnoredArticles ignoredArticles() const override { return YVIgnoredArticles(); }
  // A page: the title, the window and base fields, the application's rows
  // and the analysis of the first page, then popList.
  void popCometdList(const Value& message) override;
  // A reply without rows becomes the one error row.
  void popList(const Value& data) override;
  // The server's own count and rows of the page being taken.
  PageFigures loaderPageFigures(const Value& data, size_t items) const override;
  // No retry: the failed state with the text.
  void popError(const std::string& message) override;
  // A failure without a text (a malformed push of the master).
  void popError(std::nullopt_t);
  void indexMake() override;
  const std::vector<YVIndexElement>* metaIndex() const override { return nullptr; }
  // The leading words the index skips: none.
  std::vector<std::string> ignoredarticles() const { return {}; }
  // Rows that are tracks (track menus count theirs).
  virtual int32_t playableTracks() const { return 0; }

  // --- the steps of a page (rows: an array, changed in place) ---
  // The home-menu items of customNodes on top of the first page, rows that
  // are no dictionary or repeat an inserted label out, line breaks in the
  // texts, then addCustomItems. Answers the correction to the row count
  // (rows removed less rows added).
  virtual int32_t preprocessList(Value& rows);
  // The custom rows whose label is not shown yet: weight 0 on top, others
  // at the end (first page only). Answers the number added.
  int32_t addCustomItems(Value& rows);
  // Lowers "count" by the correction, to at least 0.
  static void fixupDictCount(Value& data, int32_t correction);
  // How the rows are shown (images, lines, index, order); track menus also
  // number their tracks.
  virtual void analyzeList(Value& rows);
  void processWindowFields(Value& data);
  void processBaseFields(Value& data);

  // Node menus rebuild on events of their nodes; null changes nothing.
  void announceMenuChanged(const Value& nodeIds) override;

  // --- fields ---
  const Value& cmd() const { return m_cmd; }
  void setCmd(const Value& cmd) { m_cmd = cmd; }
  const std::optional<std::string>& title() const { return m_title; }
  void setTitle(const std::optional<std::string>& title) { m_title = title; }
  const std::vector<std::string>& nodes() const { return m_nodes; }
  void setNodes(std::vector<std::string> nodes) { m_nodes = std::move(nodes); }
  const std::vector<std::string>& customNodes() const { return m_customNodes; }
  void setCustomNodes(std::vector<std::string> nodes) { m_customNodes = std::move(nodes); }
  // An array of rows; an empty array clears them.
  const Value& customItems() const { return m_customItems; }
  void setCustomItems(const Value& items);
  // The list's loader (it owns it); null for data and node menus.
  YVListLoader* requestor() const { return loader(); }
  const Value& baseFields() const { return m_base; }
  const Value& windowFields() const { return m_winFields; }
  bool isModal() const { return m_isModal; }
  bool isMenuStyle() const { return m_isMenuStyle; }
  bool isSettingsStyle() const { return m_isSettingsStyle; }
  bool isSlider() const { return m_isSlider; }
  bool isFullscreen() const { return m_isFullscreen; }
  bool isError() const { return m_isError; }
  bool hasImages() const { return m_hasImages; }
  bool noIndex() const { return m_noIndex; }
  int32_t maxLines() const { return m_maxLines; }
  bool isNodeMenu() const { return !m_nodes.empty(); }
  // A row to add keys to in place (a link check's result); null past the
  // end.
  Value* rowToComplete(int32_t row) { return row < 0 ? nullptr : entryToComplete(static_cast<size_t>(row)); }

  // The lines of a text: each backslash-n pair becomes a line break.
  static std::string lineBreaks(const std::string& text);

 protected:
  YVMenu();
  // What the initialisers do, for subclasses made the same way.
  void startWithCommand(const Value& command, const Value& menuId, int32_t sort, ListAction action, size_t capacity);
  void startWithData(const Value& item, int32_t sort, ListAction action);
  // Subclasses' own analyses clear and set these.
  void setIsMenuStyle(bool on) { m_isMenuStyle = on; }
  void setIsSettingsStyle(bool on) { m_isSettingsStyle = on; }
  void setIsSlider(bool on) { m_isSlider = on; }
  void setIsFullscreen(bool on) { m_isFullscreen = on; }
  void setHasImages(bool on) { m_hasImages = on; }
  void setNoIndex(bool on) { m_noIndex = on; }
  void setMaxLines(int32_t lines) { m_maxLines = lines; }
  // The page's own steps between the window fields and the count's
  // correction: the rows' preprocessing and, on a request's first page,
  // the base fields and the analysis. Answers the page's correction (rows
  // removed less rows added). Subclasses order the steps their own way.
  virtual int32_t takePage(Value& data);
  // A menu loaded for a command sent as it is (no parameters added).
  void startWithCommandAsGiven(const Value& command, int32_t sort, ListAction action, size_t capacity);

 private:
  // Puts the rows of the node menu's nodes in, complete, and sorts on the
  // next turn.
  void takeNodeRows();
  void sortOnNextTurn();

  Value m_cmd;
  Value m_base;
  Value m_winFields;
  std::optional<std::string> m_title;
  bool m_isModal = false;
  bool m_isMenuStyle = false;
  bool m_isSettingsStyle = false;
  bool m_isSlider = false;
  bool m_isFullscreen = false;
  bool m_hasImages = false;
  bool m_isError = false;
  bool m_noIndex = false;
  int32_t m_maxLines = 0;  // only grows
  std::vector<std::string> m_nodes;
  std::vector<std::string> m_customNodes;
  Value m_customItems = Value::array();
  bool m_reloads = false;  // the first load has been started
  // The rows removed less the rows added, over the pages of the request so
  // far: every page's count is lowered by it, so the count stays that of
  // the rows the list will hold.
  int32_t m_requestCorrection = 0;
  // The server's figures of the page being taken (a command page).
  std::optional<PageFigures> m_serverPage;
};

}  // namespace yarvo
