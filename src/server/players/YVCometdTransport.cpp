/*
 * Carries the player model's requests over a server's streaming connection. The model's result
 * actions expect a reply and a player, while the stream delivers a bare message, so both sending
 * paths wrap them before handing them on; feedback and error actions pass through unchanged. The
 * server comes with each call, and no state is kept between calls.
 */
#include "server/players/YVCometdTransport.h"

#include "server/connection/YVCometdRequest.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// The stream hands the whole message; the model's actions also get the
// request's player.
YVMessageAction messageAction(const YVResultAction& action, const YVPlayerRef& player) {
  // An empty action stays empty, so no wrapper ends up calling a missing handler.
  if (!action) return {};
  // The player is held weakly, so a waiting reply does not keep it alive; the action gets a null
  // player if it has gone by then.
  return action.withCallback<const Value&>(
      [action, weak = player.player](const Value& message) { action(message, weak.lock()); });
}

class CometdPlayerRequest final : public YVPlayerRequest {
 public:
  explicit CometdPlayerRequest(std::shared_ptr<YVCometdRequest> request) : m_request(std::move(request)) {}
  // A persistent request ends with its owner; a non-persistent one lives
  // on in the request heap until its exchange ends.
  ~CometdPlayerRequest() override {
    if (m_request->isPersistent()) m_request->cancel();
  }

  int32_t addCommand(int kind, const Value& fragment, const std::optional<std::string>& channel) override {
    return m_request->addCommand(kind, fragment, channel);
  }
  void removeCommandWithID(int32_t id) override { m_request->removeCommandWithID(id); }
  std::vector<int32_t> IDs() const override { return m_request->IDs(); }
  void call() override { m_request->call(); }
  void cancel() override { m_request->cancel(); }

 private:
  std::shared_ptr<YVCometdRequest> m_request;
};

}  // namespace

std::shared_ptr<YVPlayerRequest> YVCometdTransport::makeRequest(const std::shared_ptr<YVServer>& server,
                                                                const YVPlayerRef& player, bool persistent,
                                                                YVCometActions actions) {
  auto request = YVCometdRequest::initWithServer(server, player, persistent);
  // Null tells the caller that no request could be made; the actions are then dropped uncalled.
  if (!request) return nullptr;
  request->setTarget(messageAction(actions.data, player), std::move(actions.feedback), std::move(actions.error));
  return std::make_shared<CometdPlayerRequest>(std::move(request));
}

int32_t YVCometdTransport::sendCommand(const std::shared_ptr<YVServer>& server, const Value& fragment,
                                       const YVPlayerRef& player, YVCometActions actions) {
  // Without a server nothing is sent and none of the actions is called.
  if (!server) return -1;
  return server->requestCometCMD(fragment, player, messageAction(actions.data, player), std::move(actions.feedback),
                                 std::move(actions.error));
}

void YVCometdTransport::cancelTarget(const std::shared_ptr<YVServer>& server, const void* target) {
  if (!server) return;
  if (YVNotificationStream* stream = server->notificationStream()) stream->removeNotifiersForTarget(target);
}

}  // namespace yarvo
