/*
 * Keeps the process's one Facebook session in step with the protected token store and the app
 * state. sharedInstance restores a saved login when it creates the session. authorize and logout
 * only start the work; the fbDid callbacks then update the stored token, expiry and enabled flag,
 * and post a notice.
 */
#include "social/YVFacebook.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueAccess.h"
#include "platform/net/FacebookEndpoints.h"
#include "server/appstate/YVAppState.h"
#include "social/ProtectedToken.h"
#include "social/RefreshHomeMenu.h"

namespace yarvo {

namespace net = platform::net;

namespace {

constexpr ProtectedToken kToken{YVFacebook::kCredentialService, YVFacebook::kTokenKey, YVFacebook::kTokenKey};

// A function-local static is built on first use, and holding a pointer lets resetSharedInstance
// empty it.
std::unique_ptr<YVFacebook>& instanceSlot() {
  static std::unique_ptr<YVFacebook> s_instance;
  return s_instance;
}

// A flag that was never stored counts as off.
bool switchedOn() {
  const Value value = YVAppState::getAppStateForKey(YVFacebook::kEnabledKey);
  return !value.is_null() && boolOf(&value);
}

}  // namespace

YVFacebook::YVFacebook(std::string appId) : net::FacebookSession(std::move(appId)) {}

YVFacebook& YVFacebook::sharedInstance() {
  auto& slot = instanceSlot();
  if (slot) return *slot;
  // The app id is read once, here; a changed setting takes effect only after resetSharedInstance.
  slot.reset(new YVFacebook(appId()));
  // Read even without an expiry, so a plain token of an earlier version
  // moves into the protected store.
  const auto token = kToken.read();
  const Value expiry = YVAppState::getAppStateForKey(kExpiryKey);
  // Both halves are needed: a token without a numeric expiry is not handed to the session.
  if (token && !token->empty() && expiry.is_number()) {
    slot->setAccessToken(*token);
    slot->setExpirationDate(expiry.get<double>());
  }
  return *slot;
}

void YVFacebook::resetSharedInstance() { instanceSlot().reset(); }

std::string YVFacebook::appId() {
  const auto endpoints = net::FacebookEndpoints::fromSettings();
  return endpoints ? endpoints->appId : std::string();
}

std::string YVFacebook::yarvoAppUrl() {
  // An id of "123" gives "fb123"; without an id the result is empty, not a bare "fb".
  const std::string id = appId();
  return id.empty() ? std::string() : "fb" + id;
}

bool YVFacebook::isConfigured() { return net::FacebookEndpoints::isConfigured(); }

bool YVFacebook::isEnabled() { return isConfigured() && switchedOn(); }

void YVFacebook::authorize() {
  // Passing this as the delegate brings the outcome back to the fbDid methods below.
  FacebookSession::authorize({"read_stream", "publish_stream", "offline_access"}, this);
}

void YVFacebook::logout() { FacebookSession::logout(this); }

void YVFacebook::refreshHomeMenu() { yarvo::refreshHomeMenu(); }

void YVFacebook::fbDidLogin() {
  // Read before anything is written, so the flag is stored and the menu refreshed only when the
  // login really switches it on.
  const bool wasOn = switchedOn();
  kToken.store(accessToken());
  if (const auto expiry = expirationDate()) YVAppState::addAppState(Value(*expiry), kExpiryKey, true);
  if (!wasOn) {
    YVAppState::addAppState(Value(true), kEnabledKey, true);
    refreshHomeMenu();
  }
  // Posted last, so observers already find the token and flag stored.
  platform::NotificationCenter::defaultCenter().post(kLoggedInNotice, this);
}

// A failed or cancelled login leaves the stored token, expiry and flag as they were.
void YVFacebook::fbDidNotLogin(bool cancelled) {
  platform::NotificationCenter::defaultCenter().post(kLoginFailedNotice, this, Value{{"cancelled", cancelled}});
}

void YVFacebook::fbDidLogout() {
  const bool wasOn = switchedOn();
  kToken.remove();
  YVAppState::removeAppStateForKey(kExpiryKey, true);
  if (wasOn) {
    // The flag is stored as false, not removed, and only if it was on.
    YVAppState::addAppState(Value(false), kEnabledKey, true);
    refreshHomeMenu();
  }
  platform::NotificationCenter::defaultCenter().post(kLoggedOutNotice, this);
}

}  // namespace yarvo
