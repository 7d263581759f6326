#include "server/YVServerProbe.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "platform/foundation/Value.h"
#include "server/ModelContext.h"
#include "server/config/YVCloudService.h"
#include "server/YVServer.h"

namespace yarvo {

namespace {

// A part of the model context. A probe thread holds the counter itself,
// so that it may end after the context has gone.
struct Probes {
  std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);
};

std::shared_ptr<std::atomic<int>> running() { return ModelContext::instance().part<Probes>().running; }

}  // namespace

void YVServerProbe::reachServer(const std::string& address) {
  if (YVCloudService::isTestCloud(Value(address))) {
    YVCloudService::reachableTestCloudService();
  } else {
    YVServer::reachableServer(address, std::nullopt, false);
  }
}

void YVServerProbe::reachServerInBackground(const std::string& address) {
  std::shared_ptr<std::atomic<int>> count = running();
  ++*count;
  std::thread([address, count] {
    reachServer(address);
    --*count;
  }).detach();
}

int YVServerProbe::runningProbes() { return running()->load(); }

}  // namespace yarvo
