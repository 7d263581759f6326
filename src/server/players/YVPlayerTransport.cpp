/*
 * Sends the player model's commands through the transport that the model context holds. The static
 * entry points check their arguments, then forward to the installed object's virtual methods. By
 * default a single command becomes a non-persistent request that gets one message and is posted at
 * once. A command that could not be sent answers -1, and a request that could not be made is null.
 */
#include "server/players/YVPlayerTransport.h"

#include "server/ModelContext.h"
#include "server/connection/YVJSONRPCRequest.h"

namespace yarvo {

YVPlayerTransport& YVPlayerTransport::installed() { return ModelContext::instance().playerTransport(); }

int32_t YVPlayerTransport::sendCommand(const std::shared_ptr<YVServer>& server, const Value& fragment,
                                       const YVPlayerRef& player, YVCometActions actions) {
  auto req = makeRequest(server, player, false, std::move(actions));
  if (!req) return -1;
  const int32_t id = req->addRequestWithJSONFragment(fragment);
  // Leaving here posts nothing, since call() runs only once the message has an id.
  if (id < 0) return -1;
  req->call();
  return id;
}

std::shared_ptr<YVPlayerRequest> YVPlayerTransport::request(const std::shared_ptr<YVServer>& server,
                                                            const YVPlayerRef& player, bool persistent,
                                                            YVCometActions actions) {
  if (!server) return nullptr;
  return installed().makeRequest(server, player, persistent, std::move(actions));
}

int32_t YVPlayerTransport::requestCometCMD(const std::shared_ptr<YVServer>& server, const Value& fragment,
                                           const YVPlayerRef& player, YVCometActions actions) {
  if (!server || fragment.is_null() || fragment.is_discarded()) return -1;
  return installed().sendCommand(server, fragment, player, std::move(actions));
}

void YVPlayerTransport::cancelAllFor(const std::shared_ptr<YVServer>& server, const void* target) {
  // current() can answer null; without a context the cancel ends here, before any request or
  // routing record is touched.
  ModelContext* context = ModelContext::current();
  if (!context) return;
  YVJSONRPCRequest::cancelGarbage(target);
  context->playerTransport().cancelTarget(server, target);
}

}  // namespace yarvo
