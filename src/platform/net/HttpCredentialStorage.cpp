/*
 * Keeps one permanent credential per protection space in the credential store, behind a cache for
 * the life of the process. Both are keyed by the same account text, built from scheme, host, port
 * and realm. Lookups fill the cache; storing and removing go to the store first and then update
 * it.
 */
#include "platform/net/HttpCredentialStorage.h"

#include <map>

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo::platform::net {

namespace {

constexpr const char* kService = "http-credential";

std::string accountOf(const ProtectionSpace& space) {
  return toLowerAscii(space.scheme) + "://" + toLowerAscii(space.host) + ":" + std::to_string(space.port) + " " +
         space.realm;
}

// What the store holds per account, as far as this process has read or
// written it: every request to a protected server meets a challenge, and
// the store answers each call with a round trip to the secret service.
std::map<std::string, std::optional<HttpCredential>>& cache() {
  static auto* entries = new std::map<std::string, std::optional<HttpCredential>>;
  return *entries;
}

std::optional<HttpCredential> readStore(const std::string& account) {
  auto secret = CredentialStore::shared().read(kService, account);
  if (!secret) return std::nullopt;
  const Value stored = parseJson(*secret);
  auto user = stringForKey(stored, "user");
  auto password = stringForKey(stored, "password");
  // An entry lacking either text counts as no credential.
  if (!user || !password) return std::nullopt;
  return HttpCredential{*user, *password, HttpCredential::Persistence::Permanent};
}

}  // namespace

std::optional<HttpCredential> HttpCredentialStorage::defaultCredential(const ProtectionSpace& space) {
  const std::string account = accountOf(space);
  auto it = cache().find(account);
  // A miss is cached too, as an empty optional, so the store is asked once per account.
  if (it == cache().end()) it = cache().emplace(account, readStore(account)).first;
  return it->second;
}

bool HttpCredentialStorage::setDefaultCredential(const HttpCredential& credential, const ProtectionSpace& space) {
  if (credential.persistence != HttpCredential::Persistence::Permanent) return false;
  const std::string account = accountOf(space);
  auto it = cache().find(account);
  // An unchanged secret needs no write, which is the usual case when a stored credential is
  // accepted again.
  if (it != cache().end() && it->second && it->second->sameSecret(credential)) return true;
  const Value secret{{"user", credential.user}, {"password", credential.password}};
  // On failure the cache keeps its earlier entry.
  if (!CredentialStore::shared().store(kService, account, toJsonText(secret))) return false;
  cache()[account] = credential;
  return true;
}

void HttpCredentialStorage::removeDefaultCredential(const ProtectionSpace& space) {
  const std::string account = accountOf(space);
  CredentialStore::shared().remove(kService, account);
  // Kept as a known absence instead of erased, so the next lookup does not go back to the store.
  cache()[account] = std::nullopt;
}

}  // namespace yarvo::platform::net
