/*
 * Builds the table screen for a list of menu rows, from a server command, node ids or rows already
 * in hand, and keeps it in step with its YVMenu list. The factories store title, window fields,
 * command and sort order; then makeList creates the list, either at once or, for root screens,
 * when the view first appears. The list reports back through announceListNew, which merges window
 * fields and titles into the screen. For each row, findCellIdentifierForIndexPath picks a cell
 * class, which then supplies both the height and the drawing. Artwork and link checks arrive later
 * and update the visible cells in place.
 */
#include "menus/ui/BVMenu.h"

#include <algorithm>
#include <limits>

#include "browse/YVAlbums.h"
#include "browse/YVSortCodes.h"
#include "menus/YVMenu.h"
#include "menus/ui/MenuCellRegistry.h"
#include "browse/ui/SBCellBase.h"
#include "menus/ui/MenuSeams.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DecodedImage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"

namespace yarvo {

using namespace platform::ui;

namespace {

// Passed to the slideshow maker and to YVMenu::initWithCommand alike, so both kinds of list are
// asked for with the same capacity.
constexpr size_t kCommandCapacity = 100;
// Upper bound, inclusive, of a list without letter sections: 50 rows get none, 51 may. Lists in
// server order are exempt, see tableViewHasSectionForKey.
constexpr int32_t kFewRowsForLetters = 50;

// One maker shared by every menu. As a function-local static it exists from the first call,
// whichever translation unit makes it, and it stays empty until setSlideshowListMaker fills it.
BVMenu::ListMaker& slideshowListMaker() {
  static BVMenu::ListMaker maker;
  return maker;
}

bool hasKey(const Value& row, const char* key) { return nonNullObjextForKey(row, key) != nullptr; }

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether artwork arrived for a key matches what a cell waits for: a
// numeric id only the whole id; an address by its ending.
bool artworkMatches(const std::string& waitingFor, const std::string& arrived) {
  // An empty text is an ending of every key, so without this test such a cell would accept any
  // artwork.
  if (waitingFor.empty()) return false;
  // Ids need the whole comparison because endings collide: "12" is also the ending of "312".
  if (allDigits(waitingFor)) return waitingFor == arrived;
  // The size test comes first, since the subtraction below is unsigned and would wrap for a
  // shorter key. Waiting for "cover.png" accepts "a/cover.png" but not "cover.png.old".
  return arrived.size() >= waitingFor.size() &&
         arrived.compare(arrived.size() - waitingFor.size(), waitingFor.size(), waitingFor) == 0;
}

}  // namespace

void BVMenu::setSlideshowListMaker(ListMaker maker) { slideshowListMaker() = std::move(maker); }

// --- making ---

BVMenu::BVMenu() : BVBase(TableViewStyle::Plain) {}

BVMenu::BVMenu(TableViewStyle style) : BVBase(style) {}

// The registration holds a plain pointer to this screen, so it has to end with the screen.
// m_imageLoader tells whether one was ever made.
BVMenu::~BVMenu() {
  if (m_imageLoader) YVAlbums::albumsClass().unregisterNotifiersForTarget(this);
}

void BVMenu::setBackTitle(const std::string& title) {
  navigationItem()->setBackBarButtonItem(std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Plain));
}

// Shared first step of the factories; it makes no list. Window fields that are no object are
// stored as null, so later code needs just an is_object test. A "setupWindow" field makes the
// screen modal from the start.
void BVMenu::setUpWithTitle(const std::string& title, const Value& windowFields) {
  setListTitle(title);
  setTitle(title);
  setBackTitle(title);
  m_imageLoader = false;
  m_windowFields = windowFields.is_object() ? windowFields : Value();
  if (nonNullObjextForKey(m_windowFields, "setupWindow")) setIsModal(true);
}

YVBaseList::ListAction BVMenu::menuListAction() { return listAction(); }

// Node ids win over a command, and a slideshow without a registered maker falls back to the
// ordinary command list. Reads m_cmd, m_parentId, m_nodes, m_slideshow and the sort order, so
// these must be set before the call.
void BVMenu::makeList() {
  std::shared_ptr<YVMenu> list;
  if (!m_nodes.empty()) {
    list = YVMenu::initWithNodes(Value(m_nodes), menuListAction());
  } else if (m_slideshow && slideshowListMaker()) {
    list = slideshowListMaker()(m_cmd, m_parentId, sortOrder(), menuListAction(), kCommandCapacity);
  } else {
    list = YVMenu::initWithCommand(m_cmd, m_parentId, sortOrder(), menuListAction(), kCommandCapacity);
  }
  // Given before setMyList, so the list already has its custom entries when the screen takes it
  // over.
  if (list) list->setCustomItems(m_customItems);
  setMyList(list);
}

// Makes the list at once, unlike the root variants, so the command, parent id and sort order are
// stored first.
std::shared_ptr<BVMenu> BVMenu::initWithTitle(const std::string& title, const Value& command,
                                              const Value& windowFields, const Value& menuId, int32_t sortOrder) {
  std::shared_ptr<BVMenu> menu(new BVMenu());
  menu->setUpWithTitle(title, windowFields);
  menu->m_cmd = command;
  menu->m_parentId = menuId;
  menu->setSortOrder(sortOrder);
  menu->makeList();
  return menu;
}

std::shared_ptr<BVMenu> BVMenu::initSlideshowWithTitle(const std::string& title, const Value& command,
                                                       const Value& windowFields, const Value& menuId,
                                                       int32_t sortOrder) {
  std::shared_ptr<BVMenu> menu(new BVMenu());
  menu->setUpWithTitle(title, windowFields);
  menu->m_cmd = command;
  menu->m_parentId = menuId;
  // Has to precede makeList, which chooses the maker by this flag.
  menu->m_slideshow = true;
  menu->setSortOrder(sortOrder);
  menu->makeList();
  return menu;
}

std::shared_ptr<BVMenu> BVMenu::initWithTitle(const std::string& title, const Value& data, int32_t sortOrder) {
  return initWithTitle(title, data, sortOrder, YVMenu::DataOrigin::Outside);
}

// The rows come from the data's "item_loop", so neither a command nor makeList is involved.
// Returns null, before any screen is made, when that key holds no array. An object under "window"
// becomes the window fields.
std::shared_ptr<BVMenu> BVMenu::initWithTitle(const std::string& title, const Value& data, int32_t sortOrder,
                                              YVMenu::DataOrigin origin) {
  const Value* rows = arrayForKey(data, "item_loop");
  if (!rows) return nullptr;
  std::shared_ptr<BVMenu> menu(new BVMenu());
  const Value* window = dictionaryForKey(data, "window");
  menu->setUpWithTitle(title, window ? *window : Value());
  menu->setSortOrder(sortOrder);
  menu->setMyList(YVMenu::initWithData(data, sortOrder, menu->menuListAction(), rows->size(), origin));
  return menu;
}

// Leaves the list unmade; viewWillAppear makes it when the screen is first shown. Custom entries
// added in between wait in m_customItems.
std::shared_ptr<BVMenu> BVMenu::initWithRootTitle(const std::string& title, const Value& command,
                                                  const Value& windowFields, const Value& menuId,
                                                  int32_t sortOrder) {
  std::shared_ptr<BVMenu> menu(new BVMenu());
  menu->setUpWithTitle(title, windowFields);
  menu->m_isRoot = true;
  menu->navigationItem()->setTitle(title);
  menu->m_cmd = command;
  menu->m_parentId = menuId;
  menu->setSortOrder(sortOrder);
  // No command means the built-in home menu. Its node weight order replaces whatever sort order
  // was passed: a call with SortOrderServer and a null command ends with SortOrderNodeWeight.
  if (command.is_null()) {
    menu->m_nodes = {"myMusic", "home"};
    menu->setSortOrder(SortOrderNodeWeight);
  }
  return menu;
}

std::shared_ptr<BVMenu> BVMenu::initWithRootTitle(const std::string& title, const Value& command) {
  return initWithRootTitle(title, command, Value(), Value(), SortOrderServer);
}

// The list is made on first appearance, as for the other root screens; with no nodes in m_nodes,
// makeList would turn to the command instead.
std::shared_ptr<BVMenu> BVMenu::initWithNodeTitle(const std::string& title, const Value& nodes,
                                                  const Value& windowFields) {
  std::shared_ptr<BVMenu> menu(new BVMenu());
  menu->setUpWithTitle(title, windowFields);
  menu->m_isRoot = true;
  menu->navigationItem()->setTitle(title);
  menu->m_nodes = YVMenu::nodeIdsOf(nodes);
  menu->setSortOrder(SortOrderNodeWeight);
  return menu;
}

std::shared_ptr<ViewController> BVMenu::make(const ScreenRequest& request) {
  std::shared_ptr<BVMenu> menu;
  switch (request.kind) {
    case ScreenRequest::Kind::NodeMenu:
      menu = initWithNodeTitle(request.title, request.nodes, request.windowFields);
      break;
    case ScreenRequest::Kind::ServerMenu:
      // A home-menu item opens its tab; other callers a server menu.
      if (request.item.is_object() && !request.modal) {
        menu = initWithRootTitle(request.title, request.command, request.windowFields, request.menuId,
                                 static_cast<int32_t>(request.sortOrder));
      } else {
        menu = initWithTitle(request.title, request.command, request.windowFields, request.menuId,
                             static_cast<int32_t>(request.sortOrder));
      }
      break;
    // Passes just the title and the command, so the order is the server's, or node weight when the
    // command is null.
    case ScreenRequest::Kind::BuiltinScreen:
      menu = initWithRootTitle(request.title, request.command);
      break;
  }
  // Reached with null when the kind matches no case above.
  if (!menu) return nullptr;
  // Works for both kinds of screen: a list that exists gets the entries now, a root screen's list
  // gets them in makeList.
  if (request.customItems.is_array() && !request.customItems.empty()) menu->addCustomItems(request.customItems);
  if (request.modal) menu->setIsModal(true);
  return menu;
}

// Null before a list is made and also when the list is of another type, so callers test the
// result.
YVMenu* BVMenu::menuList() const { return dynamic_cast<YVMenu*>(myList().get()); }

// --- answers ---

double BVMenu::bvRowHeight() const {
  const YVMenu* list = menuList();
  return list && (list->hasImages() || list->maxLines() >= 2) ? kTallRowHeight : kRowHeight;
}

Color BVMenu::bvSelectionColor() const {
  return insideNowPlayingPage() ? Color::rgb255(145, 181, 225) : Color::rgb255(29, 74, 128);
}

int BVMenu::minRowsForIndex() const {
  const YVMenu* list = menuList();
  // The largest int as threshold keeps a list that refuses an index from getting one, whatever its
  // length.
  return list && list->noIndex() ? std::numeric_limits<int>::max() : BVBase::minRowsForIndex();
}

// The screen's own "windowId", in any letter case, goes before the one inside "base", which must
// be spelled exactly. Null when neither is there.
Value BVMenu::getMenuId() const {
  if (!m_windowFields.is_object()) return Value();
  if (const Value* id = nonNullObjextForCaseInsensitiveKey(m_windowFields, "windowId")) return *id;
  if (const Value* base = dictionaryForKey(m_windowFields, "base")) {
    if (const Value* id = nonNullObjextForKey(*base, "windowId")) return *id;
  }
  return Value();
}

std::optional<std::string> BVMenu::getElementForIndexPath(IndexPath indexPath) const {
  const Value* row = rowAt(indexPath);
  return row ? stringForKey(*row, "id") : std::nullopt;
}

// Replaces earlier custom entries instead of adding to them; a value that is no array clears them.
// The copy kept here serves a list made later.
void BVMenu::addCustomItems(const Value& items) {
  m_customItems = items.is_array() ? items : Value::array();
  if (YVMenu* list = menuList()) list->setCustomItems(m_customItems);
}

// For a menu the answer is true without asking the base class, which then never sees the mark
// flag.
bool BVMenu::didShowSplashHelp(bool mark) { return isMenu() || BVBase::didShowSplashHelp(mark); }

// Registers once for the life of the screen. The mask of the first call stays, since later calls
// return at the top whatever they ask for.
void BVMenu::setImageLoader(bool trackImages) {
  if (m_imageLoader) return;
  m_imageLoader = true;
  uint32_t mask = ArtworkAnnounce::kAlbumImageLoaded;
  if (trackImages) mask |= ArtworkAnnounce::kTrackImageLoaded;
  YVAlbums::albumsClass().registerMasterNotifier(this, mask);
}

void BVMenu::_showInMainView(const std::shared_ptr<ViewController>& screen) {
  if (!screen) return;
  if (NavigationController* nav = navigationController()) nav->pushViewControllerStackSafe(screen, true);
}

void BVMenu::showNowPlaying() {
  m_activeCmds.clear();
  BVBase::showNowPlaying();
}

// Translates a play mode into the name of a menu action: "insert", for example, gives "add-hold".
// Other modes, null included, give no value.
std::optional<std::string> BVMenu::menuMode4PlayMode(const Value& playMode) {
  if (playMode == "load") return "play";
  if (playMode == "add") return "add";
  if (playMode == "insert") return "add-hold";
  return std::nullopt;
}

// --- life ---

void BVMenu::loadView() {
  BVBase::loadView();
  // Every row answers its own height.
  tableView()->setUsesPerRowHeights(true);
}

// Three cases: no list yet, so it is made here; a return to the screen, so the list is refreshed;
// and a first appearance with a list made by the factory, which needs neither.
void BVMenu::viewWillAppear(bool animated) {
  if (!myList()) {
    makeList();
  } else if (m_shownBefore) {
    refreshView(YVBaseList::RefreshMode::ReplaceHead);
  }
  // Set after the test above, or the first appearance would count as a return and refresh a list
  // just made.
  m_shownBefore = true;
  BVBase::viewWillAppear(animated);
}

// Clears the running commands, takes over what the new list says about its window, and then lets
// the base class announce it, so the base sees the updated title and modal state.
void BVMenu::announceListNew(YVBaseList& list) {
  m_activeCmds.clear();
  if (auto* menu = dynamic_cast<YVMenu*>(&list)) {
    const Value& fields = menu->windowFields();
    if (fields.is_object() && !fields.empty()) {
      if (m_windowFields.is_object()) {
        // Key by key, so the list's values win and other fields stay: {windowId: a, base: b}
        // merged with {windowId: c} gives {windowId: c, base: b}.
        for (auto it = fields.begin(); it != fields.end(); ++it) m_windowFields[it.key()] = it.value();
      } else {
        m_windowFields = fields;
      }
    }
    if (menu->title() && *menu->title() != listTitle()) {
      setListTitle(*menu->title());
      setBackTitle(*menu->title());
    }
    if (menu->isModal() && !isModal()) {
      // A set-up flow that was not opened modally: Cancel leaves it.
      setIsModal(true);
      navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
          BarButtonSystemItem::Cancel, ControlAction::make(this, "dismissMe", [this](Control*, const Event*) {
            // Decided at the tap, not when the button is made: a presented navigation stack is
            // dismissed as a whole, otherwise the flow is backed out of.
            NavigationController* nav = navigationController();
            if (nav && nav->presentingViewController()) {
              dismissMe();
            } else {
              backOut();
            }
          })));
      setPlayModeButton(nullptr);
    }
  }
  BVBase::announceListNew(list);
}

// Opens the first row by itself when its tap action is "go" and that action leads to a playlist.
// Returns false, with nothing opened, if the "inhibitPushout" switch is on, there is no first row,
// or either condition fails.
bool BVMenu::pushout() {
  if (YVAppState::switchIsOn(Value("inhibitPushout"))) return false;
  const YVBaseList* list = myList().get();
  const Value* row = list ? list->entryForRow(0) : nullptr;
  if (!row || !row->is_object()) return false;
  // A copy, because the pointer refers into the list, and the row must stay valid while goAction
  // runs.
  const Value keep = *row;
  if (findDoGoAction(keep) != "go") return false;
  const Value action = findAction("go", keep, std::nullopt);
  if (!_isPlaylist(action, keep)) return false;
  goAction(action, keep, IndexPath{0, 0});
  setPopout(true);
  return true;
}

// --- table ---

const Value* BVMenu::rowAt(IndexPath indexPath) const { return entryForIndexPath(indexPath); }

// There is at least one section, even without a list, and the offset item adds one in front. Three
// index entries with an offset item give 4; no list and no offset item give 1.
int BVMenu::numberOfSectionsInTableView(TableView&) {
  const int sections = myList() ? static_cast<int>(myList()->indexes().size()) : 0;
  return std::max(1, sections) + (offsetItem() ? 1 : 0);
}

bool BVMenu::tableViewHasSectionForKey(const std::string& key) const {
  const YVBaseList* list = myList().get();
  if (!list) return false;
  // In server order the key does not matter: one row is enough.
  if (list->sort() == SortOrderServer) return list->count() > 0;
  if (list->count() <= static_cast<size_t>(kFewRowsForLetters)) return false;
  return list->hasSectionForKey(key);
}

std::string BVMenu::titleForHeaderInSection(TableView&, int section) {
  int s = section;
  // The offset item occupies section 0 and has no title. The others shift down by one to match the
  // list's indexes, so table section 2 is index 1.
  if (offsetItem()) {
    if (s == 0) return {};
    --s;
  }
  if (s == 0) return m_isRoot ? std::string() : listTitle();
  const YVBaseList* list = myList().get();
  if (!list || static_cast<size_t>(s) >= list->indexes().size()) return {};
  const YVMenu* menu = menuList();
  if (menu && menu->isFullscreen()) {
    // A fullscreen menu takes its header from the text of the first row of the whole list, not of
    // the section.
    const Value* first = list->entryForRow(0);
    return first ? stringForKey(*first, "text").value_or("") : std::string();
  }
  switch (list->sort()) {
    case SortOrderTextkey:
    case SortOrderText: {
      // Letter headers come from the index elements at the same position, and are left blank where
      // the list has no section for that letter.
      const auto& titles = indexElements();
      if (static_cast<size_t>(s) >= titles.size()) return {};
      return tableViewHasSectionForKey(titles[static_cast<size_t>(s)]) ? titles[static_cast<size_t>(s)] : std::string();
    }
    case SortOrderWeight:
    case SortOrderNodeWeight:
    case SortOrderServer:
      return list->indexes()[static_cast<size_t>(s)].key.value_or("");
    default:
      return {};
  }
}

// The first test that matches decides, so the order matters: a row with both "slider" and "input"
// gets the slider cell, and the image and two-line cells are reached by rows without a control of
// their own. heightForRowAtIndexPath asks here too, so height and cell agree.
std::string BVMenu::findCellIdentifierForIndexPath(IndexPath indexPath) {
  const Value* found = rowAt(indexPath);
  if (!found) return MenuCellRegistry::kBaseCell;
  const Value& row = *found;
  const YVMenu* list = menuList();
  // Window fields are looked for in the screen, then in the list, then in the row itself; the
  // first object found is used whole, without merging.
  const Value* window = m_windowFields.is_object() ? &m_windowFields : nullptr;
  if (!window && list && list->windowFields().is_object()) window = &list->windowFields();
  if (!window) window = dictionaryForKey(row, "window");
  // Worked out from the command on the first row and kept for the screen. A true "slideshow"
  // parameter beats "type"; a type other than "slideshow", or none, becomes "non-slideshow".
  if (!m_styleDecided) {
    m_styleDecided = true;
    const Value* params = dictionaryForKey(m_cmd, "params");
    m_style = params ? stringForKey(*params, "type").value_or("") : std::string();
    if (params && boolOf(nonNullObjextForKey(*params, "slideshow"))) {
      m_style = "slideshow";
    } else if (m_style != "slideshow") {
      m_style = "non-slideshow";
    }
  }
  if (hasKey(row, "icon") && (hasKey(row, "showBigArtwork") || m_style == "slideshow")) return "SBCellVar";
  if (nonNullObjextForCaseInsensitiveKey(row, "textarea")) return "SBCellVar";
  // The error row of a reply without rows shows its whole text (in the
  // variable-height row's error colour), not two lines of it.
  if (list && list->isError()) return "SBCellVar";
  if (hasKey(row, "slider")) return "SBCellSlider";
  if (hasKey(row, "input")) return "SBCellInput";
  if (hasKey(row, "selectedIndex")) return "SBCellSelection";
  if (hasKey(row, "checkbox")) return "SBCellSwitch";
  // A slider may also sit in the row's first nested item; later items are not looked at.
  if (const Value* loop = arrayForKey(row, "item_loop")) {
    const Value* first = dictionaryAtIndex(*loop, 0);
    if (first && hasKey(*first, "slider")) return "SBCellSlider";
  }
  if ((list && list->hasImages()) || (window && stringForKey(*window, "menuStyle") == "multiline")) {
    return "SBCellImage";
  }
  return list && list->maxLines() >= 2 ? "SBCellDual" : MenuCellRegistry::kBaseCell;
}

// Tries a reusable cell, then the registered class, then the base class, then a plain cell, so the
// table gets a cell in each case. A fallback cell keeps the identifier asked for and is found
// again under it.
std::shared_ptr<TableViewCell> BVMenu::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const bool special = offsetItem() && indexPath.section == 0;
  const std::string identifier = special ? "SBSpecialCell" : findCellIdentifierForIndexPath(indexPath);
  std::shared_ptr<TableViewCell> cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) {
    const MenuCellRegistry::CellClass* cellClass = MenuCellRegistry::find(identifier);
    if (!cellClass || !cellClass->produceCell) cellClass = MenuCellRegistry::find(MenuCellRegistry::kBaseCell);
    if (cellClass && cellClass->produceCell) cell = cellClass->produceCell(identifier);
  }
  if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  // Runs for reused cells too, which still show their former row.
  configureCell(*cell, indexPath);
  return cell;
}

void BVMenu::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    BVBase::configureCell(cell, indexPath);
    return;
  }
  const int32_t row = rowForIndexPath(indexPath);
  // The tag links a visible cell to its list row; announceImageLoaded and getLinkCheckResult rely
  // on it to find the row or the cell again.
  cell.setTag(row);
  auto* menuCell = dynamic_cast<SBCellBase*>(&cell);
  const Value* item = myList() ? myList()->entryForRow(row) : nullptr;
  // With no entry for the row, the cell is tagged but not drawn.
  if (menuCell && item) menuCell->drawItem(*item, myList().get(), *this);
}

double BVMenu::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) return kRowHeight;
  const Value* row = rowAt(indexPath);
  const MenuCellRegistry::CellClass* cellClass = MenuCellRegistry::find(findCellIdentifierForIndexPath(indexPath));
  if (!row || !cellClass || !cellClass->cellHeightForItem) return kRowHeight;
  return cellClass->cellHeightForItem(*row, myList().get(), *this);
}

// A menu row opens its context menu here; playing directly is left to the base class for the
// offset item.
void BVMenu::directPlayWithIndexPath(IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    BVBase::directPlayWithIndexPath(indexPath);
    return;
  }
  contextMenu(indexPath);
}

std::vector<SBCellBase*> BVMenu::visibleMenuCells() {
  std::vector<SBCellBase*> cells;
  if (!isViewLoaded()) return cells;
  for (TableViewCell* cell : tableView()->visibleCells()) {
    if (auto* menuCell = dynamic_cast<SBCellBase*>(cell)) cells.push_back(menuCell);
  }
  return cells;
}

// --- artwork ---

void BVMenu::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t row,
                                 const std::string& key) {
  const Image shown = imageFromDecoded(image);
  // Row -1 means the artwork belongs to no particular row: each visible cell is tested by the text
  // it waits for, or by the album of that text taken as a track, and several cells may get the
  // image.
  if (row == -1) {
    for (SBCellBase* cell : visibleMenuCells()) {
      const auto waiting = cell->currentArtworkString();
      if (!waiting) continue;
      const auto album = YVAlbums::getAlbum4Track(Value(*waiting));
      if (artworkMatches(*waiting, key) || (album && artworkMatches(*album, key))) cell->setImage(shown);
    }
    return;
  }
  const YVBaseList* list = myList().get();
  if (!list) return;
  // The row number is not used for the lookup. Visible cells are compared by album key, and the
  // first match takes the image and ends the search.
  for (SBCellBase* cell : visibleMenuCells()) {
    const Value* item = list->entryForRow(cell->tag());
    if (!item) continue;
    const Value* params = dictionaryForKey(*item, "params");
    std::optional<std::string> album;
    if (params) album = stringForKey(*params, "album_id");
    // "album" counts when "album_id" gives no text.
    if (params && !album) album = stringForKey(*params, "album");
    std::optional<std::string> iconAlbum;
    if (const auto iconId = stringForKey(*item, "icon-id")) iconAlbum = YVAlbums::getAlbum4Track(Value(*iconId));
    if ((album && *album == key) || (iconAlbum && artworkMatches(*iconAlbum, key))) {
      cell->setImage(shown);
      return;
    }
  }
}

void BVMenu::announceTrackImageLoaded(const std::shared_ptr<const platform::Image>& image, const std::string& trackId,
                                      const std::string& albumId) {
  YVAlbums::setTrack(Value(trackId), Value(albumId));
  const Image shown = imageFromDecoded(image);
  for (SBCellBase* cell : visibleMenuCells()) {
    // A cell that waits for nothing holds no value and so never equals the track id.
    if (cell->currentArtworkString() == trackId) cell->setImage(shown);
  }
}

Value* BVMenu::itemToComplete(int32_t row) {
  YVMenu* list = menuList();
  return list ? list->rowToComplete(row) : nullptr;
}

// Writes the result of a link check into the list's row and redraws it if visible. Does nothing
// when the row is no longer in the list.
void BVMenu::getLinkCheckResult(const Value& row, bool isMusic, const std::string& finalUrl) {
  YVMenu* list = menuList();
  if (!list) return;
  const auto& rows = list->theList();
  // The row is found by value, since positions may have shifted during the check. Of equal rows,
  // the first is updated.
  const auto at = std::find(rows.begin(), rows.end(), row);
  if (at == rows.end()) return;
  const auto index = static_cast<int32_t>(at - rows.begin());
  Value* target = list->rowToComplete(index);
  if (!target || !target->is_object()) return;
  if (isMusic) {
    (*target)["executeURL"] = finalUrl;
    // The parser is optional: without it, or when its answer has no "icon", the row still gets its
    // "executeURL" and no new "playIcon".
    if (ScreenRegistry::hasLayout(menus::kParsePlaybackURL)) {
      auto parsed = ScreenRegistry::loadLayout<Value, Value>(menus::kParsePlaybackURL, Value(finalUrl));
      if (parsed) {
        if (const Value* icon = nonNullObjextForKey(*parsed, "icon")) (*target)["playIcon"] = *icon;
      }
    }
  } else {
    // Not checked again.
    (*target)["executeURL"] = Value();
  }
  // Cells out of view need nothing here; configureCell draws them from the updated row when they
  // appear.
  for (SBCellBase* cell : visibleMenuCells()) {
    if (cell->tag() == index) cell->drawItem(*target, list, *this);
  }
}

}  // namespace yarvo
