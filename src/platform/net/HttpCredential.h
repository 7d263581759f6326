#pragma once

#include <string>

#include "platform/net/URL.h"

namespace yarvo::platform::net {

// A user name and password for HTTP authentication. The password is never
// logged; a permanent credential is kept in the protected credential store
// once it has been accepted (HttpCredentialStorage), never in a file.
struct HttpCredential {
  enum class Persistence { ForSession, Permanent };

  std::string user;
  std::string password;
  Persistence persistence = Persistence::ForSession;

  // Same user and password, whatever the persistence.
  bool sameSecret(const HttpCredential& other) const { return user == other.user && password == other.password; }
};

// Where a challenge came from: the host and port that asked, its scheme,
// realm and authentication method ("Basic").
struct ProtectionSpace {
  std::string host;
  int port = -1;
  std::string scheme;
  std::string realm;
  std::string authenticationMethod;

  // True when the URL addresses this space's host (ignoring case) and port.
  bool coversHostOf(const URL& url) const;
  bool operator==(const ProtectionSpace& other) const = default;
};

}  // namespace yarvo::platform::net
