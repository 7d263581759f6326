#pragma once

#include <optional>
#include <string>

#include "social/TwitterStorageProtocol.h"

namespace yarvo {

// Keeps the Twitter access token in the protected credential store and
// the auto-login flag "autoLogin" in the app state (written at once). A
// token an earlier version left in the plain app state under "authData" is
// moved into the protected store on first read and the plain key removed;
// storing a token removes it too. The token is never logged. Main thread
// only.
class LocalTwitterStorageDelegate final : public TwitterStorageProtocol {
 public:
  static constexpr const char* kCredentialService = "twitter";
  static constexpr const char* kCredentialAccount = "accessToken";

  void storeAccessToken(const std::string& token) override;
  std::optional<std::string> retrieveAccessToken() override;
  void storeAutoLogin(bool on) override;
  bool retrieveAutoLogin() override;
};

}  // namespace yarvo
