#pragma once

namespace yarvo {

namespace platform::ui {
class NavigationController;
}
class LinkData;

// What the browser and the Twitter manager's screens show of link checks
// and page loads. Main thread.

// The link-error banner: a YVError with "[LINK CHECKER]: Error <error>
// \nwhile checking link<link>" on the view of the navigation controller's
// top screen, unless a view tagged -4709 (YVError::kViewTag) is there
// already. Answers whether a banner was put up (none without a top screen).
bool showLinkCheckerError(const LinkData& data, platform::ui::NavigationController* navigation);

// The network-activity indicator: the spinner in the status-bar strip.
void startNetworkActivity();
void stopNetworkActivity();

}  // namespace yarvo
