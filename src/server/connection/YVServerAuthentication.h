#pragma once

#include <memory>

#include "platform/net/AuthChallenge.h"

namespace yarvo {

class YVServer;

// How every server request answers an HTTP authentication challenge.
// The server's credential goes only to the server's own host and port:
// a challenge from any other host (reached by a redirect or a full URL) is
// declined without a credential and without a dialog. For the server's
// own host: the server's credential on a first challenge; else the
// platform's proposed credential on a first or second one (it becomes the
// server's); else the password dialog, or a cancelled challenge when no
// dialog can be shown. Main thread only.
class YVServerAuthentication {
 public:
  static void answerChallenge(const std::shared_ptr<YVServer>& server,
                              const std::shared_ptr<platform::net::AuthChallenge>& challenge);
};

}  // namespace yarvo
