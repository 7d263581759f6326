#pragma once

namespace yarvo {

// Registers the menu screens with the shell: "BVMenu" for node, server
<<<<<<< HEAD
// and built-in menu requests, "BVRadios" (the Internet Radio tab), "BVXML"
// (the Podcasts tab and the XML browser of radio services), the
// radio-command list, the slideshow lists of gallery menus, the stand-in cells of menu rows where the
// cell kit has not registered its own, the home-menu icon loader, and the
// item table as party mode's source of menu items. Called once at start-up.
=======
// and built-in menu requests, "BVFavorites" for the favourites item, the
// context menus ("BVContextMenu", the playlist entries' menu, the play-all
// entry), the track menus ("BVTracksMenu"), the kinds of menu rows
// (registerMenuCells), the home-menu icon loader, and the item table as
// party mode's source of menu items. Called once at start-up.
>>>>>>> main
void registerMenuScreens();

}  // namespace yarvo
