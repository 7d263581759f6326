#pragma once

namespace yarvo {

// Registers the Facebook and mail sharing screens ("FBLoginViewController",
// "FBShareController", "YVShareMailComposer"), shows the Facebook client's
// dialogs in the web dialog screen over the tabs, and installs the
// Facebook members of the shell's social services (enabled, the return
// prefix and its route), keeping the members others installed.
void registerFacebookScreens();

}  // namespace yarvo
