// The Bayeux request operations of YVServer: commands, subscriptions and
// their end, the plug-in texts and the status pushes, all over the
// server's streaming connection.
#include "platform/foundation/ValueAccess.h"
#include "server/appstate/YVAppState.h"
#include "server/connection/YVCometdRequest.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// Sends one message of the kind as a new request; -1 when no request could
// be made or the fragment gives no command (then nothing is posted).
int32_t postComet(const std::shared_ptr<YVServer>& server, int kind, const Value& fragment,
                  const std::optional<std::string>& channel, const YVPlayerRef& player, YVMessageAction action,
                  YVResultAction feedbackAction, YVErrorAction errorAction) {
  auto request = YVCometdRequest::RequestWithServer(server, player);
  if (!request) return -1;
  request->setTarget(std::move(action), std::move(feedbackAction), std::move(errorAction));
  const int32_t id = request->addCommand(kind, fragment, channel);
  if (id < 0) {
    request->cancel();
    return -1;
  }
  request->call();
  return id;
}

}  // namespace

int32_t YVServer::requestCometCMD(const Value& fragment, const YVPlayerRef& player, YVMessageAction action,
                                  YVResultAction feedbackAction, YVErrorAction errorAction) {
  return postComet(shared_from_this(), YVCometdRequest::kRequest, fragment, std::nullopt, player, std::move(action),
                   std::move(feedbackAction), std::move(errorAction));
}

int32_t YVServer::requestCometSubscription(const Value& fragment, const std::string& channel,
                                           const YVPlayerRef& player, YVMessageAction action,
                                           YVResultAction feedbackAction, YVErrorAction errorAction) {
  return postComet(shared_from_this(), YVCometdRequest::kSubscribe, fragment, channel, player, std::move(action),
                   std::move(feedbackAction), std::move(errorAction));
}

int32_t YVServer::requestCometSubscription(const Value& fragment, const std::string& channel,
                                           const YVPlayerRef& player, YVMessageAction action,
                                           YVErrorAction errorAction) {
  return requestCometSubscription(fragment, channel, player, std::move(action), {}, std::move(errorAction));
}

int32_t YVServer::unsubscribeCometSubscription(const Value& fragment, const std::string& channel,
                                               const YVPlayerRef& player, const void* target) {
  const int32_t id =
      postComet(shared_from_this(), YVCometdRequest::kUnsubscribe, fragment, channel, player, {}, {}, {});
  // The subscription's records go whether or not the server could be told:
  // the target wants no more of its pushes.
  if (YVNotificationStream* stream = notificationStream(); stream && target) {
    stream->removeNotifiersForTarget(
        target, YVCometdRequest::responseChannel(clientId(), channel, player.playerID));
  }
  return id;
}

int32_t YVServer::updatePluginStrings() {
  if (currentServer().get() != this) return -1;
  YVAppState::removeGlobalDictStrings(YVAppState::pluginStringTokens());
  // A reply that comes after another server has become current would mix
  // this server's texts into the new one's.
  auto action = platform::makeAction<const Value&>(this, [this](const Value& reply) {
    if (currentServer().get() == this) YVAppState::addGlobalDictComet(reply);
  });
  return requestCometCMD(YVAppState::pluginStringsCommand(), {}, std::move(action), {}, {});
}

void YVServer::updateServerCometCallback(const Value& message) {
  if (const Value* data = dictionaryForKey(message, "data")) updateServerCallback(*data);
}

}  // namespace yarvo
