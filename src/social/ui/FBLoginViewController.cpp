/*
 * Runs the Facebook setup page on top of the shared login screen. Buttons act on the YVFacebook
 * session, whose outcome comes back later as notices that redraw the status or raise an alert. The
 * home-menu switch is stored as soon as it changes, but the menu is rebuilt only on leaving, when
 * the switch differs from the value noted as the screen appeared.
 */
#include "social/ui/FBLoginViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Switch.h"
#include "server/appstate/YVAppState.h"
#include "settings/ui/OneButtonAlert.h"
#include "social/YVFacebook.h"

namespace yarvo {

namespace ui = platform::ui;
using ui::localizedString;

namespace {

// One flag for the whole process, not one per screen, so the static keptOnHome can answer with no
// screen open. It is false until the screen first appears.
bool& keptOnHomeFlag() {
  static bool s_onHome = false;
  return s_onHome;
}

bool storedOnHome() {
  const Value value = YVAppState::getAppStateForKey(YVFacebook::kOnHomeKey);
  return !value.is_null() && boolOf(&value);
}

std::string loginTitle() { return YVAppState::globalDictString("LOGIN", "Log In"); }

}  // namespace

FBLoginViewController::FBLoginViewController(const std::string& rootTitle, const Value& command)
    : LoginViewController(rootTitle, command) {}

// The notice handlers registered in viewDidLoad capture this, so they have to be gone before the
// object is.
FBLoginViewController::~FBLoginViewController() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

bool FBLoginViewController::keptOnHome() { return keptOnHomeFlag(); }

void FBLoginViewController::viewDidLoad() {
  LoginViewController::viewDidLoad();
  setUpPage(
      localizedString("If you want to use Facebook with Yarvo you need to authorize Yarvo for your Facebook Account"),
      localizedString("Enable this to show Facebook on the Home menu level instead of in the My Apps menu."),
      storedOnHome());
  if (!YVFacebook::isConfigured()) {
    showNotConfigured(localizedString("Facebook is not available"),
                      localizedString("Facebook is not set up on this computer: its application id and endpoints are "
                                      "missing from the \"facebook\" section of the services file."));
    // Returning here leaves the screen without observers, and showState returns early as well, so
    // nothing writes over the explanation.
    return;
  }
  auto& center = platform::NotificationCenter::defaultCenter();
  // Login and logout share one handler because showState reads the switch afresh instead of
  // trusting the notice.
  for (const char* notice : {YVFacebook::kLoggedInNotice, YVFacebook::kLoggedOutNotice}) {
    center.addObserver(this, notice, nullptr, [this](const platform::Notification&) { showState(); });
  }
  center.addObserver(this, YVFacebook::kLoginFailedNotice, nullptr, [](const platform::Notification& notice) {
    const Value* cancelled = nonNullObjextForKey(notice.userInfo, "cancelled");
    // A user who closed the dialog knows it, so only a real refusal brings up the alert.
    if (boolOf(cancelled)) return;
    showOneButtonAlert(loginTitle(), localizedString("Facebook refused the login."), localizedString("OK"));
  });
}

void FBLoginViewController::viewWillAppear(bool animated) {
  view();
  // Noted at each appearance, as the baseline that checkEnabledState compares with on leaving.
  keptOnHomeFlag() = storedOnHome();
  showState();
  LoginViewController::viewWillAppear(animated);
}

void FBLoginViewController::showState() {
  if (!YVFacebook::isConfigured()) return;
  const bool on = YVFacebook::isEnabled();
  showStatus(localizedString(on ? "Facebook enabled" : "Facebook disabled"), on);
}

void FBLoginViewController::viewWillDisappear(bool animated) {
  LoginViewController::viewWillDisappear(animated);
  checkEnabledState();
}

bool FBLoginViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) const {
  return orientation == ui::InterfaceOrientation::Portrait;
}

void FBLoginViewController::checkEnabledState() {
  // With Facebook off, its place on the home menu makes no difference; the switch itself can also
  // be null.
  if (!YVFacebook::isEnabled() || !homeMenuSwitch()) return;
  // Turning the switch off and on again within one visit ends at the noted value and costs no
  // rebuild.
  if (homeMenuSwitch()->isOn() != keptOnHomeFlag()) refreshHomeMenu();
}

void FBLoginViewController::logIn() {
  auto& facebook = YVFacebook::sharedInstance();
  if (facebook.isSessionValid()) {
    showOneButtonAlert(loginTitle(), localizedString("You are already logged in."), localizedString("OK"));
    return;
  }
  // Nothing is known yet when this returns; the result arrives through the notices observed in
  // viewDidLoad.
  facebook.authorize();
}

void FBLoginViewController::logOut() {
  auto& facebook = YVFacebook::sharedInstance();
  // Either condition is enough: when the session has expired but the switch is still on, logging
  // out must still go ahead rather than claim that it is already done.
  if (facebook.isSessionValid() || YVFacebook::isEnabled()) {
    facebook.logout();
    return;
  }
  showOneButtonAlert(localizedString("Log Out"), localizedString("You are already logged out."),
                     localizedString("OK"));
}

void FBLoginViewController::changeHomeMenuState() {
  // Stored as 1 or 0, which storedOnHome reads back as a truth value. The menu is left alone until
  // checkEnabledState runs.
  YVAppState::addAppState(Value(homeMenuSwitch()->isOn() ? 1 : 0), YVFacebook::kOnHomeKey);
}

}  // namespace yarvo
