/*
 * Reads, writes and removes one token by its service and account in the credential store, clearing
 * the older plain entry along the way. read() prefers the protected copy and falls back to the
 * plain one, which it tries to move over.
 */
#include "social/ProtectedToken.h"

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Log.h"
#include "server/appstate/YVAppState.h"

namespace yarvo {

namespace {

void removePlain(const char* key) {
  if (!YVAppState::getAppStateForKey(key).is_null()) YVAppState::removeAppStateForKey(key, true);
}

}  // namespace

bool ProtectedToken::store(const std::string& token) const {
  const bool stored = platform::CredentialStore::shared().store(service, account, token);
  if (!stored) platform::logLine(std::string("The ") + service + " access token could not be stored");
  // Done whatever the store answered, so that a later read() cannot fall back to an older plain
  // token.
  removePlain(plainKey);
  return stored;
}

std::optional<std::string> ProtectedToken::read() const {
  auto& store = platform::CredentialStore::shared();
  if (auto token = store.read(service, account)) return token;
  const Value plain = YVAppState::getAppStateForKey(plainKey);
  if (!plain.is_string()) return std::nullopt;
  const std::string token = plain.get<std::string>();
  // The plain copy goes only once the protected one is in place.
  if (!store.store(service, account, token)) {
    platform::logLine(std::string("The earlier ") + service + " access token could not be moved");
    // The token still serves this time, and the plain copy stays for the next read() to try again.
    return token;
  }
  removePlain(plainKey);
  return token;
}

void ProtectedToken::remove() const {
  platform::CredentialStore::shared().remove(service, account);
  removePlain(plainKey);
}

}  // namespace yarvo
