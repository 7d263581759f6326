#pragma once

#include <functional>
#include <memory>
#include <string>

namespace yarvo {

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui
namespace platform::net {
class WebDialogPage;
using TwitterSignInPage = WebDialogPage;
}

namespace twitter {

// Pushes the shared browser screen onto the navigation and gives it the
// link; answers the screen (null when there is none):
// std::function<std::shared_ptr<ViewController>(net::URL, NavigationController*)>.
inline constexpr const char* kWebsiteLayout = "WebsiteController.websiteSingleton";
// The web page that shows a sign-in inside the sign-in screen: it loads
// the page's address once known and asks the page about every navigation
// (TwitterSignInPage::decideNavigation), never loading the callback.
using SignInWebPageFactory =
    std::function<std::shared_ptr<platform::ui::View>(std::shared_ptr<platform::net::TwitterSignInPage>)>;
inline constexpr const char* kSignInWebPage = "TwitterSignInWebPage";

}  // namespace twitter

// Registers the Twitter screens ("TwitterLoginViewController",
// "TimelineViewController", "TweetViewController") and installs the
// Twitter members of the shell's social services (enabled, auto-login,
// initTwitter, endTwitter), keeping the members others installed.
void registerTwitterScreens();

}  // namespace yarvo
