/*
 * Runs the common life of the browse screens: a table fed by one list, its navigation bar, its
 * play actions and its menus. The list reports through announceListNew, which takes the spinner
 * away, retitles the bar, opens a single entry and reloads the table, whose section and row
 * answers are read from the list's indexes. The special section on top shifts the others by one
 * throughout. Play actions build a command for the current player and then go through
 * switchOnPlay. Delayed tasks and notifiers are registered under this object's pointer, and the
 * destructor withdraws them.
 */
#include "browse/ui/BVBase.h"

#include <algorithm>

#include "browse/YVAlbums.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVTableCategories.h"
#include "browse/ui/BVTableView.h"
#include "browse/ui/BrowseSeams.h"
#include "browse/ui/RegisteredScreens.h"
#include "nowplaying/NPUIMultiStateButton.h"
#include "nowplaying/YVNowPlayingPage.h"
#include "nowplaying/YVZinnekButton.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVNotificationStream.h"
#include "server/players/YVPlayer.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "server/players/YVSyncedPlaylist.h"
#include "settings/BVSPartyModeBase.h"
#include "settings/ui/YVError.h"
#include "settings/ui/YVImageControl.h"
#include "shell/NowPlayingBase.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr int kLetterSections = 27;
constexpr int kFewEntries = 25;
constexpr const char* kModeLoad = "load";
constexpr const char* kModeAdd = "add";
constexpr const char* kModeInsert = "insert";

bool helpShownThisRun = false;

std::string token(const char* key, const char* fallback) { return YVAppState::globalDictString(key, fallback); }

// The element's key and value, split at the first colon.
std::optional<Value> criterionOfElement(const std::optional<std::string>& element) {
  if (!element) return std::nullopt;
  // The element artist_id:42 becomes {"artist_id": "42"}; the value stays a string, and later
  // colons belong to it, so a:b:c gives key a with value b:c. Without a colon there is no
  // criterion, and the menus that need one do not open.
  const size_t colon = element->find(':');
  if (colon == std::string::npos) return std::nullopt;
  Value criterion = Value::object();
  criterion[element->substr(0, colon)] = element->substr(colon + 1);
  return criterion;
}

// An opaque label or content view would cover the selection colour drawn behind it, so both are
// made clear while a cell is flashed. cleanupDeselectCell puts the opaque colours back.
void setContentTransparent(TableViewCell& cell) {
  View* content = cell.contentView();
  for (const auto& sub : content->subviews()) {
    sub->setOpaque(false);
    sub->setBackgroundColor(Color::clear());
  }
  content->setOpaque(false);
  content->setBackgroundColor(Color::clear());
}

}  // namespace

BVBase::BVBase(TableViewStyle style) : BVFundament(style) {
  setHidesBottomBarWhenPushed(false);
  YVServer::registerServerNotifier(this, YVServerEvents::kCurrentServerChangedBit);
}

BVBase::~BVBase() {
  // Pending tasks and notifiers hold a raw pointer to this screen, so they are withdrawn before
  // the members go. Subclass parts are already destroyed here, and a late call would reach a
  // half-dead object.
  platform::Scheduler::main().cancelAll(this);
  if (auto server = YVServer::currentServer()) {
    if (YVNotificationStream* stream = server->notificationStream()) stream->removeNotifiersForTarget(this);
  }
  YVAlbums::albumsClass().unregisterNotifiersForTarget(this);
  if (m_myList) {
    m_myList->unregisterNotifiersForTarget(this);
    m_myList->cancel();
  }
  YVServer::unregisterNotifiersForTarget(this);
  if (auto overlay = std::move(m_myCacheProgress)) {
    // The overlay goes with the screen; the screen hears nothing more of it.
    overlay->setDelegate(static_cast<BVBase*>(nullptr));
    overlay->dismissMe();
  }
}

// --- fields ---

int32_t BVBase::count() const { return m_myList ? static_cast<int32_t>(m_myList->count()) : 0; }

// -1 stands for no list at all, which showSpinner treats like a list whose size is not known yet.
int32_t BVBase::numentries() const { return m_myList ? m_myList->numentries() : -1; }

void BVBase::setMyList(std::shared_ptr<YVBaseList> list) { m_myList = std::move(list); }

void BVBase::setScreenTitle(const std::string& title) {
  // m_title keeps the full title even when applyNavigationTitle blanks the bar, so the back
  // button, the section header and the context menu can still use it.
  m_title = title;
  setTitle(title);
  navigationItem()->setTitle(title);
  navigationItem()->setBackBarButtonItem(std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Plain));
}

void BVBase::setOffsetItem(bool on) {
  m_offsetItem = on;
  if (isViewLoaded()) tableView()->setUsesPerRowHeights(on || alwaysAsksRowHeights());
}

YVBaseList::ListAction BVBase::listAction() {
  // The action is tied to this, the same pointer the destructor and notifyServerChange use to
  // unregister from the list.
  return platform::makeAction<YVBaseList&>(this, [this](YVBaseList& list) { announceListNew(list); });
}

YVNowPlayingPage* BVBase::nowPlayingPage() const {
  // The page is recognised by the type of the navigation controller, so the colours depend on
  // where the screen sits and are the ordinary ones until it is inside such a controller. Cells
  // take their colours when made.
  return dynamic_cast<YVNowPlayingPage*>(navigationController());
}

bool BVBase::insideNowPlayingPage() const { return nowPlayingPage() != nullptr; }

// --- queries ---

Color BVBase::bvBackgroundColor() const {
  return insideNowPlayingPage() ? Color::rgb255(23, 59, 102) : Color::rgb255(243, 247, 252);
}

Color BVBase::bvTextColor() const { return insideNowPlayingPage() ? Color::whiteColor() : Color::black(); }

Color BVBase::bvLightTextColor() const { return insideNowPlayingPage() ? Color::lightGray() : Color::darkGray(); }

Color BVBase::bvSeparatorColor() const {
  return insideNowPlayingPage() ? Color::rgb255(29, 74, 128) : Color::rgb255(204, 232, 238, 0.8);
}

TableViewCellSeparatorStyle BVBase::separatorStyle() const { return TableViewCellSeparatorStyle::SingleLine; }

Image BVBase::bvMenuImage(const Image& icon) const {
  if (icon.isNull() || !insideNowPlayingPage()) return icon;
  const Size size = icon.size();
  const Image white = Image::named("white.png");
  // Exclusion against white inverts the icon's colours, so a black pixel turns white.
  // DestinationAtop then keeps that result only where the icon has alpha, which cuts the white
  // square back to the icon's shape.
  return Image::render(size, icon.scale(), [&](DrawContext& ctx) {
    const Rect all({0, 0}, size);
    ctx.flipVertically(size.height);
    ctx.drawImage(white, all);
    ctx.setBlendMode(BlendMode::Exclusion);
    ctx.drawImageBottomUp(icon, all);
    ctx.setBlendMode(BlendMode::DestinationAtop);
    ctx.drawImageBottomUp(icon, all);
  });
}

std::shared_ptr<View> BVBase::bvAccessoryView() const {
  if (!insideNowPlayingPage()) return nullptr;
  return std::make_shared<ImageView>(Image::named("white_chevron.png"));
}

const std::string& BVBase::style() const {
  static const std::string none;
  return none;
}

Value BVBase::findAction(const std::string&, const Value&, std::optional<IndexPath>) { return Value(); }

int BVBase::doAction(const Value&, const Value&, bool) { return -1; }

void BVBase::itemPlayWithIndexPath(IndexPath, const std::string&) {}

void BVBase::getLinkCheckResult(const Value&, bool, const std::string&) {}

Value* BVBase::itemToComplete(int32_t) { return nullptr; }

std::optional<std::string> BVBase::itemName4IndexPath(IndexPath) const { return std::nullopt; }

std::optional<std::string> BVBase::getAlbumElementForIndexPath(IndexPath) const { return std::nullopt; }

std::optional<std::string> BVBase::getElementForIndexPath(IndexPath) const { return std::nullopt; }

// The bar carries the title for long lists or screens without the special section. With the
// section and 25 entries or fewer the bar stays blank, and titleForHeaderInSection puts the title
// above the first list section instead.
bool BVBase::titleInTitle() const { return count() > kFewEntries || !m_offsetItem; }

Value BVBase::mergedCriterion(Value criterion, const Value& added) {
  if (!criterion.is_object()) criterion = Value::object();
  if (added.is_object()) {
    // On a key held by both, the added value wins. A criterion that is not an object starts as an
    // empty one, so the result is an object in either case.
    for (const auto& [key, value] : added.items()) criterion[key] = value;
  }
  return criterion;
}

const std::vector<std::string>& BVBase::indexElements() { return YVBaseList::letterIndexArray(); }

Image BVBase::shuffleImage() { return Image::named("shuffle_list_icon.png"); }

void BVBase::resetHelpShownForTesting() { helpShownThisRun = false; }

int32_t BVBase::rowForIndexPath(IndexPath indexPath) const {
  if (!m_myList) return -1;
  return m_myList->rowForIndexPath({indexPath.section, indexPath.row}, m_offsetItem);
}

const Value* BVBase::entryForIndexPath(IndexPath indexPath) const {
  if (!m_myList) return nullptr;
  return m_myList->entryForIndexPath({indexPath.section, indexPath.row}, m_offsetItem);
}

double BVBase::rowLayoutWidth() {
  // 320 stands in until the table has a width. After that a visible section index takes its share:
  // a 320 wide table leaves 320 less kIndexWidth.
  if (!isViewLoaded() || tableView()->bounds().width() <= 0) return 320;
  TableView* table = tableView();
  return table->bounds().width() - (table->isSectionIndexShown() ? TableView::kIndexWidth : 0);
}

void BVBase::setDisclosure(TableViewCell& cell, bool shown) const {
  // A reused cell may still show its former row's accessory, so each path sets or clears the view.
  // bvAccessoryView gives a chevron inside a Now Playing page and null elsewhere, where the stock
  // indicator is used.
  if (!shown) {
    cell.setAccessoryView(nullptr);
    cell.setAccessoryType(TableViewCellAccessoryType::None);
    return;
  }
  if (auto chevron = bvAccessoryView()) {
    cell.setAccessoryView(std::move(chevron));
  } else {
    cell.setAccessoryView(nullptr);
    cell.setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
  }
}

std::shared_ptr<TableViewCell> BVBase::plainListCell(const std::string& identifier) const {
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setBackgroundColor(bvBackgroundColor());
  cell->setOpaque(true);
  cell->textLabel()->setTextColor(bvTextColor());
  cell->textLabel()->setBackgroundColor(bvBackgroundColor());
  return cell;
}

// --- life ---

void BVBase::loadView() {
  // Rows are asked their own height only with the special section.
  loadTable(TableViewStyle::Plain, bvBackgroundColor(), m_offsetItem || alwaysAsksRowHeights());
}

BVTableView& BVBase::loadTable(TableViewStyle style, const Color& background, bool perRowHeights) {
  auto table = std::make_shared<BVTableView>(Rect(), style);
  table->setAutoresizingMask(Autoresize::FlexibleSize);
  table->setSectionIndexMinimumDisplayRowCount(minRowsForIndex());
  table->setBackgroundColor(background);
  table->setSeparatorColor(bvSeparatorColor());
  table->setRowHeight(bvRowHeight());
  table->setUsesPerRowHeights(perRowHeights);
  setTableView(table);
  if (auto* adapter = dynamic_cast<BVInsetsAdapter*>(navigationController())) {
    table->setContentInset(adapter->adaptInsets(table->contentInset()));
  }
  return *table;
}

void BVBase::viewDidLoad() {
  // The choice is made once, when the view loads, so m_isModal has to be set before that.
  if (m_isModal) {
    navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(
        BarButtonSystemItem::Cancel, ControlAction::make(this, "dismissMe", &BVBase::dismissMe)));
  } else {
    createRightBarButton();
  }
  BVFundament::viewDidLoad();
}

void BVBase::applyNavigationTitle() {
  if (YVNowPlayingPage* page = nowPlayingPage()) {
    // A universal title of the Now Playing page replaces the screen's own title, whatever
    // titleInTitle says.
    if (auto title = page->universalPageTitle()) {
      navigationItem()->setTitle(*title);
      return;
    }
  }
  navigationItem()->setTitle(titleInTitle() ? m_title : std::string());
}

void BVBase::viewWillAppear(bool animated) {
  // The view (and with it the play-mode button) exists before its mode is
  // set.
  view();
  // False through the transition, so a single-entry list that arrives now is noted in m_doPushOut
  // and not pushed until viewDidAppear.
  m_didAppear = false;
  if (m_playModeButton) {
    const Value mode = YVAppState::getAppStateForKey(Value(playmodeKey()));
    if (!mode.is_null()) m_playModeButton->setMode(mode);
  }
  TableView* table = tableView();
  if (auto selected = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*selected, false);
  // The title is picked up from the bar before applyNavigationTitle can blank it; otherwise the
  // back button below would be empty.
  if (m_title.empty()) m_title = navigationItem()->title();
  applyNavigationTitle();
  navigationItem()->setBackBarButtonItem(std::make_shared<BarButtonItem>(m_title, BarButtonItemStyle::Plain));
  if (NavigationController* nav = navigationController()) nav->navigationBar()->setTranslucent(false);
  table->setSeparatorStyle(separatorStyle());
  BVFundament::viewWillAppear(animated);
  table->reloadData();
  showSpinner();
}

void BVBase::viewDidAppear(bool animated) {
  m_didAppear = true;
  BVFundament::viewDidAppear(animated);
  if (m_isMaster && m_myCacheProgress) m_myCacheProgress->view()->setHidden(false);
  auto& scheduler = platform::Scheduler::main();
  // One of three things happens, in this order: going back past a screen that had opened its
  // single entry, opening a single entry that arrived during the transition, or offering the help.
  // Help is thus not scheduled for a screen that is about to be left.
  if (m_popout) {
    scheduler.performAfterCancellingPrevious(this, "backOut", kBackOutSeconds, [this] { backOut(); });
  } else if (m_doPushOut) {
    m_doPushOut = false;
    pushout();
  } else if (!didShowSplashHelp(false) && !m_isModal) {
    scheduler.performAfterCancellingPrevious(this, "showSplashHelp", kHelpSeconds, [this] { showSplashHelp(); });
  }
}

void BVBase::viewWillDisappear(bool animated) {
  if (m_isMaster && m_myCacheProgress) m_myCacheProgress->view()->setHidden(true);
  platform::Scheduler::main().cancelPrevious(this, "showSplashHelp");
  BVFundament::viewWillDisappear(animated);
}

void BVBase::didRotateFromInterfaceOrientation(InterfaceOrientation from) {
  BVFundament::didRotateFromInterfaceOrientation(from);
  redrawView();
  NavigationController* nav = navigationController();
  if (!m_myCacheProgress || !nav || m_myCacheProgress->view()->isHidden()) return;
  const Rect bar = nav->navigationBar()->frame();
  Rect frame = m_myCacheProgress->view()->frame();
  frame.origin.y = bar.height() + 20;
  frame.size.width = bar.width();
  m_myCacheProgress->view()->setFrame(frame);
}

// --- list events ---

void BVBase::removeSpinner() {
  YVShell* shell = YVShell::appDelegate();
  auto spinner = shell ? shell->spinner() : nullptr;
  // The one loading view may be another screen's by now.
  if (spinner && isViewLoaded() && spinner->isDescendantOf(view())) spinner->removeFromSuperview();
}

void BVBase::showSpinner() {
  // A size of 0 is an answer too, so an empty list shows no spinner; the spinner is for a negative
  // size, including no list.
  if (numentries() >= 0 || !isViewLoaded()) return;
  YVShell* shell = YVShell::appDelegate();
  if (auto spinner = shell ? shell->spinner() : nullptr) view()->addSubview(spinner);
}

void BVBase::announceListNew(YVBaseList& list) {
  removeSpinner();
  applyNavigationTitle();
  // Both numbers must be 1: a total of 1 says the list has a single entry, and a count of 1 that
  // it has been loaded.
  if (list.numentries() == 1 && list.count() == 1) {
    if (m_didAppear) {
      pushout();
    } else {
      m_doPushOut = true;
    }
  }
  if (m_isMaster) updateCacheProgress(list);
  // A failed list gets the banner and keeps the rows as they are. When a banner already stands,
  // the table is reloaded as for any other news.
  if ((list.state() & ListStateFailed) && isViewLoaded() && !view()->viewWithTag(kErrorBannerTag)) {
    showErrorBanner(list);
  } else if (isViewLoaded()) {
    if (TextField* field = currentEdit()) {
      // Set before the field resigns, so that code run by the end of editing can tell its row may
      // no longer match the list. It is cleared once the reload is done.
      m_dataInvalid = true;
      field->resignFirstResponder();
    }
    endEditing();
    tableView()->reloadData();
  }
  m_dataInvalid = false;
}

void BVBase::updateCacheProgress(const YVBaseList& list) {
  const int32_t state = list.state();
  // The overlay appears while more is to come and is reused by later announcements. It starts
  // hidden when another screen is on top, and viewDidAppear shows it again.
  const bool loading = (state & ListStateMore) && !(state & ListStateComplete);
  NavigationController* nav = navigationController();
  if (loading && !m_myCacheProgress && !m_suppressCacheProgress && nav) {
    m_myCacheProgress = YVCacheProgress::initWithString(std::nullopt, nav->navigationBar()->frame().height() + 20);
    nav->view()->addSubview(m_myCacheProgress->viewShared());
    m_myCacheProgress->view()->setHidden(nav->topViewController() != this);
    m_myCacheProgress->setDelegate(this);
  }
  if (m_myCacheProgress && list.numentries() > 0) {
    // 200 of 800 entries give 0.25. The check above keeps an empty or unknown total out of the
    // division.
    m_myCacheProgress->setProgressValue(static_cast<double>(list.count()) / list.numentries());
  }
  if (state & ListStateComplete) {
    // The local copy keeps the overlay alive if its dismissal calls YVCacheProgressWillDismiss,
    // which empties the member. That callback also sets the suppress flag, so the flag is cleared
    // afterwards for the next load.
    if (auto overlay = m_myCacheProgress) overlay->dismissMe();
    m_myCacheProgress.reset();
    m_suppressCacheProgress = false;
  }
}

void BVBase::showErrorBanner(const YVBaseList& list) {
  std::optional<std::string> message = list.lastError();
  if (!message) {
    // The list's own message comes first. Without one the connection is evaluated before
    // errorState is read, and if that finds no error either, no banner is shown.
    YVServer::evaluateConnectionError();
    if (YVServer::errorState() != 0) message = YVServer::currentError();
  }
  if (message) YVError::showInView(*view(), *message);
}

void BVBase::announceListComplete(YVBaseList&) { removeSpinner(); }

void BVBase::YVCacheProgressWillDismiss(YVCacheProgress&) {
  // An overlay dismissed midway stays away: updateCacheProgress makes no new one until the list
  // has completed.
  m_myCacheProgress.reset();
  m_suppressCacheProgress = true;
}

void BVBase::notifyServerChange(const platform::Notification&) {
  if (!m_myList) return;
  // The member is emptied before the list is touched, and the notifier is removed before
  // clearList, so whatever clearing announces cannot come back to a screen that still shows the
  // list.
  const auto list = std::move(m_myList);
  m_myList.reset();
  list->unregisterNotifiersForTarget(this);
  list->clearList();
  list->cancel();
}

void BVBase::refreshView(YVBaseList::RefreshMode mode) {
  if (m_myList) m_myList->refreshList(mode);
}

void BVBase::redrawView() {
  if (!isViewLoaded()) return;
  TableView* table = tableView();
  // Reconfigures visible cells in place, without a reload, so selection and scroll position stay.
  for (const IndexPath& ip : table->indexPathsForVisibleRows()) {
    if (TableViewCell* cell = table->cellForRowAtIndexPath(ip)) configureCell(*cell, ip);
  }
}

// --- table ---

int BVBase::numberOfSectionsInTableView(TableView&) {
  // The list's own numbered sections may be more than the letters.
  const int listSections = m_myList ? static_cast<int>(m_myList->indexes().size()) : 0;
  // The count does not depend on how many letters are in use; unused sections simply have 0 rows.
  // With the special section and up to 27 list sections the table has 28.
  return std::max(kLetterSections, listSections) + (m_offsetItem ? 1 : 0);
}

std::vector<std::string> BVBase::sectionIndexTitlesForTableView(TableView&) {
  return m_myList ? m_myList->indexArray() : std::vector<std::string>();
}

int BVBase::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
  return index + (m_offsetItem ? 1 : 0);
}

int BVBase::numberOfRowsInSection(TableView&, int section) {
  if (m_offsetItem && section == 0) return numberOfRowsInSpecialSection();
  // Table section 3 is list section 2 when the special section is on. Sections past the list's
  // indexes, as the fixed letters may be, count as empty.
  const int s = section - (m_offsetItem ? 1 : 0);
  if (!m_myList || s < 0 || static_cast<size_t>(s) >= m_myList->indexes().size()) return 0;
  return std::max(0, m_myList->indexes()[static_cast<size_t>(s)].count);
}

std::string BVBase::titleForHeaderInSection(TableView&, int section) {
  if (m_offsetItem && section == 0) return {};
  if (!m_myList) return {};
  const int s = section - (m_offsetItem ? 1 : 0);
  // Short lists get no letters: with the special section the first list section is headed by the
  // screen's title, which titleInTitle has kept off the bar, and the rest have no header.
  if (m_myList->count() <= static_cast<size_t>(kFewEntries)) {
    return m_offsetItem && s == 0 ? m_title : std::string();
  }
  const auto& indexes = m_myList->indexes();
  // Numeric sorts take the header from the index itself; the letter array would not match their
  // sections.
  if (YVSortCodes::hasNumericIndex(m_myList->sort())) {
    return static_cast<size_t>(s) < indexes.size() ? indexes[static_cast<size_t>(s)].key.value_or("") : std::string();
  }
  const auto& letters = indexElements();
  if (s < 0 || static_cast<size_t>(s) >= letters.size()) return {};
  const std::string& letter = letters[static_cast<size_t>(s)];
  return hasSectionForKey(letter) ? letter : std::string();
}

bool BVBase::hasSectionForKey(const std::string& key) const { return m_myList && m_myList->hasSectionForKey(key); }

bool BVBase::isSpecialRow(IndexPath indexPath) const { return m_offsetItem && indexPath.section == 0; }

void BVBase::setShuffleMark(TableViewCell& cell, bool shown) const {
  if (!shown) {
    cell.setAccessoryView(nullptr);
    cell.setAccessoryType(TableViewCellAccessoryType::None);
    return;
  }
  // A mark shown already stays.
  if (cell.accessoryView() && cell.accessoryView()->tag() == kShuffleMarkTag) return;
  auto mark = std::make_shared<ImageView>(shuffleImage());
  mark->setTag(kShuffleMarkTag);
  cell.setAccessoryView(mark);
}

std::shared_ptr<TableViewCell> BVBase::cellForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const bool special = isSpecialRow(indexPath);
  // Special cells hold tagged subviews that plain cells lack, so the two kinds have separate reuse
  // identifiers and are never swapped.
  const std::string identifier = special ? "SpecialCell" : cellIdentifier();
  auto cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) cell = special ? specialTableviewCellWithReuseIdentifier(identifier) : tableviewCellWithReuseIdentifier(identifier);
  if (cell) configureCell(*cell, indexPath);
  return cell;
}

std::shared_ptr<TableViewCell> BVBase::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
}

void BVBase::configureCell(TableViewCell& cell, IndexPath indexPath) {
  // The base fills only the special row. An override that handles ordinary rows has to pass
  // section 0 on itself, as BVArtists does.
  if (m_offsetItem && indexPath.section == 0) configureSpecialCell(cell, indexPath);
}

double BVBase::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
  return m_offsetItem && indexPath.section == 0 ? bvSpecialRowHeight() : bvRowHeight();
}

std::shared_ptr<TableViewCell> BVBase::specialTableviewCellWithReuseIdentifier(const std::string& identifier) {
  const double h = bvSpecialRowHeight();
  auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  cell->setOpaque(true);
  cell->setBackgroundColor(bvBackgroundColor());
  // The tags set here are how configureSpecialCell finds both views again. It also moves the label
  // from x 85 to x 10, since it hides the image.
  auto label = std::make_shared<Label>(Rect(85, (h - 30) / 2, 200, 30));
  label->setTag(kSpecialLabelTag);
  label->setFont(Font::boldSystemFont(19));
  label->setMinimumFontSize(15);
  label->setAdjustsFontSizeToFitWidth(true);
  label->setTextAlignment(TextAlignment::Left);
  label->setLineBreakMode(LineBreakMode::MiddleTruncation);
  label->setAutoresizingMask(Autoresize::FlexibleRightMargin);
  label->setBackgroundColor(bvBackgroundColor());
  // The screen's text colour: black, or white inside a Now Playing page.
  label->setTextColor(bvTextColor());
  label->setHighlightedTextColor(Color::whiteColor());
  cell->contentView()->addSubview(label);
  auto image = std::make_shared<YVImageControl>(Rect(0, 0, h, h));
  image->setTag(kSpecialImageTag);
  cell->contentView()->addSubview(image);
  return cell;
}

void BVBase::configureSpecialCell(TableViewCell& cell, IndexPath) {
  const double h = bvSpecialRowHeight();
  if (auto* label = dynamic_cast<Label*>(cell.viewWithTag(kSpecialLabelTag))) {
    label->setText(token("ALL_SONGS", "All Songs"));
    label->setFrame(Rect(10, (h - 1 - 30) / 2, 275, 30));
  }
  if (auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag))) {
    image->setHidden(true);
    image->setImage(Image());
  }
}

std::string BVBase::specialItemTrackText(bool loadMode) const {
  if (!loadMode) return token("MENU_ADD_ALL", "Add All");
  const auto player = YVPlayer::currentPlayer();
  // Shuffled play is offered only for the track number and server orders, and only when both the
  // player and usePlayShuffled allow it.
  if ((m_sortOrder == SortOrderTracknum || m_sortOrder == SortOrderServer) && player && player->playothertracks() &&
      usePlayShuffled()) {
    return token("PLAYING_RANDOMLY_FROM_DBL", "Play shuffled");
  }
  return token("MENU_PLAY_ALL", "Play all");
}

// --- play ---

Value BVBase::playMode() const { return m_playModeButton ? m_playModeButton->mode() : Value(kModeLoad); }

void BVBase::togglePlayMode(Control*) {
  if (!m_playModeButton) return;
  const Value mode = m_playModeButton->mode();
  std::string next;
  // The cycle is load, add, insert and back to load. While play is blocked, load drops out and the
  // button moves between add and insert; a button still at load goes to add.
  if (BVSPartyModeBase::blockPlay()) {
    next = mode == kModeAdd ? kModeInsert : kModeAdd;
  } else if (mode == kModeLoad) {
    next = kModeAdd;
  } else if (mode == kModeAdd) {
    next = kModeInsert;
  } else {
    next = kModeLoad;
  }
  m_playModeButton->setMode(Value(next));
  YVAppState::addAppState(Value(next), Value(playmodeKey()));
}

void BVBase::createPlayModeBarButton() {
  auto container = std::make_shared<View>(Rect(0, 0, 95, 32));
  auto nowPlaying = YVZinnekButton::createButton();
  nowPlaying->addTarget(
      ControlAction::make(this, "showNowPlaying:", [this](Control*, const Event*) { showNowPlaying(); }),
      ControlEvent::TouchUpInside);
  Rect frame = nowPlaying->frame();
  frame.origin.x = 95 - frame.width();
  nowPlaying->setFrame(frame);
  container->addSubview(nowPlaying);
  auto button = std::make_shared<NPUIMultiStateButton>(Rect(0, 0, 32, 32));
  container->addSubview(button);
  // The member has to be set before addPlayModes, as addStandardPlayModes does nothing without a
  // button.
  m_playModeButton = button;
  addPlayModes();
  navigationItem()->setRightBarButtonItem(std::make_shared<BarButtonItem>(container), false);
}

void BVBase::addStandardPlayModes() {
  if (!m_playModeButton) return;
  auto toggle = ControlAction::make(this, "togglePlayMode:", [this](Control* c, const Event*) { togglePlayMode(c); });
  const bool blocked = BVSPartyModeBase::blockPlay();
  if (!blocked) {
    m_playModeButton->addStateWithMode(Value(kModeLoad), toggle, Image::named("barplay.png"));
    m_playModeButton->setAccessibilityLabel(token("PLAY", "Play") + ". Mode", Value(kModeLoad));
  }
  m_playModeButton->addStateWithMode(Value(kModeAdd), toggle, Image::named("barplus.png"));
  m_playModeButton->setAccessibilityLabel(token("ADD_TO_END", "Add to End"), Value(kModeAdd));
  m_playModeButton->addStateWithMode(Value(kModeInsert), toggle, Image::named("barplaynext.png"));
  m_playModeButton->setAccessibilityLabel(token("PLAY_NEXT", "Play next"), Value(kModeInsert));
  m_playModeButton->setMode(Value(blocked ? kModeAdd : kModeLoad));
}

void BVBase::switchOnPlay(bool force) {
  const Value mode = playMode();
  // Play next on a player that is not playing makes it skip, or go to track 0 when its playlist is
  // empty. In a sync group with power on, the main player of Now Playing is used instead of the
  // current one. This branch returns before the force check.
  if (mode == kModeInsert && YVBrowseSettings::isOn("playNext")) {
    auto player = YVPlayer::currentPlayer();
    if (player) {
      if (auto group = player->syncedPlaylist(); group && group->power() != 0) {
        YVShell* shell = YVShell::appDelegate();
        if (auto np = shell ? shell->getNowPlaying() : nullptr) {
          if (auto main = np->mainPlayer()) player = main;
        }
      }
    }
    if (player && player->mode() != "play") {
      if (player->playlist_tracks() != 0) {
        player->doSkip(true);
      } else {
        player->gotoTrack(0);
      }
      if (YVBrowseSettings::isOn("autoNowPlaying")) showNowPlaying();
      return;
    }
  }
  // Unless forced, adding to the queue leaves the user on the list; load mode may go on to Now
  // Playing.
  if (!force && mode != kModeLoad) return;
  if (YVBrowseSettings::isOn("autoNowPlaying")) showNowPlaying();
}

void BVBase::specialItemActionForIndexPath(IndexPath) {
  const auto player = YVPlayer::currentPlayer();
  const std::string mode = descriptionOf(playMode()).value_or(kModeLoad);
  if (m_sortOrder == SortOrderTracknum || m_sortOrder == SortOrderServer) {
    if (mode == kModeLoad && player && player->playothertracks()) {
      player->beginCommandSequence();
      // Shuffle is set before the load and inside the same command sequence, so both are committed
      // together. The early return keeps the ordinary playlist control below from sending the
      // criterion a second time.
      player->setShuffleMode(1, Value(), true);
      player->playlistLoadWithCriterion(m_criterion, 0);
      player->commitCommandSequence();
      switchOnPlay(true);
      return;
    }
    if (player) player->beginCommandSequence();
    if (player) player->playlistControlWithCriterion(mode, m_criterion);
    // A skip of Play next joins the sequence.
    switchOnPlay(false);
    if (player) player->commitCommandSequence();
    return;
  }
  if (player) player->playlistControlWithCriterion(mode, m_criterion);
  switchOnPlay(false);
}

void BVBase::singleItemPlayWithIndexPath(IndexPath indexPath) {
  const auto player = YVPlayer::currentPlayer();
  const std::string mode = descriptionOf(playMode()).value_or(kModeLoad);
  // An element is needed for the playlist command, but not for the switch: a row without one still
  // runs switchOnPlay inside the sequence.
  const auto element = getElementForIndexPath(indexPath);
  if (player) {
    player->beginCommandSequence();
    if (element) player->playlistControl(mode, *element);
  }
  // A skip of Play next joins the sequence.
  switchOnPlay();
  if (player) player->commitCommandSequence();
}

void BVBase::selectForPlay(TableViewCell* cell) {
  setContentTransparent(*cell);
  std::weak_ptr<View> life = cell->weak_from_this();
  // The cell is held weakly because the table may drop it before the delay ends; lock then gives
  // null and nothing is done.
  platform::Scheduler::main().performAfter(this, "deselectCell:", kDeselectSeconds, [this, life] {
    if (auto c = life.lock()) deselectCell(dynamic_cast<TableViewCell*>(c.get()));
  });
  TableView* table = tableView();
  if (auto ip = table->indexPathForCell(cell)) table->selectRowAtIndexPath(*ip, true, TableViewScrollPosition::None);
}

void BVBase::artworkPlay(View* view) {
  TableViewCell* cell = cellForSubview(view);
  if (!cell || !isViewLoaded()) return;
  TableView* table = tableView();
  const auto ip = table->indexPathForCell(cell);
  if (!ip) return;
  // While play is blocked, a tap on the artwork counts as a tap on the row. Otherwise the album is
  // loaded whatever mode the button shows.
  if (BVSPartyModeBase::blockPlay()) {
    didSelectRowAtIndexPath(*table, *ip);
    return;
  }
  const auto element = getAlbumElementForIndexPath(*ip);
  if (!element) return;
  selectForPlay(cell);
  if (auto player = YVPlayer::currentPlayer()) player->playlistControl(kModeLoad, *element);
  switchOnPlay(true);
}

void BVBase::directPlay(View* view) {
  TableViewCell* cell = cellForSubview(view);
  if (!cell || !isViewLoaded()) return;
  const auto ip = tableView()->indexPathForCell(cell);
  if (!ip) return;
  selectForPlay(cell);
  directPlayWithIndexPath(*ip);
}

// Opens the menu for the row rather than starting play: the special row's menu is about the
// screen's criterion, another row's about its own element.
void BVBase::directPlayWithIndexPath(IndexPath indexPath) {
  if (m_offsetItem && indexPath.section == 0) {
    specialItemContextMenu(indexPath);
  } else {
    contextMenu(indexPath);
  }
}

void BVBase::deselectCell(TableViewCell* cell) {
  if (!cell || !isViewLoaded()) return;
  // A cell scrolled out of the table has no index path, so its own selected flag is cleared
  // instead.
  if (auto ip = tableView()->indexPathForCell(cell)) {
    tableView()->deselectRowAtIndexPath(*ip, true);
  } else {
    cell->setSelected(false, true);
  }
  std::weak_ptr<View> life = cell->weak_from_this();
  // The opaque colours come back after a further delay, so that the fading selection is not
  // covered at once.
  platform::Scheduler::main().performAfter(this, "cleanupDeselectCell:", kCleanupSeconds, [this, life] {
    if (auto c = life.lock()) cleanupDeselectCell(dynamic_cast<TableViewCell*>(c.get()));
  });
}

void BVBase::cleanupDeselectCell(TableViewCell* cell) {
  if (!cell) return;
  View* content = cell->contentView();
  for (const auto& sub : content->subviews()) {
    sub->setBackgroundColor(bvBackgroundColor());
    sub->setOpaque(true);
  }
  content->setBackgroundColor(bvBackgroundColor());
  content->setOpaque(true);
}

// --- context menus ---

std::optional<std::string> BVBase::levelTitle(const Value& criterion) const {
  const Value& c = criterion.is_null() ? m_criterion : criterion;
  if (!c.is_object()) return std::nullopt;
  static const std::pair<const char*, std::pair<const char*, const char*>> titles[] = {
      {"track_id", {"SONG_INFO", "Song Info"}},     {"album_id", {"ALBUM_INFO", "Album Info"}},
      {"artist_id", {"ARTIST_INFO", "Artist Info"}}, {"genre_id", {"GENRE_INFO", "Genre Info"}},
      {"year", {"YEAR_INFO", "Year Info"}},          {"playlist_id", {"PLAYLIST_INFO", "Playlist Info"}},
  };
  // The first key in table order wins, so a criterion with track_id and album_id is titled Song
  // Info. A null criterion means the screen's own.
  for (const auto& [key, text] : titles) {
    if (c.contains(key)) return token(text.first, text.second);
  }
  return std::nullopt;
}

std::optional<std::string> BVBase::itemType(const Value& criterion) const {
  const Value& c = criterion.is_null() ? m_criterion : criterion;
  if (!c.is_object()) return std::nullopt;
  static const std::pair<const char*, const char*> types[] = {
      {"track_id", "track"}, {"album_id", "album"}, {"artist_id", "artist"},
      {"genre_id", "genre"}, {"year", "year"},      {"playlist_id", "playlist"},
  };
  for (const auto& [key, type] : types) {
    if (!c.contains(key)) continue;
    if (std::string(key) == "playlist_id") {
      const auto server = YVServer::currentServer();
      // Without a type, contextMenuRequest falls to the Generated kind, so playlists on a server
      // without context menus get that and not Legacy.
      if (!server || !server->canContextMenu()) return std::nullopt;
    }
    return std::string(type);
  }
  return std::nullopt;
}

void BVBase::contextMenu(IndexPath indexPath) {
  if (!YVPlayer::currentPlayer()) return;
  const auto criterion = criterionOfElement(getElementForIndexPath(indexPath));
  if (!criterion) return;
  createContextMenu(*criterion, itemType(*criterion), itemName4IndexPath(indexPath), indexPath);
}

void BVBase::specialItemContextMenu(IndexPath indexPath) {
  if (!YVPlayer::currentPlayer()) return;
  createContextMenu(m_criterion, itemType(Value()), m_title, indexPath);
}

void BVBase::createContextMenu(const Value& criterion, std::optional<IndexPath> indexPath) {
  createContextMenu(criterion, std::nullopt, std::nullopt, indexPath);
}

namespace {

// The look-up entry of the list entry of a row, in an array (empty when
// there is none or no browser registered its look-ups).
Value lookupEntries(const Value* entry) {
  Value items = Value::array();
  if (!entry || !ScreenRegistry::hasLayout(browse::kWikiCommand)) return items;
  if (auto lookup = ScreenRegistry::loadLayout<Value, Value>(browse::kWikiCommand, *entry)) {
    if (!lookup->is_null()) items.push_back(*lookup);
  }
  return items;
}

}  // namespace

void BVBase::createContextMenu(const Value& criterion, const std::optional<std::string>& type,
                               const std::optional<std::string>& itemName, std::optional<IndexPath> indexPath) {
  openContextMenu(contextMenuRequest(criterion, type, itemName, indexPath), indexPath);
}

void BVBase::openContextMenu(const browse::ContextMenuRequest& request, std::optional<IndexPath> indexPath) {
  showContextMenu(browse::openRegistered<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request),
                  indexPath);
}

browse::ContextMenuRequest BVBase::contextMenuRequest(const Value& criterion, const std::optional<std::string>& type,
                                                      const std::optional<std::string>& itemName,
                                                      std::optional<IndexPath> indexPath) const {
  browse::ContextMenuRequest request;
  request.title = levelTitle(criterion).value_or("");
  request.itemTitle = itemName.value_or("");
  request.item = criterion;
  const auto server = YVServer::currentServer();
  // A known type gives Typed on a server with context menus and Legacy on one without, or with no
  // server. No type gives Generated, which is also what the createContextMenu overload without
  // type and name ends in. Look-up entries are added to the Typed kind alone.
  if (type && server && server->canContextMenu()) {
    request.kind = browse::ContextMenuRequest::Kind::Typed;
    request.itemType = *type;
    request.customItems = lookupEntries(indexPath ? entryForIndexPath(*indexPath) : nullptr);
  } else if (type) {
    request.kind = browse::ContextMenuRequest::Kind::Legacy;
  } else {
    request.kind = browse::ContextMenuRequest::Kind::Generated;
  }
  return request;
}

std::shared_ptr<ViewController> BVBase::createTrackInfoMenu(IndexPath indexPath) {
  if (!YVPlayer::currentPlayer()) return nullptr;
  const auto criterion = criterionOfElement(getElementForIndexPath(indexPath));
  if (!criterion) return nullptr;
  browse::ContextMenuRequest request;
  request.kind = browse::ContextMenuRequest::Kind::Command;
  request.title = token("SONG_INFO", "Song Info");
  // For element track_id:9 the parameters become {track_id: "9", menu: "nowhere"}, sent with the
  // trackinfo items command.
  Value params = *criterion;
  params["menu"] = "nowhere";
  request.command = Value{{"cmd", Value::array({"trackinfo", "items"})}, {"params", params}};
  request.customItems = lookupEntries(entryForIndexPath(indexPath));
  auto screen = browse::openRegistered<ViewController, browse::ContextMenuRequest>(browse::kContextMenu, request);
  showContextMenu(screen, indexPath);
  return screen;
}

void BVBase::showContextMenu(const std::shared_ptr<ViewController>& screen, std::optional<IndexPath>) {
  if (!screen) return;
  if (NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// --- navigation ---

void BVBase::backOut() {
  NavigationController* nav = navigationController();
  if (!nav) {
    if (m_isModal) dismissMe();
    return;
  }
  const auto& stack = nav->viewControllers();
  // The screen may not be on top, so it looks for its own place and goes to the one beneath it,
  // which removes whatever lies above as well. At the bottom of the stack, only a modal screen has
  // anywhere to go.
  const auto it = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
  if (it == stack.end()) return;
  const auto i = static_cast<size_t>(it - stack.begin());
  if (i >= 1) {
    const auto previous = stack[i - 1];
    YVShell* shell = YVShell::appDelegate();
    if (shell && previous == shell->NPviewController()) {
      showNowPlaying();
    } else {
      nav->popToViewController(previous.get(), true);
    }
    return;
  }
  if (m_isModal) dismissMe();
}

void BVBase::showNowPlaying() {
  YVShell* shell = YVShell::appDelegate();
  if (!shell) return;
  if (nowPlayingPage()) {
    if (auto np = shell->getNowPlaying()) np->goToPage(NowPlayingBase::kNowPlayingPage);
    return;
  }
  auto np = shell->getNowPlaying();
  NavigationController* nav = navigationController();
  if (!np || !nav || np->isVisible4NavigationController(nav)) return;
  np->setHidesBottomBarWhenPushed(true);
  const auto stack = nav->viewControllers();
  const auto at = std::find(stack.begin(), stack.end(), np);
  if (at == stack.end()) {
    shell->showNowPlayingOnController(nav, true);
    return;
  }
  // A stack of A, np, B, self is cut to A, self here; pop2NowPlaying then puts np back under self
  // and pops, so the user sees one step back to Now Playing. If np is at the bottom it is kept,
  // giving np, self.
  std::vector<std::shared_ptr<ViewController>> kept(stack.begin(), at == stack.begin() ? at + 1 : at);
  auto self = std::static_pointer_cast<ViewController>(shared_from_this());
  kept.push_back(self);
  nav->setViewControllers(kept, false);
  platform::Scheduler::main().performAfterCancellingPrevious(this, "pop2NowPlaying", 0, [this] { pop2NowPlaying(); });
}

void BVBase::pop2NowPlaying() {
  YVShell* shell = YVShell::appDelegate();
  auto np = shell ? shell->getNowPlaying() : nullptr;
  NavigationController* nav = navigationController();
  if (!np || !nav) return;
  auto stack = nav->viewControllers();
  if (std::find(stack.begin(), stack.end(), np) == stack.end()) {
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
    stack.insert(self, np);
    nav->setViewControllers(stack, false);
  }
  std::weak_ptr<ViewController> navLife = nav->weak_from_this();
  // The pop runs as a later task, after the new stack is set. It holds the navigation controller
  // weakly and does not capture this, since the pop removes this screen.
  platform::Scheduler::main().after(0, [navLife] {
    if (auto n = std::dynamic_pointer_cast<NavigationController>(navLife.lock())) popViewControllerAnimatedYes(*n);
  });
}

void BVBase::showNowPlayingOnController(NavigationController* navigation) {
  if (YVShell* shell = YVShell::appDelegate()) shell->showNowPlayingOnController(navigation, true);
}

void BVBase::dismissMe() {
  // Inside a navigation controller it is the controller that was presented, so that is dismissed
  // whole. The parent serves when there is no presenter.
  ViewController* modal = navigationController() ? static_cast<ViewController*>(navigationController()) : this;
  ViewController* presenter = modal->presentingViewController();
  if (!presenter) presenter = modal->parentViewController();
  if (presenter) presenter->dismissModalViewControllerAnimated(true);
}

BVBase::HelpOverlay BVBase::helpOverlay() const {
  // The flag's address goes with the layout and key, so didShowSplashHelp works on whichever flag
  // the overlay names. This one is shared by the screens using this overlay and lasts for the
  // process.
  return {browse::kContextHelp, browse::kContextHelpKey, &helpShownThisRun};
}

bool BVBase::didShowSplashHelp(bool mark) {
  const HelpOverlay help = helpOverlay();
  if (mark) {
    *help.shownThisRun = true;
    return true;
  }
  // Shown in this run or recorded in the app state is enough; the saved value has to be exactly
  // this string.
  return *help.shownThisRun || YVAppState::getAppStateForKey(Value(help.seenKey)) == Value("1.2");
}

void BVBase::showSplashHelp() {
  // Marked before the screen is opened, so even a layout that yields no screen is not tried again
  // in this run.
  didShowSplashHelp(true);
  auto help = browse::openRegistered<ViewController>(helpOverlay().layout);
  if (help) presentModalViewController(help, true);
}

}  // namespace yarvo
