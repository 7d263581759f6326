#pragma once

namespace yarvo {

// Registers the menu screens with the shell: "BVMenu" for node, server
// and built-in menu requests, "BVRadios" (the Internet Radio tab), "BVXML"
// (the Podcasts tab and the XML browser of radio services), the
// radio-command list, the slideshow lists of gallery menus, the stand-in cells of menu rows where the
// cell kit has not registered its own, the home-menu icon loader, and the
// item table as party mode's source of menu items. Called once at start-up.
void registerMenuScreens();

}  // namespace yarvo
