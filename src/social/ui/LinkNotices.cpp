/*
 * Puts link-check errors and the network indicator on screen, and quietly does nothing where there
 * is no screen or application to show them.
 */
#include "social/ui/LinkNotices.h"

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "settings/ui/YVError.h"
#include "social/LinkData.h"

namespace yarvo {

bool showLinkCheckerError(const LinkData& data, platform::ui::NavigationController* navigation) {
  // A null navigation controller and one with an empty stack are treated alike: no banner, and
  // false.
  platform::ui::ViewController* top = navigation ? navigation->topViewController() : nullptr;
  if (!top) return false;
  const std::string text = "[LINK CHECKER]: Error " + data.checkError().value_or("") + "\nwhile checking link" +
                           data.contentUrl().absoluteString();
  return YVError::showInView(*top->view(), text);
}

void startNetworkActivity() {
  // The shared application can be null, in which case the call has no effect.
  if (auto* app = platform::ui::Application::shared()) app->setNetworkActivityIndicatorVisible(true);
}

void stopNetworkActivity() {
  if (auto* app = platform::ui::Application::shared()) app->setNetworkActivityIndicatorVisible(false);
}

}  // namespace yarvo
