#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yarvo::platform::net {

// Values of the HTTP "Authorization" field for Basic authentication. The
// values carry a password: never log them. Any thread.
class BasicAuth final {
 public:
  struct Credential {
    std::string user;
    std::string password;
  };

  // "Basic " and the Base64 of "user:password" (UTF-8). Nothing when the
  // user or the password is empty, when the user contains a colon (the
  // server would split it differently) or when either holds a control
  // character.
  static std::optional<std::string> authorizationValue(std::string_view user, std::string_view password);

  // The credential in an "Authorization" value made as above; nothing when
  // the value is not a well-formed Basic value.
  static std::optional<Credential> parse(std::string_view authorization);
};

}  // namespace yarvo::platform::net
