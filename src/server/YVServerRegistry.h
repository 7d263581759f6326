#pragma once

#include <memory>
#include <string>
#include <vector>

namespace yarvo {

class YVServer;

// The list of every server met, in order of registration, and the current
// server; held by the model context. Servers are never removed: each lives
// as long as the context. Main thread only.
class YVServerRegistry final {
 public:
  const std::vector<std::shared_ptr<YVServer>>& servers() const { return m_servers; }
  // The first server whose identity has this key (YVServerURL::identityKey).
  std::shared_ptr<YVServer> findByIdentityKey(const std::string& key) const;
  void add(std::shared_ptr<YVServer> server) { m_servers.push_back(std::move(server)); }

  const std::shared_ptr<YVServer>& current() const { return m_current; }
  // Only stores the current server; the switch itself, with its
  // announcement, is YVServer::setCurrentServer.
  void setCurrent(std::shared_ptr<YVServer> server) { m_current = std::move(server); }

  // Lets go of every server (the context's teardown).
  void clear();

 private:
  std::vector<std::shared_ptr<YVServer>> m_servers;
  std::shared_ptr<YVServer> m_current;
};

}  // namespace yarvo
