#pragma once

#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The cloud service's request-signing keys: a client identifier and a
// shared secret, both settings (see CloudServiceSettings), never logged.
struct CloudSigningKeys {
  std::string clientId;
  std::string secret;
};

// Signs the parameter dictionary of a request that carries account
// credentials: when it holds "email" or "password" (null counts as absent),
// sets "client_id" and "sig", the lower-case hex SHA-1 of "client_id", the
// identifier, then "email" and the address and "password" and the password
// where present, then the secret, joined without separators; a stale "sig"
// is replaced. Any other dictionary, and any other value, is left unchanged.
void addCloudSignature(Value& params, const CloudSigningKeys& keys);

}  // namespace yarvo
