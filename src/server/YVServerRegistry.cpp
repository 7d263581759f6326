#include "server/YVServerRegistry.h"

#include "server/YVServer.h"
#include "server/YVServerURL.h"

namespace yarvo {

std::shared_ptr<YVServer> YVServerRegistry::findByIdentityKey(const std::string& key) const {
  for (const auto& server : m_servers) {
    if (YVServerURL::identityKey(server->urlIdentity()) == key) return server;
  }
  return nullptr;
}

void YVServerRegistry::clear() {
  m_current.reset();
  // Moved out first: a server that goes may still look the list up.
  auto servers = std::move(m_servers);
  m_servers.clear();
  servers.clear();
}

}  // namespace yarvo
