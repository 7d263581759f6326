#include "server/YVServerProbe.h"

#include <atomic>
#include <optional>
#include <thread>

#include "platform/foundation/Value.h"
#include "server/YVCloudService.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

std::atomic<int>& running() {
  static std::atomic<int> count{0};
  return count;
}

}  // namespace

void YVServerProbe::reachServer(const std::string& address) {
  if (YVCloudService::isTestCloud(Value(address))) {
    YVCloudService::reachableTestCloudService();
  } else {
    YVServer::reachableServer(address, std::nullopt, false);
  }
}

void YVServerProbe::reachServerInBackground(const std::string& address) {
  ++running();
  std::thread([address] {
    reachServer(address);
    --running();
  }).detach();
}

int YVServerProbe::runningProbes() { return running().load(); }

}  // namespace yarvo
