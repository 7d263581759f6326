#include "server/discovery/YVServerDiscoveryDelegate.h"

#include "server/ModelContext.h"
#include "server/YVServer.h"

namespace yarvo {

void YVServerDiscoveryDelegate::serverAnswered(const std::string& urlText, const std::optional<std::string>& name) {
  YVServer::initWithURLString(urlText, name);
}

void YVServerDiscoveryDelegate::wakeServers() {
  const auto servers = ModelContext::instance().servers().servers();
  for (const auto& server : servers) server->doWOL(false);
}

bool YVServerDiscoveryDelegate::currentServerConnected() {
  const auto current = YVServer::currentServer();
  ServerStream* stream = current ? current->serverStream() : nullptr;
  return stream && stream->isConnected();
}

}  // namespace yarvo
