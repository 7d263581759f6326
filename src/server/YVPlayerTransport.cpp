/*
 * Sends player requests through whichever transport is installed in one process-wide slot. Without
 * a transport or a server, request answers null, and requestCometCMD, which builds on it, answers
 * -1.
 */
#include "server/YVPlayerTransport.h"

#include "server/YVJSONRPCRequest.h"

namespace yarvo {

namespace {

std::shared_ptr<YVPlayerTransport>& slot() {
  static std::shared_ptr<YVPlayerTransport> transport;
  return transport;
}

}  // namespace

YVPlayerTransport* YVPlayerTransport::installed() { return slot().get(); }

void YVPlayerTransport::install(std::shared_ptr<YVPlayerTransport> transport) { slot() = std::move(transport); }

std::shared_ptr<YVPlayerRequest> YVPlayerTransport::request(const std::shared_ptr<YVServer>& server,
                                                            const YVPlayerRef& player, bool persistent,
                                                            YVCometActions actions) {
  YVPlayerTransport* transport = installed();
  if (!transport || !server) return nullptr;
  return transport->makeRequest(server, player, persistent, std::move(actions));
}

int32_t YVPlayerTransport::requestCometCMD(const std::shared_ptr<YVServer>& server, const Value& fragment,
                                           const YVPlayerRef& player, YVCometActions actions) {
  // A discarded value is what a failed parse leaves, so it is stopped here before a request is
  // made.
  if (fragment.is_null() || fragment.is_discarded()) return -1;
  auto req = request(server, player, false, std::move(actions));
  if (!req) return -1;
  const int32_t id = req->addRequestWithJSONFragment(fragment);
  // When the fragment is refused, the request is let go without being called.
  if (id < 0) return -1;
  req->call();
  return id;
}

void YVPlayerTransport::cancelAllFor(const std::shared_ptr<YVServer>& server, const void* target) {
  // Independent of the transport, so the target's JSON-RPC requests are cancelled even when none
  // is installed.
  YVJSONRPCRequest::cancelGarbage(target);
  if (YVPlayerTransport* transport = installed()) transport->cancelTarget(server, target);
}

}  // namespace yarvo
