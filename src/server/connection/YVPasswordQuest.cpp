#include "server/connection/YVPasswordQuest.h"

#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"

namespace yarvo {

void YVPasswordQuest::confirm(const std::shared_ptr<YVServer>& server,
                              const std::shared_ptr<platform::net::AuthChallenge>& challenge,
                              const std::string& user, const std::string& password) {
  const platform::net::HttpCredential credential{user, password, platform::net::HttpCredential::Persistence::Permanent};
  if (server) {
    server->setURLCredential(credential);
    // The streaming connection of that server waits for the same answer.
    if (YVNotificationStream* stream = server->notificationStream()) stream->setCredentials(credential);
  }
  if (challenge) challenge->useCredential(credential);
}

void YVPasswordQuest::cancel(const std::shared_ptr<platform::net::AuthChallenge>& challenge) {
  if (challenge) challenge->cancel();
}

}  // namespace yarvo
