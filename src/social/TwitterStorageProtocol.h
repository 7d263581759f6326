#pragma once

#include <optional>
#include <string>

namespace yarvo {

// Where the Twitter manager keeps the access token and the auto-login
// flag. Main thread only.
class TwitterStorageProtocol {
 public:
  virtual ~TwitterStorageProtocol() = default;

  // A credential: stored protected, never logged.
  virtual void storeAccessToken(const std::string& token) = 0;
  virtual std::optional<std::string> retrieveAccessToken() = 0;
  virtual void storeAutoLogin(bool on) = 0;
  virtual bool retrieveAutoLogin() = 0;
};

}  // namespace yarvo
