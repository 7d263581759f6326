#pragma once

namespace yarvo {

// Registers the settings screens with the shell: the screens "BVSettings"
// and "BVSPlaybackSettings" that built-in menu items open, the layouts
// "PasswordQuest" and "YVServerConfig", and the settings rows' details
// classes "BVSPartyMode" and "BVSPlaybackSettings". The party-mode screen
// is no screen a menu item can open: it opens only from the settings
// screen, after the password. Called once at start-up.
void registerSettingsScreens();

}  // namespace yarvo
