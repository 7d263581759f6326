#include "server/connection/YVServerAuthentication.h"

#include "platform/foundation/Log.h"
#include "server/ModelContext.h"
#include "server/connection/YVPasswordQuest.h"
#include "server/YVServer.h"

namespace yarvo {

void YVServerAuthentication::answerChallenge(const std::shared_ptr<YVServer>& server,
                                             const std::shared_ptr<platform::net::AuthChallenge>& challenge) {
  if (!challenge) return;
  if (!server || !challenge->protectionSpace().coversHostOf(server->baseURL())) {
    challenge->continueWithoutCredential();
    return;
  }
  const int failures = challenge->previousFailureCount();
  if (failures == 0 && server->URLCredential()) {
    challenge->useCredential(*server->URLCredential());
    return;
  }
  server->setURLCredential(std::nullopt);
  const auto& proposed = challenge->proposedCredential();
  if (failures > 1 || !proposed) {
    if (auto dialog = ModelContext::instance().shell().showPasswordQuest(); dialog && *dialog) {
      (*dialog)->setServer(server, challenge, proposed);
    } else {
      platform::logLine("No password dialog for " + server->name() + ": " +
                        (dialog ? std::string("none was made") : dialog.reason()));
      challenge->cancel();
    }
    return;
  }
  server->setURLCredential(proposed);
  challenge->useCredential(*proposed);
}

}  // namespace yarvo
