#include "server/YVServerRegistry.h"

#include "server/YVServer.h"
#include "server/YVServerURL.h"

namespace yarvo {

namespace {

struct State {
  std::vector<std::shared_ptr<YVServer>> servers;
  std::shared_ptr<YVServer> current;
};

// Never destroyed: servers live until the process ends, and nothing may
// reach a destroyed list during exit.
State& state() {
  static State* s = new State;
  return *s;
}

}  // namespace

const std::vector<std::shared_ptr<YVServer>>& YVServerRegistry::servers() { return state().servers; }

std::shared_ptr<YVServer> YVServerRegistry::findByIdentityKey(const std::string& key) {
  for (const auto& server : state().servers) {
    if (YVServerURL::identityKey(server->urlIdentity()) == key) return server;
  }
  return nullptr;
}

void YVServerRegistry::add(std::shared_ptr<YVServer> server) { state().servers.push_back(std::move(server)); }

const std::shared_ptr<YVServer>& YVServerRegistry::current() { return state().current; }

void YVServerRegistry::setCurrent(std::shared_ptr<YVServer> server) { state().current = std::move(server); }

}  // namespace yarvo
