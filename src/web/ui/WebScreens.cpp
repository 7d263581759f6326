/*
 * Ties the browser classes to the names under which screens and layouts are asked for. Two of the
 * entries lead to the one shared browser screen, while the Facebook screen and the bookmark
 * selector are made anew for each request. The look-up layout hands back menu data instead of a
 * screen.
 */
#include "web/ui/WebScreens.h"

#include <memory>
#include <string>

#include "browse/ui/BrowseSeams.h"
#include "settings/ui/help/HelpLayouts.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "web/ui/BVWebView.h"
#include "web/ui/FBWebsiteView.h"
#include "web/ui/YVBookmarkSelector.h"

namespace yarvo {

void registerWebScreens() {
  ScreenRegistry::registerScreen(BVWebView::kClassName, &BVWebView::make);
  ScreenRegistry::registerLayout(help::kWebsiteController, help::WebsiteFactory(&BVWebView::sharedShowing));
  ScreenRegistry::registerLayout(browse::kWikiCommand, browse::WikiCommandFactory([](Value item) {
                                   Value dict = BVWebView::wikiCommandDict(item);
                                   // An item without look-up entries gives a null pointer, so the
                                   // caller need not look into the value.
                                   return dict.is_null() ? nullptr : std::make_shared<Value>(std::move(dict));
                                 }));
  ScreenRegistry::registerScreen(FBWebsiteView::kClassName, [](const ScreenRequest& request) {
    return std::static_pointer_cast<platform::ui::ViewController>(
        std::make_shared<FBWebsiteView>(request.title, request.command));
  });
  ScreenRegistry::registerScreen(YVBookmarkSelector::kClassName, [](const ScreenRequest& request) {
    return std::static_pointer_cast<platform::ui::ViewController>(
        std::make_shared<YVBookmarkSelector>(request.title, request.command));
  });
}

}  // namespace yarvo
