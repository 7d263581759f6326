#pragma once

#include <memory>
#include <string>
#include <vector>

namespace yarvo {

class YVServer;

// The class-wide list of every server met, in order of registration, and
// the current server. Servers are never removed, so each lives until the
// process ends. Main thread only.
class YVServerRegistry {
 public:
  static const std::vector<std::shared_ptr<YVServer>>& servers();
  // The first server whose identity has this key (YVServerURL::identityKey).
  static std::shared_ptr<YVServer> findByIdentityKey(const std::string& key);
  static void add(std::shared_ptr<YVServer> server);

  static const std::shared_ptr<YVServer>& current();
  // Only stores the current server; the switch itself, with its
  // announcement, is YVServer::setCurrentServer.
  static void setCurrent(std::shared_ptr<YVServer> server);
};

}  // namespace yarvo
