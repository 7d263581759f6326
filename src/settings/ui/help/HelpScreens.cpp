/*
 * Connects screen and layout names with the code that makes them, so that other parts can open
 * help screens through the registry without knowing their types. Registration creates no screen:
 * each factory builds a new one when it is called.
 */
#include "settings/ui/help/HelpScreens.h"

#include "settings/ui/help/BVHelp.h"
#include "settings/ui/help/BVTextView.h"
#include "settings/ui/help/HelpLayouts.h"
#include "settings/ui/help/TextLayout.h"
#include "settings/ui/help/YVHContext.h"
#include "settings/ui/help/YVHMode.h"
#include "settings/ui/help/YVHMultiPlayer.h"
#include "settings/ui/help/YVHNowPlaying.h"
#include "settings/ui/help/YVSplashHelp.h"
#include "shell/ScreenRegistry.h"
#include "shell/ShellLayouts.h"

namespace yarvo {

using platform::ui::ViewController;

namespace {

// The registry key comes from the overlay's own table, so a new overlay needs a static table() and
// a default constructor, plus one call below.
template <class Overlay>
void registerOverlay() {
  ScreenRegistry::registerLayout(Overlay::table().kind.className,
                                 layouts::ScreenFactory([] { return std::make_shared<Overlay>(); }));
}

}  // namespace

void registerHelpScreens() {
  ScreenRegistry::registerScreen("BVHelp", &BVHelp::make);
  ScreenRegistry::registerLayout(layouts::kSplash,
                                 layouts::ScreenFactory([] { return std::make_shared<YVSplashHelp>(); }));
  ScreenRegistry::registerLayout(help::kTextLayout, layouts::ScreenFactory(&TextLayout::makePage));
  ScreenRegistry::registerLayout(help::kTextPage, help::TextPageFactory([](std::string text, std::string title) {
                                   return std::make_shared<BVTextView>(text, title);
                                 }));
  registerOverlay<YVHNowPlaying>();
  registerOverlay<YVHContext>();
  registerOverlay<YVHMode>();
  registerOverlay<YVHMultiPlayer>();
}

}  // namespace yarvo
