#pragma once

#include <optional>
#include <string>

#include "server/discovery/ServerDiscoveryDelegate.h"

namespace yarvo {

// Discovery's hand-over to the server registry: an answering server is
// registered (or found again, taking the name it gave) and may become
// current; every pass wakes the servers configured for it; the current
// server's stream decides the re-send interval. Main thread.
class YVServerDiscoveryDelegate final : public ServerDiscoveryDelegate {
 public:
  void serverAnswered(const std::string& urlText, const std::optional<std::string>& name) override;
  void wakeServers() override;
  bool currentServerConnected() override;
};

}  // namespace yarvo
