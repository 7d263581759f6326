#pragma once

namespace yarvo {

// Registers the browser's screens: "BVWebView" (the shared browser
// screen for menu items and bookmarks), the help's and menus'
// "WebsiteController" layout, the look-up entry of the browse lists
// ("BVWebView.wikiCommandDict"), the Facebook site's "FBWebsiteView" and
// "YVBookmarkSelector". Called once at start-up.
void registerWebScreens();

}  // namespace yarvo
