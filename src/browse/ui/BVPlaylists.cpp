/*
 * Shows the saved playlists from a shared master list and opens a playlist's tracks or its menu.
 * The master is asked for by a delayed task armed when the screen is made, or by initMasterTable
 * when the screen is about to appear, whichever comes first. A server change releases the master
 * shortly afterwards and arms the delayed load again if the new server has My Music. Rows, element
 * strings and menu entries are all built from the entry's "id" and "playlist" fields.
 */
#include "browse/ui/BVPlaylists.h"

#include "browse/YVArtworkStack.h"
#include "browse/YVPlaylists.h"
#include "browse/YVSortCodes.h"
#include "browse/ui/BVPlaylistsTracks.h"
#include "browse/ui/BrowseSeams.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "settings/BVSPartyModeBase.h"

namespace yarvo {

using namespace platform::ui;

namespace {

constexpr size_t kDisclosureBelow = 26;

}  // namespace

void BVPlaylists::armMasterTimer() {
  // The task captures no screen, so it can still run after the screen that armed it is gone.
  ModelContext::instance().performAfter("playlistsMaster", kMasterDelaySeconds, [] { YVPlaylists::playlistsMaster(); });
}

std::shared_ptr<BVPlaylists> BVPlaylists::initWithRootTitle(const std::optional<std::string>& title, const Value&) {
  std::shared_ptr<BVPlaylists> screen(new BVPlaylists());
  YVPlaylists::playlistsClass().registerMasterNotifier(screen.get(), ListAnnounce::kListNew);
  screen->setScreenTitle(title ? *title : YVAppState::globalDictString("PLAYLISTS", "Playlists"));
  armMasterTimer();
  screen->setIsMaster(true);
  return screen;
}

void BVPlaylists::initMasterTable() {
  if (!myList()) setMyList(YVPlaylists::playlistsMaster());
}

void BVPlaylists::viewWillAppear(bool animated) {
  initMasterTable();
  // The first appearance skips the refresh, because initMasterTable has only just taken the
  // master. The flag is set after the test, so refreshing begins with the second appearance.
  if (m_shownBefore) refreshView(YVBaseList::RefreshMode::ReplaceHead);
  m_shownBefore = true;
  BVBase::viewWillAppear(animated);
}

void BVPlaylists::notifyServerChange(const platform::Notification& notification) {
  BVBase::notifyServerChange(notification);
  // The release is due after 0.1 s and the load armed below after 37 s, so of these two tasks the
  // one that drops the old master runs well before the one that asks for a new one.
  ModelContext::instance().performAfter("releaseMaster", kReleaseDelaySeconds, [] { YVPlaylists::releaseMaster(); });
  const auto server = YVServer::currentServer();
  if (server && server->hasMyMusic()) armMasterTimer();
}

std::optional<std::string> BVPlaylists::getElementForIndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return std::nullopt;
  // An id whose key text is 12 gives "playlist_id:12". An entry with a missing or null id has no
  // element.
  return "playlist_id:" + YVArtworkStack::keyText(*id);
}

std::optional<std::string> BVPlaylists::itemName4IndexPath(IndexPath indexPath) const {
  const Value* entry = entryForIndexPath(indexPath);
  // No entry gives no name at all, while an entry without a "playlist" text gives an empty name.
  if (!entry || !entry->is_object()) return std::nullopt;
  return stringForKey(*entry, "playlist").value_or("");
}

std::shared_ptr<TableViewCell> BVPlaylists::tableviewCellWithReuseIdentifier(const std::string& identifier) {
  return plainListCell(identifier);
}

void BVPlaylists::configureCell(TableViewCell& cell, IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* name = entry ? nonNullObjextForKey(*entry, "playlist") : nullptr;
  cell.textLabel()->setText(name && name->is_string() ? name->get<std::string>() : std::string());
  // True for up to 25 playlists, false from 26 on and when there is no list.
  setDisclosure(cell, myList() && myList()->count() < kDisclosureBelow);
}

void BVPlaylists::didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) {
  const Value* entry = entryForIndexPath(indexPath);
  const Value* id = entry ? nonNullObjextForKey(*entry, "id") : nullptr;
  if (!id) return;
  TableViewCell* cell = table.cellForRowAtIndexPath(indexPath);
  // The title is what the row shows; a row without a cell, such as one scrolled off the screen,
  // falls back to the entry's own name.
  const std::string title = cell ? cell->textLabel()->text() : stringForKey(*entry, "playlist").value_or("");
  auto tracks = BVPlaylistsTracks::initWithTitle(title, Value{{"playlist_id", *id}}, SortOrderServer);
  if (NavigationController* nav = navigationController()) nav->pushViewController(tracks, true);
}

Value BVPlaylists::buildParent(const Value& entry) {
  Value parent = Value::object();
  parent["text"] = stringForKey(entry, "playlist").value_or("");
  parent["object"] = "playlist";
  Value params = Value::object();
  // Without an id "params" stays an empty object, so a reader finds the key absent and not null.
  if (const Value* id = nonNullObjextForKey(entry, "id")) params["playlist_id"] = *id;
  parent["params"] = std::move(params);
  return parent;
}

Value BVPlaylists::deleteItem(const Value& item, const std::string& name) {
  Value params{{"menu", "track"}, {"menu_all", "1"}, {"isContextMenu", "1"}};
  // The entry's own fields join the fixed menu parameters, so the delete command carries what
  // identifies the playlist.
  params = mergedCriterion(std::move(params), item);
  const std::string format = YVAppState::globalDictString("MENU_DELETE_PLAYLIST", "Delete Playlist\n%@");
  // With the fallback text and the name Jazz, the entry reads "Delete Playlist", a line break and
  // "Jazz".
  return Value{{"text", fillPlaceholders(format, {name})},
               {"actions", {{"go", {{"cmd", Value::array({"jiveplaylists", "delete"})}, {"params", params}}}}}};
}

void BVPlaylists::createContextMenu(const Value& item, const std::optional<std::string>& type,
                                    const std::optional<std::string>& itemName, std::optional<IndexPath> indexPath) {
  browse::ContextMenuRequest request = contextMenuRequest(item, type, itemName, indexPath);
  // This menu has no look-up entry; the typed one can delete the playlist.
  request.customItems = Value::array();
  // An empty item is refused too, since its delete command would name no playlist.
  if (request.kind == browse::ContextMenuRequest::Kind::Typed && item.is_object() && !item.empty() &&
      !BVSPartyModeBase::blockPlay()) {
    request.customItems.push_back(deleteItem(item, itemName.value_or("")));
  }
  openContextMenu(request, indexPath);
}

}  // namespace yarvo
