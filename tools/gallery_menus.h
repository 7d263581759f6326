#pragma once

// The gallery's demos of the menu screens: a node menu of the home menu
// with its icons, a long server menu with its letters, a text page, the
// error row of a reply without rows, a set-up window, and a menu inside a
// Now Playing page. Their pages come from canned server replies through the
// lists' loader factory.

#include <memory>
#include <vector>

#include "gallery_structures.h"

namespace yarvo::platform::ui {
class NavigationController;
}

namespace yarvo::gallery {

std::vector<StructureDemo> menuDemos();

// The demos' home menu in the item table, the menu screens registered and
// the canned server as the lists' loader.
void fillMenuTable();
// The screen in a navigation with the application's bar tint.
std::shared_ptr<platform::ui::NavigationController> inNavigation(std::shared_ptr<platform::ui::ViewController> screen);

}  // namespace yarvo::gallery
