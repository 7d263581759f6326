#include "server/YVPasswordQuest.h"

#include "server/ModelContext.h"

#include "server/YVNotificationStream.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

struct InstalledPresenter {
  YVPasswordQuest::Presenter presenter;
};

YVPasswordQuest::Presenter& presenter() { return ModelContext::instance().part<InstalledPresenter>().presenter; }

}  // namespace

void YVPasswordQuest::setPresenter(Presenter p) { presenter() = std::move(p); }

std::shared_ptr<YVPasswordDialog> YVPasswordQuest::showPasswordQuest() {
  return presenter() ? presenter()() : nullptr;
}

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
