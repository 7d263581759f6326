#include "platform/net/HttpCredentialStorage.h"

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

}  // namespace

std::optional<HttpCredential> HttpCredentialStorage::defaultCredential(const ProtectionSpace& space) {
  auto secret = CredentialStore::shared().read(kService, accountOf(space));
  if (!secret) return std::nullopt;
  const Value stored = parseJson(*secret);
  auto user = stringForKey(stored, "user");
  auto password = stringForKey(stored, "password");
  if (!user || !password) return std::nullopt;
  return HttpCredential{*user, *password, HttpCredential::Persistence::Permanent};
}

bool HttpCredentialStorage::setDefaultCredential(const HttpCredential& credential, const ProtectionSpace& space) {
  if (credential.persistence != HttpCredential::Persistence::Permanent) return false;
  const Value secret{{"user", credential.user}, {"password", credential.password}};
  return CredentialStore::shared().store(kService, accountOf(space), toJsonText(secret));
}

void HttpCredentialStorage::removeDefaultCredential(const ProtectionSpace& space) {
  CredentialStore::shared().remove(kService, accountOf(space));
}

}  // namespace yarvo::platform::net
