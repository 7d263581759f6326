/*
 * Runs the Twitter sign-in page and rebuilds the home menu when the sign-in state or the home
 * switch differs from what was kept. viewWillAppear keeps both values, and checkEnabledState
 * compares them with the current ones as the screen goes away. The switch is stored in the app
 * state at once, but the menu waits for that comparison.
 */
#include "social/ui/TwitterLoginViewController.h"

#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Switch.h"
#include "server/appstate/YVAppState.h"
#include "social/TwitterManager.h"
#include "social/ui/LocalTwitterUIDelegate.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

namespace {

constexpr const char* kOnHomeKey = "twitterOnHome";

struct Kept {
  bool enabled = false;
  bool onHome = false;
};

// One copy for the whole process, so the kept values outlive a single screen; both are false until
// a screen first appears.
Kept& kept() {
  static Kept s_kept;
  return s_kept;
}

bool storedOnHome() {
  const Value value = YVAppState::getAppStateForKey(kOnHomeKey);
  return boolOf(&value);
}

}  // namespace

TwitterLoginViewController::TwitterLoginViewController(const std::string& rootTitle, const Value& command)
    : LoginViewController(rootTitle, command) {}

// The delegate may already hold a newer login screen, so it is cleared only if it still points to
// this one.
TwitterLoginViewController::~TwitterLoginViewController() {
  auto& delegate = LocalTwitterUIDelegate::getInstance();
  if (delegate.loginController() == this) delegate.setLoginController(nullptr);
}

bool TwitterLoginViewController::keptEnabled() { return kept().enabled; }
bool TwitterLoginViewController::keptOnHome() { return kept().onHome; }

void TwitterLoginViewController::viewDidLoad() {
  // The delegate has to know this screen before the automatic sign-in starts.
  LocalTwitterUIDelegate::getInstance().setLoginController(this);
  TwitterManager::getInstance().doAutoLoginIfNecessary();
  LoginViewController::viewDidLoad();
  setUpPage(localizedString("If you want to use Twitter with Yarvo you need to authorize Yarvo for your Twitter Account"),
            localizedString("Enable this to show Twitter on the Home menu level instead of in the My Apps menu."),
            storedOnHome());
  if (TwitterManager::isConfigured()) return;
  // Without endpoints and keys nothing here can work: say so.
  showNotConfigured(localizedString("Twitter is not configured"),
                    localizedString("Twitter is not set up on this computer: its endpoints and keys are missing from "
                                    "the \"twitter\" section of the services file."));
}

void TwitterLoginViewController::viewWillAppear(bool animated) {
  // The screen registers itself as its view loads; the view may load only
  // now.
  view();
  LoginViewController::viewWillAppear(animated);
  if (TwitterManager::isConfigured()) TwitterManager::getInstance().updateLoginState();
  // Taken after updateLoginState, so that the comparison starts from the refreshed state.
  kept() = {TwitterManager::isEnabled(), storedOnHome()};
}

void TwitterLoginViewController::viewWillDisappear(bool animated) {
  LoginViewController::viewWillDisappear(animated);
  checkEnabledState();
}

// From kept values of signed out and off, signing in rebuilds the menu. While signed in, moving
// the switch does too; while signed out before and after, the switch makes no difference. A
// missing switch counts as off.
void TwitterLoginViewController::checkEnabledState() {
  const bool enabled = TwitterManager::isEnabled();
  const bool onHome = homeMenuSwitch() && homeMenuSwitch()->isOn();
  // The kept values change only when the screen comes into view again, so
  // a sign-in inside the screen rebuilds the menu at once and on leaving.
  if (enabled != kept().enabled || (enabled && onHome != kept().onHome)) refreshHomeMenu();
}

void TwitterLoginViewController::logIn() { TwitterManager::getInstance().logIn(); }

void TwitterLoginViewController::logOut() { TwitterManager::getInstance().logOut(); }

// Stored as 1 or 0, which storedOnHome reads back as a boolean the next time the screen loads or
// appears.
void TwitterLoginViewController::changeHomeMenuState() {
  YVAppState::addAppState(Value(homeMenuSwitch()->isOn() ? 1 : 0), kOnHomeKey);
}

}  // namespace yarvo
