#include "browse/ui/BrowseScreens.h"

#include <cmath>

#include "browse/YVAlbumArtwork.h"
#include "browse/ui/BVAlbums.h"
#include "browse/ui/BVNewMusic.h"
#include "platform/ui/Screen.h"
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

}  // namespace

void registerBrowseScreens() {
  YVAlbumArtwork& artwork = YVAlbumArtwork::shared();
  artwork.setThumbnailSize(artworkThumbnailSize());
  const auto& replacements = YVShell::replacementImages();
  artwork.setReplacementImages({replacements.begin(), replacements.end()});

  ScreenRegistry::registerScreen("BVAlbums", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVAlbums::initWithRootTitle(titleOf(request), request.command);
  });
  ScreenRegistry::registerScreen("BVNewMusic", [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
    return BVNewMusic::initWithRootTitle(titleOf(request), request.command);
  });
}

}  // namespace yarvo
