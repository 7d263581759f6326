/*
 * Lists the genres of the current server from a master list that YVGenres hands out. The list is
 * requested by a delayed task once the screen is made, or when the screen is about to appear if
 * that comes first. A server change schedules the master's release and, if the new server has
 * music, another delayed request. A tap passes the genre's id on as the criterion of an artists
 * screen.
 */
#include "browse/ui/BVGenres.h"

#include "browse/YVArtworkStack.h"
#include "browse/YVBrowseSettings.h"
#include "browse/YVGenres.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVArtists.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kDisclosureBelow = 26;

}  // namespace

void BVGenres::armMasterTimer() {
  // The task captures nothing, so it does not depend on the screen being alive when it runs. The
  // returned list is dropped here; the screen takes its own reference in initMasterTable.
  ModelContext::instance().performAfter("genresMaster", kMasterDelaySeconds, [] { YVGenres::genresMaster(); });
}

std::shared_ptr<BVGenres> BVGenres::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  // The constructor is private and out of reach for make_shared, hence the plain new.
  std::shared_ptr<BVGenres> screen(new BVGenres());
  // Registered before the timer is armed, so the screen is already listening when the list is
  // announced.
  YVGenres::genresClass().registerMasterNotifier(screen.get(), ListAnnounce::kListNew);
  screen->setScreenTitle(title ? *title : YVAppState::globalDictString("GENRES", "Genres"));
  armMasterTimer();
  screen->setIsMaster(true);
  return screen;
}

void BVGenres::initMasterTable() {
  if (!myList()) setMyList(YVGenres::genresMaster());
}

void BVGenres::viewWillAppear(bool animated) {
  // Runs before the base class so that it finds the list already set.
  initMasterTable();
  BVBase::viewWillAppear(animated);
}

void BVGenres::notifyServerChange(const platform::Notification& notification) {
  BVBase::notifyServerChange(notification);
  // The release is due after 0.1 s and the new request after 29 s, so the old master is given up
  // first. A server without music gets the release alone.
  ModelContext::instance().performAfter("releaseMaster", kReleaseDelaySeconds, [] { YVGenres::releaseMaster(); });
  const auto server = YVServer::currentServer();
  if (server && server->hasMyMusic()) armMasterTimer();
}

std::optional<std::string> BVGenres::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  return "genre_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVGenres::itemName4IndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  // A row without an entry has no name at all, while an entry lacking its genre text yields an
  // empty one.
  if (!entry || !entry->is_object()) return std::nullopt;
  return stringForKey(*entry, "genre").value_or("");
}

std::shared_ptr<TableViewCell> BVGenres::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  return plainListCell(identifier);
}

void BVGenres::configureCell(TableViewCell& cell, IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* genre = entry ? nonNullObjextForKey(*entry, "genre") : nullptr;
  cell.textLabel()->setText(genre && genre->is_string() ? genre->get<std::string>() : std::string());
  // A list of 25 genres shows the disclosure mark, one of 26 does not.
  setDisclosure(cell, myList() && myList()->count() < kDisclosureBelow);
}

void BVGenres::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return;
  TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
  // The table has no cell for a row that is off screen; the title then comes from the entry.
  const std::string title = cell ? cell->textLabel()->text() : stringForKey(*entry, "genre").value_or("");
  auto artists = BVArtists::initWithTitle(title, Value{{"genre_id", *id}},
                                          YVBrowseSettings::albumsortAlbum() ? SortOrderAlbum : SortOrderArtflow);
  if (NavigationController* nav = navigationController()) nav->pushViewController(artists, true);
}

}  // namespace yarvo
