/*
 * Keeps the playlists master behind static calls that share one list class object held in the
 * model context. playlistsMaster makes and starts the master when there is none, while masterList
 * only looks it up and may give null.
 */
#include "browse/YVPlaylists.h"

#include "browse/YVSortCodes.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

constexpr size_t kMasterCapacity = 100;

// A part of the model context.
struct PlaylistsPart {
  YVListClass playlistsClass{"YVCachePlaylists", true};
};

}  // namespace

YVListClass& YVPlaylists::playlistsClass() { return ModelContext::instance().part<PlaylistsPart>().playlistsClass; }

std::shared_ptr<YVPlaylists> YVPlaylists::masterList() {
  // The cast is unchecked: it relies on only YVPlaylists objects becoming master of this list
  // class.
  return std::static_pointer_cast<YVPlaylists>(playlistsClass().masterList());
}

std::shared_ptr<YVPlaylists> YVPlaylists::playlistsMaster() {
  if (auto master = masterList()) return master;
  std::shared_ptr<YVPlaylists> master(new YVPlaylists(playlistsClass(), true));
  // The switch is read only when a master is made; while one exists, a change to it is not looked
  // at here.
  const Value cached = YVAppState::getAppStateForKey(Value("cachePlaylists"));
  startMaster(master, SortOrderPlaylist, kMasterCapacity, boolOf(&cached));
  return master;
}

void YVPlaylists::releaseMaster() { playlistsClass().releaseMaster(); }

bool YVPlaylists::storeList() { return playlistsClass().storeList(); }

Value YVPlaylists::cmdLoadDict() const {
  return {{"cmd", Value::array({"playlists"})}, {"params", {{"tags", "us"}}}};
}

void YVPlaylists::setIncrements() { setPageSizes(100, 300); }

uint32_t YVPlaylists::cacheInfo() const { return isMaster() ? kPlaylistsCacheBit : 0; }

}  // namespace yarvo
