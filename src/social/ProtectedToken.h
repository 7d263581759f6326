#pragma once

#include <optional>
#include <string>

namespace yarvo {

// A sharing service's access token in the protected credential store. A
// plain copy that earlier versions kept in the app-state store under
// plainKey is moved into the protected store when first read, and removed
// once the protected copy is in place. The token is never logged. Main
// thread only.
struct ProtectedToken {
  const char* service;
  const char* account;
  const char* plainKey;

  // Stores the token and drops any plain copy; false when the store refused.
  bool store(const std::string& token) const;
  std::optional<std::string> read() const;
  void remove() const;
};

}  // namespace yarvo
