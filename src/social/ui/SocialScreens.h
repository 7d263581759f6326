#pragma once

namespace yarvo {

// Registers what the sharing-and-links library offers the shell and the
// other screens: the link check and the link play menu of the shell's
// social services (keeping the services other libraries installed), and
// the link menu in the screen registry (BVRadiosMenus::kLinkMenu). Called
// once at start-up.
void registerSocialScreens();

}  // namespace yarvo
