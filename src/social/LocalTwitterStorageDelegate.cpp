#include "social/LocalTwitterStorageDelegate.h"

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

constexpr const char* kPlainKey = "authData";
constexpr const char* kAutoLoginKey = "autoLogin";

void removePlainToken() {
  if (!YVAppState::getAppStateForKey(kPlainKey).is_null()) YVAppState::removeAppStateForKey(kPlainKey, true);
}

}  // namespace

void LocalTwitterStorageDelegate::storeAccessToken(const std::string& token) {
  if (!platform::CredentialStore::shared().store(kCredentialService, kCredentialAccount, token)) {
    platform::logLine("LocalTwitterStorageDelegate: the access token could not be stored");
  }
  removePlainToken();
}

std::optional<std::string> LocalTwitterStorageDelegate::retrieveAccessToken() {
  auto& store = platform::CredentialStore::shared();
  if (auto token = store.read(kCredentialService, kCredentialAccount)) return token;
  const Value plain = YVAppState::getAppStateForKey(kPlainKey);
  if (!plain.is_string()) return std::nullopt;
  const std::string token = plain.get<std::string>();
  // The plain copy goes only once the protected one is in place.
  if (!store.store(kCredentialService, kCredentialAccount, token)) {
    platform::logLine("LocalTwitterStorageDelegate: the earlier access token could not be moved");
    return token;
  }
  removePlainToken();
  return token;
}

void LocalTwitterStorageDelegate::storeAutoLogin(bool on) {
  YVAppState::addAppState(Value(on ? 1 : 0), kAutoLoginKey, true);
}

bool LocalTwitterStorageDelegate::retrieveAutoLogin() {
  const Value value = YVAppState::getAppStateForKey(kAutoLoginKey);
  return !value.is_null() && boolOf(&value);
}

}  // namespace yarvo
