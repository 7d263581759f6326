#pragma once

namespace yarvo {

// Registers the help screens in the shell's registry: the screen class
// "BVHelp"; the layouts "Splash" (YVSplashHelp), "Text" and "BVTextView"
// (HelpLayouts.h), and one per help overlay under its class name
// ("YVHNowPlaying", "YVHContext", "YVHMode", "YVHMultiPlayer"; each a
// layouts::ScreenFactory). Called once at start-up.
void registerHelpScreens();

}  // namespace yarvo
