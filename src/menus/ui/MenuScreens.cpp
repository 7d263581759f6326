#include "menus/ui/MenuScreens.h"

#include "menus/YVMenu.h"
#include "menus/YVRadios.h"
#include "menus/YVSlideshowMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/BVRadios.h"
#include "menus/ui/BVXML.h"
#include "menus/ui/MenuCellRegistry.h"
#include "menus/ui/MenuSeams.h"
#include "menus/ui/SBCellStandIn.h"
#include "platform/ui/DecodedImage.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"

namespace yarvo {

void registerMenuScreens() {
  ScreenRegistry::registerScreen("BVMenu", &BVMenu::make);
  BVMenu::setSlideshowListMaker(&YVSlideshowMenu::initWithCommand);
  ScreenRegistry::registerScreen("BVRadios", &BVRadios::make);
  ScreenRegistry::registerScreen("BVXML", &BVXML::make);
  ScreenRegistry::registerLayout(menus::kXMLBrowser,
                                 menus::XMLBrowserFactory([](std::string title, std::string cmd, Value criterion,
                                                             int32_t sort, Value search) -> std::shared_ptr<platform::ui::ViewController> {
                                   return BVXML::initWithTitle(title, cmd, criterion, sort, search);
                                 }));
  ScreenRegistry::registerLayout(menus::kRadioCommands, menus::RadioCommandsFactory([] {
                                   return std::make_shared<std::vector<std::string>>(YVRadios::radioCommands());
                                 }));
  for (const std::string& identifier : SBCellStandIn::identifiers()) {
    if (MenuCellRegistry::find(identifier)) continue;
    MenuCellRegistry::registerCell(identifier,
                                   {[](const std::string& id) -> std::shared_ptr<MenuItemCell> {
                                      return std::make_shared<SBCellStandIn>(id);
                                    },
                                    &SBCellStandIn::cellHeightForItem});
  }
  YVShell::setMenuIconLoader([](const Value& item) { return platform::ui::imageFromDecoded(YVMenu::loadArtwork4Item(item)); });
}

}  // namespace yarvo
