/*
 * Connects the menu screens to the rest of the app by handing factories to the screen registry
 * under agreed names. Screens are registered as make functions, while layouts are function objects
 * whose arguments are fixed by the factory types of the seams headers. Outside that registry it
 * also installs the slideshow list maker, the cell kinds and the shell's icon loader. The lambdas
 * only forward their arguments, so no screen is built until a factory is called.
 */
#include "menus/ui/MenuScreens.h"

#include "browse/ui/BrowseSeams.h"
#include "menus/YVContextMenu.h"
#include "menus/YVMenu.h"
#include "menus/YVRadios.h"
#include "menus/YVSlideshowMenu.h"
#include "menus/ui/BVContextMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/BVPlaylistItemContextMenu.h"
#include "menus/ui/BVRadios.h"
#include "menus/ui/BVTracksMenu.h"
#include "menus/ui/BVXML.h"
#include "menus/ui/MenuCells.h"
#include "menus/ui/MenuSeams.h"
#include "nowplaying/NowPlayingLayouts.h"
#include "platform/ui/DecodedImage.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"

namespace yarvo {

void registerMenuScreens() {
  ScreenRegistry::registerScreen("BVMenu", &BVMenu::make);
  ScreenRegistry::registerScreen("BVFavorites", &BVFavorites::make);
  ScreenRegistry::registerLayout(browse::kContextMenu, browse::ContextMenuFactory([](browse::ContextMenuRequest request) {
                                   return BVContextMenu::make(request);
                                 }));
  ScreenRegistry::registerLayout(
      menus::kTracksMenu, menus::TracksMenuFactory([](std::string title, Value command, Value window, Value parent)
                                                       -> std::shared_ptr<platform::ui::ViewController> {
        return BVTracksMenu::initWithTitle(title, command, window, parent);
      }));
  ScreenRegistry::registerLayout(
      layouts::kPlaylistItemContextMenu,
      layouts::PlaylistItemContextMenuFactory([](layouts::PlaylistItemContextMenuRequest request)
                                                  -> std::shared_ptr<platform::ui::ViewController> {
        return BVPlaylistItemContextMenu::initWithTitle(request.title, request.itemTitle, request.command,
                                                        request.windowFields, request.context, request.item);
      }));
  // A null entry becomes a null pointer, which is how a ValueFunction answers nothing; callers
  // test the pointer, not the Value inside it.
  ScreenRegistry::registerLayout(menus::kPlayAllCommand, menus::ValueFunction([](Value action) -> std::shared_ptr<Value> {
                                   Value entry = YVContextMenu::playAllCommand(action);
                                   return entry.is_null() ? nullptr : std::make_shared<Value>(std::move(entry));
                                 }));
  BVMenu::setSlideshowListMaker(&YVSlideshowMenu::initWithCommand);
  ScreenRegistry::registerScreen("BVRadios", &BVRadios::make);
  ScreenRegistry::registerScreen("BVXML", &BVXML::make);
  // The name "BVXML" is registered both as a screen, built from a request, and as this layout,
  // which takes its arguments directly and can carry a search.
  ScreenRegistry::registerLayout(menus::kXMLBrowser,
                                 menus::XMLBrowserFactory([](std::string title, std::string cmd, Value criterion,
                                                             int32_t sort, Value search) -> std::shared_ptr<platform::ui::ViewController> {
                                   return BVXML::initWithTitle(title, cmd, criterion, sort, search);
                                 }));
  // Each call asks YVRadios again and returns a new vector, so a caller may change its list
  // freely.
  ScreenRegistry::registerLayout(menus::kRadioCommands, menus::RadioCommandsFactory([] {
                                   return std::make_shared<std::vector<std::string>>(YVRadios::radioCommands());
                                 }));
  registerMenuCells();
  YVShell::setMenuIconLoader([](const Value& item) { return platform::ui::imageFromDecoded(YVMenu::loadArtwork4Item(item)); });
}

}  // namespace yarvo
