/*
 * Saves and reads back one access token through a fixed ProtectedToken, and an on/off flag
 * directly in the app state under its own key.
 */
#include "social/LocalTwitterStorageDelegate.h"

#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "social/ProtectedToken.h"

namespace yarvo {

namespace {

constexpr const char* kPlainKey = "authData";
constexpr const char* kAutoLoginKey = "autoLogin";

constexpr ProtectedToken kToken{LocalTwitterStorageDelegate::kCredentialService,
                                LocalTwitterStorageDelegate::kCredentialAccount, kPlainKey};

}  // namespace

void LocalTwitterStorageDelegate::storeAccessToken(const std::string& token) { kToken.store(token); }

std::optional<std::string> LocalTwitterStorageDelegate::retrieveAccessToken() { return kToken.read(); }

void LocalTwitterStorageDelegate::storeAutoLogin(bool on) {
  // The flag is kept as the number 1 or 0, which boolOf turns back on reading.
  YVAppState::addAppState(Value(on ? 1 : 0), kAutoLoginKey, true);
}

bool LocalTwitterStorageDelegate::retrieveAutoLogin() {
  const Value value = YVAppState::getAppStateForKey(kAutoLoginKey);
  // A flag that was never stored reads as off.
  return !value.is_null() && boolOf(&value);
}

}  // namespace yarvo
