#include "menus/ui/MenuScreens.h"

#include "menus/YVMenu.h"
#include "menus/ui/BVMenu.h"
#include "menus/ui/MenuCells.h"
#include "platform/ui/DecodedImage.h"
#include "shell/ScreenRegistry.h"
#include "shell/YVShell.h"

namespace yarvo {

void registerMenuScreens() {
  ScreenRegistry::registerScreen("BVMenu", &BVMenu::make);
  registerMenuCells();
  YVShell::setMenuIconLoader([](const Value& item) { return platform::ui::imageFromDecoded(YVMenu::loadArtwork4Item(item)); });
}

}  // namespace yarvo
