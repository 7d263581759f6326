#include "server/config/CloudSignature.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/foundation/Sha1.h"
#include "platform/foundation/ValueAccess.h"

namespace yarvo {

namespace {

std::string lowerHex(const std::array<uint8_t, 20>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(digest.size() * 2);
  for (uint8_t byte : digest) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

}  // namespace

void addCloudSignature(Value& params, const CloudSigningKeys& keys) {
  if (!params.is_object()) return;
  const std::optional<std::string> email = stringForKey(params, "email");
  const std::optional<std::string> password = stringForKey(params, "password");
  if (!email && !password) return;
  params["client_id"] = keys.clientId;
  params.erase("sig");
  std::string signedText = "client_id" + keys.clientId;
  if (email) signedText += "email" + *email;
  if (password) signedText += "password" + *password;
  signedText += keys.secret;
  // Every byte is signed: a NUL inside a value must not cut the secret off.
  params["sig"] = lowerHex(platform::sha1(signedText));
}

}  // namespace yarvo
