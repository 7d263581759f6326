/*
 * Reads the stored addresses on a background thread and tests them, asking the server registry
 * through blocking calls to the main thread. getPreferences goes through launch to getPrefsThread,
 * which tries the stored server itself and then starts one detached thread for each further
 * address that needs a test. A shared counter, raised in launch and lowered when the work ends,
 * tells how many threads are running. The discovery object is part of the model context and is
 * made on the main thread as the last step of a search that is not a wake.
 */
#include "app/YVServerSearch.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/discovery/YVPlayerUdapRegistry.h"
#include "server/YVServer.h"
#include "server/discovery/YVServerDiscoveryDelegate.h"
#include "server/YVServerProbe.h"
#include "server/YVServerURL.h"
#include "server/discovery/YVUDAP.h"

namespace yarvo {

namespace {

constexpr const char* kStoredServerKey = "server_URL";
constexpr const char* kAdditionalServersKey = "additionalServers";
constexpr const char* kServerConfigsKey = "serverconfigs";
constexpr int64_t kWakeOnLanFlag = 0x100;

// A part of the model context. A search thread holds the counter itself,
// so that it may end after the context has gone.
struct SearchState {
  std::unique_ptr<YVServerDiscoverer> discovery;
  std::shared_ptr<std::atomic<int>> running = std::make_shared<std::atomic<int>>(0);
};

SearchState& state() { return ModelContext::instance().part<SearchState>(); }

ServerDiscovererSettings discoverySettings() {
  const auto* given = ModelContext::instance().parameters().get<ServerDiscovererSettings>();
  return given ? *given : ServerDiscovererSettings();
}

// The registry lives on the main thread; the search asks it there.
template <typename F>
auto onMain(F&& f) {
  // The lambda writes to this local by reference, which works only because the call waits until f
  // has run. The result type must be default-constructible, so a void f does not compile.
  decltype(f()) result{};
  platform::performOnMainAndWait([&] { result = f(); });
  return result;
}

// The comparison with null is made inside the main-thread call, so no server pointer reaches the
// search thread.
bool hasServer(const std::string& address) {
  return onMain([&] { return YVServer::findServer(address) != nullptr; });
}

bool hasCloudService() {
  return onMain([] { return YVCloudService::findCloudService() != nullptr; });
}

}  // namespace

void YVServerSearch::launch(std::function<void()> work) {
  std::shared_ptr<std::atomic<int>> running = state().running;
  // Counted before the thread exists, so runningThreads cannot miss one that is about to start.
  // Work that launches further threads raises the count before its own share is taken off, so zero
  // means the whole chain has ended.
  ++*running;
  std::thread([work = std::move(work), running] {
    work();
    --*running;
  }).detach();
}

int YVServerSearch::runningThreads() { return state().running->load(); }

void YVServerSearch::getPreferences(bool wake) {
  launch([wake] { getPrefsThread(wake); });
}

void YVServerSearch::getPrefsThread(bool wake) {
  const bool hasCurrent = onMain([] { return YVServer::currentServer() != nullptr; });
  // A wake with a current server leaves the stored entry alone and looks for the cloud service
  // only while the registry has none.
  if (wake && hasCurrent) {
    if (!hasCloudService()) launch(reachSNThread);
  } else {
    // Taken out before it is tried: the stream of the server that answers
    // and becomes current stores it again when it opens, which may happen
    // before the test below returns. A server that does not answer stays
    // out.
    const Value stored = YVAppState::getAppStateForKey(kStoredServerKey);
    YVAppState::removeAppStateForKey(kStoredServerKey, false);
    if (YVCloudService::isCloudService(stored)) {
      // Only a service that answered becomes current: handing none over
      // would clear a server made current meanwhile.
      auto cloud = YVCloudService::reachableCloudService();
      if (cloud) platform::performOnMain([cloud] { YVServer::setCurrentServer(cloud); });
    } else if (stored.is_string()) {
      YVServer::reachableServer(stored.get<std::string>(), std::nullopt, true);
    }
    // At launch this runs whatever the stored entry was.
    if (!wake || !hasCloudService()) launch(reachSNThread);
  }

  const Value additional = YVAppState::getAppStateForKey(kAdditionalServersKey);
  std::vector<std::string> enteredForms;
  if (additional.is_array()) {
    for (const Value& entry : additional) {
      if (!entry.is_string()) continue;
      const std::string address = entry.get<std::string>();
      // Remembered even when the server is known and no thread starts, so that the same address
      // among the configurations below is not tested again.
      enteredForms.push_back(comparisonForm(address));
      if (!hasServer(address)) launch([address] { reachServerThread(address); });
    }
  }

  const Value configs = YVAppState::getAppStateForKey(kServerConfigsKey);
  if (configs.is_array()) {
    for (const Value& entry : configs) {
      if (!entry.is_object()) continue;
      // Only bit 0x100 counts: 0x101 passes, 0x0ff does not.
      if ((intForKey(entry, "useWOL") & kWakeOnLanFlag) == 0) continue;
      const auto url = stringForKey(entry, "URL");
      if (!url) continue;
      const std::string key = comparisonForm(*url);
      if (key.empty() || std::find(enteredForms.begin(), enteredForms.end(), key) != enteredForms.end()) continue;
      // A wake skips servers the registry already has; at launch the address is tested even then.
      if (wake && hasServer(key)) continue;
      launch([key] { reachServerThread(key); });
    }
  }

  // Waiting keeps this thread counted until addDiscovery has run.
  if (!wake) platform::performOnMainAndWait(addDiscovery);
}

void YVServerSearch::reachServerThread(const std::string& address) { YVServerProbe::reachServer(address); }

void YVServerSearch::reachSNThread() { YVCloudService::reachableCloudService(); }

void YVServerSearch::addDiscovery() {
  SearchState& s = state();
  // A second call ends here, before the player registry would be replaced.
  if (s.discovery) return;
  s.discovery =
      std::make_unique<YVServerDiscoverer>(std::make_shared<YVServerDiscoveryDelegate>(), discoverySettings());
  YVUDAP& udap = YVUDAP::sharedUDAP();
  udap.setPlayerRegistry(std::make_shared<YVPlayerUdapRegistry>());
  udap.callDiscoveryIfSuspended();
}

std::string YVServerSearch::comparisonForm(std::string_view urlText) {
  std::string s = YVServerURL::withoutSlashAndDefaultPort(urlText);
  // With position 0, rfind matches only at the start, so the same text further on stays.
  if (s.rfind(YVServerURL::kScheme, 0) == 0) s.erase(0, YVServerURL::kScheme.size());
  return platform::toLowerAscii(s);
}

// The model context's part keeps ownership; the pointer is good only as long as that part.
YVServerDiscoverer* YVServerSearch::discovery() { return state().discovery.get(); }

}  // namespace yarvo
