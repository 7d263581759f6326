// The tables with which a local server adapts the server-driven home menu,
// and its configuration screen.
#include "server/config/ServerMenuTables.h"

#include "platform/foundation/Log.h"
#include "server/MainMenuFlags.h"
#include "server/ModelContext.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// A part of the model context, worked out at first use, so the texts come
// from the context's screens and string table.
struct LocalServerTables {
  ServerMenuTables tables = ServerMenuTables::make(
      {"myMusic", "radios", "music_services", "playerpower", "settingsRepeat", "settingsShuffle", "settingsSync",
       "settingsAlbumSettings", "settingsPlaylistMode"},
      {{"myMusicNewMusic", MainMenuFlag::kNewMusic},
       {"myMusicMusicFolder", MainMenuFlag::kMusicFolder},
       {"podcast", MainMenuFlag::kPodcasts},
       {"favorites", MainMenuFlag::kFavorites}},
      {{"music_stores", ServerMenuTables::Localized{"Stores"}},
       {"opmlappgallery", ServerMenuTables::GlobalString{"APP_GUIDE", "App Gallery"}},
       {"opmlmyapps", ServerMenuTables::Localized{"My Apps"}}},
      MainMenuFlag::kLocalServerItems);
};

}  // namespace

const ServerMenuTables& YVServer::menuTables() const { return ModelContext::instance().part<LocalServerTables>().tables; }

const std::vector<std::string>& YVServer::menuItemIgnoreList() const { return menuTables().ignoreList; }

uint32_t YVServer::menuItemReplaceYarvo(const std::string& itemId) const {
  return menuTables().replacementFlag(itemId);
}

void YVServer::updateNodeforYarvo(Value& item) const { menuTables().updateNode(item); }

uint32_t YVServer::getYarvoMenuItems() const { return menuTables().builtInItems; }

std::shared_ptr<ScreenHandle> YVServer::activeConfigMenu() {
  auto screen = ModelContext::instance().shell().makeServerConfigScreen(shared_from_this());
  if (!screen) {
    platform::logLine("No configuration screen for " + name() + ": " + screen.reason());
    return nullptr;
  }
  return std::move(screen).value();
}

}  // namespace yarvo
