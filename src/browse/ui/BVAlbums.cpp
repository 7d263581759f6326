/*
 * Shows albums in a table, taking them from the albums master, from a list derived for a
 * criterion, or from the sorted master, depending on the screen's kind. The factories register the
 * screen for announcements and set its list, except for the root screen, which takes its list
 * later. Rows are resolved through the list, drawn by album cells and followed by artwork requests
 * for the rows ahead. Selecting a row merges its criterion with the screen's and pushes a track
 * screen.
 */
#include "browse/ui/BVAlbums.h"

#include "browse/YVAlbums.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVArtworkStack.h"
#include "browse/YVSortCodes.h"
#include "browse/YVSortedAlbums.h"
#include "browse/ui/AVCellList.h"
#include "browse/ui/BVAlbumsPrefetch.h"
#include "browse/ui/BVTracks.h"
#include "platform/ui/DecodedImage.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr uint32_t kListNewBit = ListAnnounce::kListNew;
constexpr uint32_t kImagesBit = ArtworkAnnounce::kAlbumImageLoaded;

const std::vector<std::string>& cleanKeys() {
  static const std::vector<std::string> keys = {"genre_id", "artist_id", "track_id", "year", "compilation"};
  return keys;
}

}  // namespace

BVAlbums::BVAlbums(Kind kind) : BVBase(TableViewStyle::Plain), m_kind(kind) {}

// The factories register the screen by its raw address, so the registration with the sorted albums
// has to end with the object.
BVAlbums::~BVAlbums() { YVSortedAlbums::sortedAlbumsClass().unregisterNotifiersForTarget(this); }

void BVAlbums::armMasterTimer() {
  // The albums class's timer: it outlives the screen that armed it.
  ModelContext::instance().performAfter("albumsMaster", kMasterDelaySeconds, [] { YVAlbums::albumsMaster(); });
}

std::shared_ptr<BVAlbums> BVAlbums::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVAlbums> screen(new BVAlbums(Kind::Root));
  // Registered before the timer is armed, so the screen can hear of the new list when the master
  // loads. Its own list stays unset until initMasterTable or viewWillAppear takes the master.
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), kListNewBit | kImagesBit);
  const std::string shown = title ? *title : YVAppState::globalDictString("ALBUMS", "Albums");
  screen->setScreenTitle(shown);
  armMasterTimer();
  screen->setIsMaster(true);
  return screen;
}

// Answers null, not an empty dictionary, when nothing is kept. {"genre_id": 3, "other": 1} becomes
// {"genre_id": 3}, while {"other": 1} becomes null.
Value BVAlbums::cleanCriterion(const Value& criterion) {
  if (!criterion.is_object()) return Value();
  Value clean = Value::object();
  for (const std::string& key : cleanKeys()) {
    if (criterion.contains(key)) clean[key] = criterion[key];
  }
  return clean.empty() ? Value() : clean;
}

std::shared_ptr<BVAlbums> BVAlbums::initWithTitle(const std::string& title, const Value& criterion, int32_t sortOrder,
                                                  bool clean) {
  std::shared_ptr<BVAlbums> screen(new BVAlbums(Kind::Criterion));
  screen->setScreenTitle(title);
  screen->setCriterion(clean && criterion.is_object() ? cleanCriterion(criterion) : criterion);
  screen->setSortOrder(sortOrder);
  // Tests the criterion as passed in, not the cleaned one. A dictionary that cleans down to null
  // still gets the special first row and the capacity of 10.
  const bool withCriterion = criterion.is_object();
  screen->setOffsetItem(withCriterion);
  // Only artwork is asked of the albums class here; the list reports through the listAction passed
  // to it below.
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), kImagesBit);
  // The derived list is built from the master, so the master is requested at once and not left to
  // the timer.
  auto master = YVAlbums::albumsMaster();
  screen->setMyList(
      YVAlbums::initWithMaster(*master, criterion, sortOrder, screen->listAction(), withCriterion ? 10 : 750));
  return screen;
}

std::shared_ptr<BVAlbums> BVAlbums::initSortedWithTitle(const std::string& title, int32_t) {
  std::shared_ptr<BVAlbums> screen(new BVAlbums(Kind::Sorted));
  screen->setScreenTitle(title);
  // Two registrations are needed because a row depends on two lists: the ids come from the sorted
  // master, the album data and artwork from the albums. Both are made before the sorted master is
  // requested, so that its announcement finds the screen registered.
  YVSortedAlbums::sortedAlbumsClass().registerMasterNotifier(screen.get(), kListNewBit);
  YVAlbums::albumsClass().registerMasterNotifier(screen.get(), kListNewBit | kImagesBit);
  screen->setMyList(YVSortedAlbums::sortedAlbumsMaster());
  screen->setIsMaster(true);
  return screen;
}

void BVAlbums::initMasterTable() {
  if (m_kind == Kind::Root && !myList()) setMyList(YVAlbums::albumsMaster());
}

void BVAlbums::viewWillAppear(bool animated) {
  // Fills in a missing list before the base class handles the appearance. A criterion screen is
  // left alone, since its list was made with it and cannot be replaced by a master.
  if (!myList()) {
    if (m_kind == Kind::Root) setMyList(YVAlbums::albumsMaster());
    if (m_kind == Kind::Sorted) setMyList(YVSortedAlbums::sortedAlbumsMaster());
  }
  BVBase::viewWillAppear(animated);
}

void BVAlbums::notifyServerChange(const platform::Notification& notification) {
  BVBase::notifyServerChange(notification);
  if (m_kind == Kind::NewMusic) return;
  // The old master goes after 0.1 s and the new one is requested after 17 s, so the release comes
  // first. The request is armed only when the current server has a music library.
  ModelContext::instance().performAfter("releaseMaster", kReleaseDelaySeconds, [] { YVAlbums::releaseMaster(); });
  const auto server = YVServer::currentServer();
  if (server && server->hasMyMusic()) armMasterTimer();
}

// --- rows ---

const Value* BVAlbums::albumAt(IndexPath indexPath) const {
  // In a list with the special row, section 0 holds no album. The checks below also turn a
  // negative row or a missing list into null, so callers need to test just the result.
  if (offsetItem() && indexPath.section == 0) return nullptr;
  const int32_t row = rowForIndexPath(indexPath);
  return row >= 0 && myList() ? myList()->entryForRow(row) : nullptr;
}

std::optional<std::string> BVAlbums::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = albumAt(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  return "album_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVAlbums::getAlbumElementForIndexPath(IndexPath indexPath) const {
  return getElementForIndexPath(indexPath);
}

std::optional<std::string> BVAlbums::itemName4IndexPath(IndexPath indexPath) const {
  const Value* entry = albumAt(indexPath);
  if (!entry || !entry->is_object()) return std::nullopt;
  return stringForKey(*entry, "album").value_or("") + " " + YVAppState::globalDictString("BY", "by") + " " +
         stringForKey(*entry, "artist").value_or("");
}

std::shared_ptr<TableViewCell> BVAlbums::tableviewCellWithReuseIdentifier(const std::string&) {
  return AVCellList::produceCell();
}

void BVAlbums::configureCell(TableViewCell& cell, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    configureSpecialCell(cell, indexPath);
    return;
  }
  auto* albumCell = dynamic_cast<AVCellList*>(&cell);
  const int32_t row = rowForIndexPath(indexPath);
  // The row is worked out here and not through albumAt because the prefetch below needs its
  // number. When the entry is not there yet, the cell stays as it is and nothing is prefetched.
  const Value* entry = row >= 0 && myList() ? myList()->entryForRow(row) : nullptr;
  if (!albumCell || !entry) return;
  albumCell->drawItem(*entry, myList().get(), *this);
  prefetchAround(row);
}

void BVAlbums::prefetchAround(int32_t row) {
  const auto& list = myList();
  if (!list) return;
  for (int32_t ahead : BVAlbumsPrefetch::rowsAfterConfiguring(row, static_cast<int32_t>(list->count()))) {
    const Value* entry = list->entryForRow(ahead);
    const Value* id = entry ? numericalForKey(*entry, "id") : nullptr;
    // The returned image is dropped on purpose: the call is made to get the artwork requested
    // before its row shows. Rows without an entry or a numerical id are skipped.
    if (id) YVAlbums::getArtworkWithID(*id);
  }
}

double BVAlbums::heightForRowAtIndexPath(TableView& table, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) return bvSpecialRowHeight();
  const Value* entry = albumAt(indexPath);
  // Until the album's entry is available the base class decides the height; after that the row
  // gets the cell's fixed 75.
  if (!entry || !myList()) return BVBase::heightForRowAtIndexPath(table, indexPath);
  return AVCellList::cellHeightForItem(*entry, myList().get(), *this);
}

void BVAlbums::announceImageLoaded(const std::shared_ptr<const platform::Image>& image, int32_t,
                                   const std::string& key) {
  if (!isViewLoaded()) return;
  for (TableViewCell* cell : tableView()->visibleCells()) {
    auto* album = dynamic_cast<AVCellList*>(cell);
    // Matches by artwork key and ignores the row number, because a cell may have been reused for
    // another album since the request. Albums out of view need nothing here, as their cells fetch
    // the image when drawn.
    if (album && album->currentArtworkString() == key) {
      album->setImage(imageFromDecoded(image));
      return;
    }
  }
}

// --- selection ---

void BVAlbums::openTracks(const std::string& title, Value criterion, int32_t sortOrder) {
  // The member needs this-> because the parameter hides it. On a screen for {"artist_id": 5}, a
  // row adding {"album_id": 9} opens tracks limited by both keys.
  criterion = mergedCriterion(std::move(criterion), this->criterion());
  auto tracks = BVTracks::initWithTitle(title, criterion, sortOrder);
  if (navigationController()) navigationController()->pushViewController(tracks, true);
}

void BVAlbums::didSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
  if (offsetItem() && indexPath.section == 0) {
    // The empty dictionary adds no limit, so the screen's own criterion alone selects the tracks.
    // They span several albums and are therefore sorted by album first, unlike the single album
    // below.
    openTracks("", Value::object(), SortOrderAlbumTracknum);
    return;
  }
  const Value* entry = albumAt(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return;
  openTracks(stringForKey(*entry, "album").value_or(""), Value{{"album_id", *id}}, SortOrderTracknum);
}

bool BVAlbums::pushout() {
  if (YVBrowseSettings::inhibitPushout()) return false;
  // Takes row 0 without checking the number of rows, so this suits a list with a single album.
  // False means that nothing was opened, either because of the setting or because the first entry
  // or its id is missing.
  const Value* entry = myList() ? myList()->entryForRow(0) : nullptr;
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return false;
  openTracks(stringForKey(*entry, "album").value_or(""), Value{{"album_id", *id}}, SortOrderTracknum);
  setPopout(true);
  return true;
}

}  // namespace yarvo
