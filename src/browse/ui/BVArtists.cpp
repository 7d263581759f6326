/*
 * Shows lists of artists and turns a tap into an album list. The root screen starts without a list
 * and takes the artists master when it is about to appear, while a criterion screen makes its own
 * list from the master at once. Both share row, cell and selection code, in which section 0 is the
 * All Albums row whenever the offset item is on. Taps and the automatic opening of a single artist
 * end in openAlbums, which picks the album list and pushes it. A server change drops the list and
 * lets the master be released and asked for again.
 */
#include "browse/ui/BVArtists.h"

#include "browse/YVArtists.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVAlbums.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "settings/ui/YVImageControl.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kDisclosureBelow = 26;

std::string allAlbumsText() { return YVAppState::globalDictString("ALL_ALBUMS", "All Albums"); }

}  // namespace

BVArtists::BVArtists(bool root) : BVBase(TableViewStyle::Plain), m_root(root) {}

void BVArtists::armMasterTimer() {
  // The artists class's timer: it outlives the screen that armed it.
  ModelContext::instance().performAfter("artistsMaster", kMasterDelaySeconds, [] { YVArtists::artistsMaster(); });
}

std::shared_ptr<BVArtists> BVArtists::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVArtists> screen(new BVArtists(true));
  YVArtists::artistsClass().registerMasterNotifier(screen.get(), ListAnnounce::kListNew);
  screen->setOffsetItem(true);
  const std::string shown = title ? *title : YVAppState::globalDictString("ARTISTS", "Artists");
  screen->setScreenTitle(shown);
  armMasterTimer();
  screen->setIsMaster(true);
  return screen;
}

std::shared_ptr<BVArtists> BVArtists::initWithTitle(const std::string& title, const Value& criterion,
                                                    int32_t sortOrder) {
  std::shared_ptr<BVArtists> screen(new BVArtists(false));
  // Anything but an object counts as no criterion: it is stored as null and the screen gets no All
  // Albums row. The criterion has to be set before the list is made, because initWithMaster is
  // handed screen->criterion().
  const bool withCriterion = criterion.is_object();
  screen->setScreenTitle(title);
  screen->setCriterion(withCriterion ? criterion : Value());
  screen->setSortOrder(sortOrder);
  screen->setOffsetItem(withCriterion);
  auto master = YVArtists::artistsMaster();
  screen->setMyList(YVArtists::initWithMaster(*master, screen->criterion(), sortOrder, screen->listAction(),
                                              withCriterion ? 10 : 100));
  return screen;
}

void BVArtists::initMasterTable() {
  // A list already held is kept when the screen reappears; after a server change the base class
  // has dropped it, so the next appearance takes the master afresh.
  if (m_root && !myList()) setMyList(YVArtists::artistsMaster());
}

void BVArtists::viewWillAppear(bool animated) {
  initMasterTable();
  BVBase::viewWillAppear(animated);
}

void BVArtists::notifyServerChange(const platform::Notification& notification) {
  // The base class lets go of this screen's list first, and the shared master is released a moment
  // later by a delayed task that captures nothing of the screen, so it may run after the screen is
  // gone.
  BVBase::notifyServerChange(notification);
  ModelContext::instance().performAfter("releaseMaster", kReleaseDelaySeconds, [] { YVArtists::releaseMaster(); });
  const auto server = YVServer::currentServer();
  if (server && server->hasMyMusic()) armMasterTimer();
}

// --- rows ---

const Value* BVArtists::artistAt(IndexPath indexPath) const {
  // The All Albums row has no entry behind it, so its element and item name come back as nullopt.
  if (offsetItem() && indexPath.section == 0) return nullptr;
  return entryForIndexPath(indexPath);
}

std::optional<std::string> BVArtists::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = artistAt(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  return "artist_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVArtists::itemName4IndexPath(IndexPath indexPath) const {
  const Value* entry = artistAt(indexPath);
  if (!entry || !entry->is_object()) return std::nullopt;
  return stringForKey(*entry, "artist").value_or("");
}

std::shared_ptr<TableViewCell> BVArtists::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  return plainListCell(identifier);
}

void BVArtists::configureSpecialCell(TableViewCell& cell, IndexPath) {
  const double rowHeight = isViewLoaded() ? tableView()->rowHeight() : bvRowHeight();
  if (auto* label = dynamic_cast<Label*>(cell.viewWithTag(kSpecialLabelTag))) {
    label->setText(allAlbumsText());
    label->setFrame(Rect(10, (rowHeight - 1 - 30) / 2, 275, 30));
  }
  if (auto* image = dynamic_cast<YVImageControl*>(cell.viewWithTag(kSpecialImageTag))) {
    image->setImage(Image());
    image->setHidden(true);
  }
}

void BVArtists::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  const Value* entry = artistAt(indexPath);
  const Value* artist = entry ? nonNullObjextForKey(*entry, "artist") : nullptr;
  // Text is set even without an entry, since a reused cell would otherwise keep an earlier
  // artist's name.
  cell.textLabel()->setText(artist && artist->is_string() ? artist->get<std::string>() : std::string());
  // From 26 entries on the table shows its section index instead.
  setDisclosure(cell, myList() && myList()->count() < kDisclosureBelow);
}

// --- selection ---

bool BVArtists::keepsGenreForArtist() const {
  if (!criterion().is_object() || !criterion().contains("genre_id")) return false;
  const auto server = YVServer::currentServer();
  // The genre is dropped only when a current server says so; with no server it stays.
  return !(server && server->noGenreFilter());
}

void BVArtists::openAlbums(const std::string& title, const Value& criterion, int32_t sortOrder, bool allAlbums) {
  std::shared_ptr<BVAlbums> albums;
  if (criterion.is_object()) {
    // A criterion decides first, so All Albums inside a genre never reaches the sorted branch
    // below.
    albums = BVAlbums::initWithTitle(title, criterion, sortOrder);
  } else if (allAlbums && myList() && myList()->sort() == SortOrderTextkey) {
    // The artists in the server's own order: the albums in it too.
    albums = BVAlbums::initSortedWithTitle(title, sortOrder);
  } else {
    albums = BVAlbums::initWithTitle(title, Value(), sortOrder);
  }
  if (NavigationController* nav = navigationController()) nav->pushViewController(albums, true);
}

void BVArtists::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const bool byName = YVBrowseSettings::albumsortAlbum();
  if (offsetItem() && indexPath.section == 0) {
    const bool genre = criterion().is_object() && criterion().contains("genre_id");
    std::string title = allAlbumsText();
    // The title comes from the visible cell when there is one, so the next screen repeats what was
    // tapped.
    if (TableViewCell* cell = table.cellForRowAtIndexPath(indexPath)) {
      if (auto* label = dynamic_cast<Label*>(cell->viewWithTag(kSpecialLabelTag))) title = label->text();
    }
    openAlbums(title, genre ? criterion() : Value(), byName ? SortOrderAlbum : SortOrderArtflow, true);
    return;
  }
  const Value* entry = artistAt(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return;
  std::string title = stringForKey(*entry, "artist").value_or("");
  if (TableViewCell* cell = table.cellForRowAtIndexPath(indexPath)) title = cell->textLabel()->text();
  Value rowCriterion{{"artist_id", *id}};
  // Artist 7 opened from genre 3 becomes {artist_id: 7, genre_id: 3}, which limits the albums to
  // that genre.
  if (keepsGenreForArtist()) rowCriterion = mergedCriterion(std::move(rowCriterion), criterion());
  openAlbums(title, rowCriterion, byName ? SortOrderAlbum : SortOrderYearAlbum, false);
}

// Opens the first entry without a tap; announceListNew in the base class calls this when the list
// holds a single entry. The popout flag makes a later return to this screen go on backwards
// instead of stopping at a list of one. False means nothing was opened.
bool BVArtists::pushout() {
  if (YVBrowseSettings::inhibitPushout()) return false;
  const Value* entry = myList() ? myList()->entryForRow(0) : nullptr;
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return false;
  Value rowCriterion{{"artist_id", *id}};
  if (keepsGenreForArtist()) rowCriterion = mergedCriterion(std::move(rowCriterion), criterion());
  openAlbums(stringForKey(*entry, "artist").value_or(""), rowCriterion, SortOrderAlbum, false);
  setPopout(true);
  return true;
}

}  // namespace yarvo
