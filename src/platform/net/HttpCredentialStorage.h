#pragma once

#include <optional>

#include "platform/net/HttpCredential.h"

namespace yarvo::platform::net {

// The platform's permanent HTTP credentials, one per protection space, kept
// in the protected credential store (the desktop's secret service, in
// memory for tests). Main thread only, as that store is.
class HttpCredentialStorage {
 public:
  static std::optional<HttpCredential> defaultCredential(const ProtectionSpace& space);
  // Keeps a permanent credential for the space; a session credential is
  // ignored. Answers whether it was kept.
  static bool setDefaultCredential(const HttpCredential& credential, const ProtectionSpace& space);
  static void removeDefaultCredential(const ProtectionSpace& space);
};

}  // namespace yarvo::platform::net
