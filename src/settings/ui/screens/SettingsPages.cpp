/*
 * Gives the settings screens their common ground colour, a way to push a text page, and two tests
 * on the navigation they sit in. Both tests look at the navigation controller at the moment of the
 * call, so a screen's answer can change once it is pushed or popped.
 */
#include "settings/ui/screens/SettingsPages.h"

#include <algorithm>

#include "nowplaying/YVNowPlayingPage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "shell/ScreenRegistry.h"

namespace yarvo::settings {

using namespace platform::ui;

Color lightBackground() { return Color::rgb255(243, 247, 252); }

std::shared_ptr<ViewController> pushTextPage(ViewController& from, const std::string& title, const std::string& text,
                                             const Color& background, const std::optional<Color>& textColor) {
  NavigationController* nav = from.navigationController();
  auto page = ScreenRegistry::loadLayout<ViewController>(kTextLayout);
  if (!page || !nav) {
    platform::logLine("No text page for \"" + title + "\"");
    return nullptr;
  }
  page->setTitle(title);
  // A layout whose view is no text view is still pushed, with title and background but without the
  // text.
  if (auto* textView = dynamic_cast<TextView*>(page->view())) {
    textView->setEditable(false);
    textView->setText(text);
    textView->setBackgroundColor(background);
    if (textColor) textView->setTextColor(*textColor);
  } else {
    page->view()->setBackgroundColor(background);
  }
  nav->pushViewController(page, true);
  return page;
}

bool isInNowPlayingPage(const ViewController& screen) {
  return dynamic_cast<const YVNowPlayingPage*>(screen.navigationController()) != nullptr;
}

bool isLeavingNavigation(const ViewController& screen) {
  const NavigationController* nav = screen.navigationController();
  if (!nav) return true;
  const auto& stack = nav->viewControllers();
  // A covered screen is still in the stack and answers false; a popped one is not found and
  // answers true.
  return std::none_of(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == &screen; });
}

}  // namespace yarvo::settings
