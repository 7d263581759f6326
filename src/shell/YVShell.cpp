#include "shell/YVShell.h"

#include <set>

#include "platform/ui/Application.h"
#include "shell/MainMenuIconTable.h"

namespace yarvo {

namespace {

struct ShellClassState {
  YVShell* delegate = nullptr;
  std::set<std::string> iconsFilled;
  std::map<std::string, platform::ui::Image> icons;
  std::set<std::string> invalidatedIcons;
  bool launchedInPortrait = false;
  YVShell::MenuIconLoader iconLoader;
};

ShellClassState& state() {
  static ShellClassState s;
  return s;
}

// The built-in icons are loaded when first asked for (a missing resource
// answers a null image, asked once).
std::map<std::string, platform::ui::Image>& iconTable(const std::string& menuId) {
  ShellClassState& s = state();
  if (!s.iconsFilled.contains(menuId)) {
    s.iconsFilled.insert(menuId);
    if (!s.icons.contains(menuId)) {
      for (const auto& [id, name] : mainMenuIconNames()) {
        if (id != menuId) continue;
        const platform::ui::Image image = platform::ui::Image::named(name);
        if (!image.isNull()) s.icons[id] = image;
        break;
      }
    }
  }
  return s.icons;
}

}  // namespace

YVShell::YVShell() { state().delegate = this; }

YVShell::~YVShell() {
  if (state().delegate == this) state().delegate = nullptr;
}

YVShell* YVShell::appDelegate() { return state().delegate; }

platform::ui::Image YVShell::getMainMenuIcon(const std::string& menuId) {
  auto& icons = iconTable(menuId);
  auto it = icons.find(menuId);
  return it == icons.end() ? platform::ui::Image() : it->second;
}

void YVShell::setMainMenuIcon(const platform::ui::Image& image, const std::string& menuId) {
  if (image.isNull()) return;
  state().iconsFilled.insert(menuId);
  state().icons[menuId] = image;
}

void YVShell::invalidateMenu4Key(const Value& menuId) {
  if (!menuId.is_string()) return;
  state().invalidatedIcons.insert(menuId.get<std::string>());
}

bool YVShell::takeInvalidatedMenuKey(const std::string& menuId) { return state().invalidatedIcons.erase(menuId) > 0; }

void YVShell::initYarvoMenuItems(uint32_t mask) { initYarvoMenuItems(mask, Value()); }

void YVShell::initYarvoMenuItems(uint32_t mask, const Value& originalItem) {
  if (auto* delegate = appDelegate()) delegate->addBuiltinMenuItems(mask, originalItem);
}

void YVShell::removeYarvoMenuItems(uint32_t mask) {
  if (auto* delegate = appDelegate()) delegate->removeBuiltinMenuItems(mask);
}

bool YVShell::didFinishLaunchingInPortrait() { return state().launchedInPortrait; }

void YVShell::setFinishedLaunchingInPortrait() {
  if (auto* app = platform::ui::Application::shared()) {
    app->setStatusBarOrientation(platform::ui::InterfaceOrientation::Portrait, false);
  }
  state().launchedInPortrait = true;
}

const std::map<std::string, std::string>& YVShell::replacementImages() {
  static const std::map<std::string, std::string> images = {
      {"spotify/search.png", "service_search.png"},
      {"spotify/whatsnew.png", "service_whatsnew.png"},
      {"spotify/starred.png", "service_starred.png"},
      {"spotify/account.png", "service_account.png"},
      {"spotify/toptracks.png", "service_toplist.png"},
      {"spotify/toplist.png", "service_toplist.png"},
      {"spotify/playlist.png", "service_playlist.png"},
      {"spotify/playlist-collab.png", "service_playlist-collab.png"},
      {"spotify/artist.png", "service_artist.png"},
      {"spotify/album-white.png", "service_album.png"},
      {"spotify/inbox.png", "service_inbox.png"},
  };
  return images;
}

void YVShell::setMenuIconLoader(MenuIconLoader loader) { state().iconLoader = std::move(loader); }

platform::ui::Image YVShell::loadArtwork4Item(const Value& item) {
  const auto& loader = state().iconLoader;
  return loader ? loader(item) : platform::ui::Image();
}

}  // namespace yarvo
