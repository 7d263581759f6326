#include "browse/ui/BrowseScreens.h"

#include <cmath>

#include "browse/YVAlbumArtwork.h"
#include "browse/YVAlbums.h"
#include "browse/YVArtists.h"
#include "browse/YVGenres.h"
#include "browse/YVPlaylists.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVArtists.h"
#include "browse/ui/BVGenres.h"
#include "browse/ui/BVMusicFolder.h"
#include "browse/ui/BVNewMusic.h"
#include "browse/ui/BVPlaylists.h"
#include "browse/ui/BVSearch.h"
#include "browse/ui/BVTracks.h"
#include "platform/ui/Screen.h"
#include "shell/LibraryServices.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/YVShell.h"

namespace yarvo {

using namespace platform::ui;

int artworkThumbnailSize() {
  const Screen& screen = Screen::main();
  if (screen.deviceKind() == DeviceKind::Tablet) return 150;
  return static_cast<int>(std::lround(75 * std::max(1.0, screen.scale())));
}

namespace {

std::optional<std::string> titleOf(const ScreenRequest& request) {
  if (request.title.empty()) return std::nullopt;
  return request.title;
}

bool isCriterionRequest(const ScreenRequest& request) { return request.sortOrder != 0; }

int32_t sortOf(const ScreenRequest& request) { return static_cast<int32_t>(request.sortOrder); }

}  // namespace

void registerBrowseScreens() {
  YVAlbumArtwork& artwork = YVAlbumArtwork::shared();
  artwork.setThumbnailSize(artworkThumbnailSize());
  const auto& replacements = YVShell::replacementImages();
  artwork.setReplacementImages({replacements.begin(), replacements.end()});

  // What the application's life cycle asks of the library: storing the
  // masters when it goes to the background (the albums' it stores itself),
  // the image stack, New Music when it comes back, and the library check
  // of the artists' first page on waking.
  LibraryServices services;
  services.storeLists = [] {
    YVArtists::storeList();
    YVGenres::storeList();
    YVPlaylists::storeList();
  };
  services.clearImageStack = [] { YVAlbums::clearImageStack(); };
  services.rePopulateNewMusic = [] { BVNewMusic::rePopulateMenus(); };
  services.refreshArtistsMaster = [] { YVArtists::refreshMaster(YVBaseList::RefreshMode::ReplaceHead); };
  LibraryServices::install(std::move(services));

  // A request with a sort code asks for a library list of a criterion (a
  // server menu's replacement): title, criterion ("command", a dictionary
  // or null) and sort code; without one, for the main menu's root screen.
  ScreenRegistry::registerScreen("BVAlbums", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    if (isCriterionRequest(request)) {
      return BVAlbums::initWithTitle(request.title, request.command, sortOf(request), true);
    }
    return BVAlbums::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVArtists", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    if (isCriterionRequest(request)) return BVArtists::initWithTitle(request.title, request.command, sortOf(request));
    return BVArtists::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVMusicFolder", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    if (isCriterionRequest(request)) {
      return BVMusicFolder::initWithTitle(request.title, request.command, sortOf(request));
    }
    return BVMusicFolder::initWithRootTitle(titleOf(request), request.command);
  });
  // Track lists exist only for a criterion.
  ScreenRegistry::registerScreen("BVTracks", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVTracks::initWithTitle(request.title, request.command, sortOf(request));
  });
  ScreenRegistry::registerScreen("BVGenres", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVGenres::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVPlaylists", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVPlaylists::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVSearch", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVSearch::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVNewMusic", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVNewMusic::initWithRootTitle(titleOf(request), request.command);
  });
}

}  // namespace yarvo
