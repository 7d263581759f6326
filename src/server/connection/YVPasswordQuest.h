#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/AuthChallenge.h"
#include "platform/net/HttpCredential.h"

namespace yarvo {

class YVServer;

// The server-password dialog as the model sees it. The shell's dialog
// derives from it and is presented modally by the shell.
class YVPasswordDialog {
 public:
  virtual ~YVPasswordDialog() = default;
  // Configures the dialog, already scheduled to be shown: the server whose
  // identity it shows, the challenge it answers when the user is done or
  // cancels (through YVPasswordQuest), and the credential whose user name
  // (and password, when present) it fills in, or none.
  virtual void setServer(const std::shared_ptr<YVServer>& server,
                         const std::shared_ptr<platform::net::AuthChallenge>& challenge,
                         const std::optional<platform::net::HttpCredential>& credential) = 0;
};

// Where the dialog (which the model asks the shell for, through
// ModelShell::showPasswordQuest) hands the typed credential back. Main
// thread only.
class YVPasswordQuest {
 public:
  // The user is done: the server keeps a permanent credential of the typed
  // user name and password (stored protected once the server accepts it),
  // its streaming connection gets it for its own next try, and the
  // challenge is answered with it. Nothing is reported to the
  // request that asked.
  static void confirm(const std::shared_ptr<YVServer>& server,
                      const std::shared_ptr<platform::net::AuthChallenge>& challenge, const std::string& user,
                      const std::string& password);
  // The user cancelled: the challenge is cancelled.
  static void cancel(const std::shared_ptr<platform::net::AuthChallenge>& challenge);
};

}  // namespace yarvo
