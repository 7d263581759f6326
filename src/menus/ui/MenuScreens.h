#pragma once

namespace yarvo {

// Registers the menu screens with the shell: "BVMenu" for node, server
// and built-in menu requests, "BVFavorites" for the favourites item, the
// context menus ("BVContextMenu", the playlist entries' menu, the play-all
// entry), the track menus ("BVTracksMenu"), "BVRadios" (the Internet Radio
// tab), "BVXML" (the Podcasts tab and the XML browser of radio services)
// with the radio-command list, the slideshow lists of gallery menus, the
// kinds of menu rows (registerMenuCells), the home-menu icon loader, and
// the item table as party mode's source of menu items. Called once at
// start-up.
void registerMenuScreens();

}  // namespace yarvo
