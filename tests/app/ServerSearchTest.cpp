// The start-up server search against fake servers over loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/YVServerSearch.h"
#include "platform/foundation/AppStateStore.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "server/FakeReachability.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/YVServer.h"
#include "server/discovery/YVUDAP.h"
#include "support/FakeDiscoveryResponder.h"
#include "support/FakeMusicServer.h"
#include "support/LoopbackInterfaces.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::runloop::runUntil;

TEST(ServerSearch, ConfiguredAddressesCompareWithoutSchemeSlashDefaultPortOrCase) {
  const struct {
    const char* url;
    const char* form;
  } cases[] = {
      {"http://Attic.local:9000/", "attic.local"},
      {"attic.local", "attic.local"},
      {"10.0.0.2:9001", "10.0.0.2:9001"},
      {"10.0.0.2:9000//", "10.0.0.2:9000/"},  // one slash only, so the port stays
      {"/", "/"},
      {":9000", ":9000"},
      {"a:9000", "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(YVServerSearch::comparisonForm(c.url), c.form) << c.url;
}

// The search is given loopback for discovery and UDAP, and waited for.
struct Search {
  test::FakeDiscoveryResponder responder;
  test::FakeDiscoveryResponder udapSink;  // keeps UDAP packets out of the responder's requests
  Search() {
    ServerDiscovererSettings discovery;
    discovery.port = responder.port();
    discovery.network.bindAddress = test::kLoopbackAddress;
    discovery.network.interfaces = [] { return test::loopbackInterfaces(); };
    responder.setReply("");
    UdapSettings udap;
    udap.port = udapSink.port();
    udapSink.setReply("");
    udap.network = discovery.network;
    // Both are parameters of the test's model context, made afresh here.
    test::remakeModelContext([&](ModelContext::Options& options) {
      options.parameters.set(discovery);
      options.parameters.set(udap);
    });
  }
  bool run(bool wake) {
    YVServerSearch::getPreferences(wake);
    return runUntil([] { return YVServerSearch::runningThreads() == 0; }, 10);
  }
};

std::string hostPort(const test::FakeMusicServer& fake) { return "127.0.0.1:" + std::to_string(fake.port()); }

TEST(ServerSearch, LaunchTriesTheStoredEnteredAndWakeOnLanServersThenStartsDiscovery) {
  Search search;
  const size_t before = YVServer::allServers().size();  // servers never go; others' tests may have left some
  test::FakeMusicServer stored, entered, wakeable, notWakeable;
  YVAppState::addAppState(Value(hostPort(stored)), "server_URL", false);
  YVAppState::addAppState(Value::array({hostPort(entered), 5}), "additionalServers", false);
  YVAppState::addAppState(Value::array({Value{{"URL", "http://" + hostPort(wakeable) + "/"}, {"useWOL", 0x101}},
                                        Value{{"URL", hostPort(notWakeable)}, {"useWOL", 1}},
                                        // the entered server once more, in another form
                                        Value{{"URL", "HTTP://" + hostPort(entered)}, {"useWOL", 0x100}},
                                        "not a configuration"}),
                          "serverconfigs", false);

  ASSERT_TRUE(search.run(false));
  ASSERT_TRUE(runUntil([before] { return YVServer::allServers().size() >= before + 3; }, 5));
  platform::runloop::runFor(0.2);
  EXPECT_TRUE(YVServer::findServer(hostPort(stored)));
  EXPECT_TRUE(YVServer::findServer(hostPort(entered)));
  EXPECT_TRUE(YVServer::findServer(hostPort(wakeable)));
  EXPECT_FALSE(YVServer::findServer(hostPort(notWakeable)));
  EXPECT_EQ(YVServer::allServers().size(), before + 3);
  // The stream of the server that became current stored its own base URL
  // there for the next start.
  const auto current = YVServer::currentServer();
  ASSERT_TRUE(current);
  EXPECT_TRUE(runUntil([&] { return YVAppState::getAppStateForKey("server_URL") == current->urlIdentity(); }, 5));
  ASSERT_NE(YVServerSearch::discovery(), nullptr);
  EXPECT_TRUE(search.responder.waitForRequests(1));
}

// The stored server's stream may open (and store the server again) before
// the search has finished with it: here it does so while the server is being
// made current. What the next start will try is still that server, on disk once
// the state is stored.
TEST(ServerSearch, TheStoredServerIsStillStoredForTheNextStart) {
  Search search;
  test::FakeMusicServer stored;
  YVAppState::addAppState(Value(hostPort(stored)), "server_URL", false);
  platform::Trackable watcher;
  bool opened = false;
  platform::NotificationCenter::defaultCenter().addObserver(
      &watcher, "YarvoServersCurrentServerChanged", nullptr, [&opened](const platform::Notification&) {
        opened = runUntil([] { return !YVAppState::getAppStateForKey("server_URL").is_null(); }, 5);
      });
  ASSERT_TRUE(search.run(false));
  platform::NotificationCenter::defaultCenter().removeObserver(&watcher);
  ASSERT_TRUE(opened);
  const auto server = YVServer::findServer(hostPort(stored));
  ASSERT_TRUE(server);
  ASSERT_EQ(YVServer::currentServer(), server);
  EXPECT_EQ(YVAppState::getAppStateForKey("server_URL"), server->urlIdentity());
  ASSERT_TRUE(YVAppState::storeAppStates());
  platform::AppStateStore::standard().reloadFromDisk();
  EXPECT_EQ(YVAppState::getAppStateForKey("server_URL"), server->urlIdentity());
}

TEST(ServerSearch, AWakeWithACurrentServerLeavesTheStoredOneAndMakesNoSecondDiscovery) {
  Search search;
  test::FakeMusicServer current, later;
  ASSERT_TRUE(search.run(false));
  YVServerDiscoverer* const discovery = YVServerSearch::discovery();
  ASSERT_NE(discovery, nullptr);
  YVServer::setCurrentServer(YVServer::initWithURLString(current.baseURL()));
  // Its stream records it as the server to try first next time.
  ASSERT_TRUE(runUntil([] { return YVServer::currentServer()->hasSubscription(); }, 5));

  YVAppState::addAppState(Value(later.baseURL()), "server_URL", false);
  ASSERT_TRUE(search.run(true));
  platform::runloop::runFor(0.2);
  EXPECT_FALSE(YVServer::findServer(later.baseURL()));
  EXPECT_EQ(YVAppState::getAppStateForKey("server_URL"), later.baseURL());
  EXPECT_EQ(YVServerSearch::discovery(), discovery);
}

TEST(ServerSearch, AnUnreachableStoredCloudServiceLeavesTheCurrentServer) {
  setenv("YARVO_CLOUD_DOMAIN", "service.test", 1);
  setenv("YARVO_CLOUD_BASE_URL", "http://127.0.0.1:1/", 1);
  auto network = test::FakeReachability::install();
  network->hostReachable = false;  // the cloud service cannot be reached
  Search search;
  // A server whose stream never opens, so it never records itself as the
  // one to try first.
  const auto made = YVServer::initWithURLString("127.0.0.1:9");
  YVServer::setCurrentServer(made);
  ASSERT_EQ(YVServer::currentServer(), made);
  YVAppState::addAppState(Value("http://www.service.test/"), "server_URL", false);
  ASSERT_TRUE(YVCloudService::isCloudService(YVAppState::getAppStateForKey("server_URL")));
  // The current server is never let go, not even for a moment.
  platform::Trackable watcher;
  int changes = 0;
  platform::NotificationCenter::defaultCenter().addObserver(&watcher, "YarvoServersCurrentServerChanged", nullptr,
                                                            [&changes](const platform::Notification&) { ++changes; });
  ASSERT_TRUE(search.run(false));
  platform::runloop::runFor(0.2);
  EXPECT_EQ(YVServer::currentServer(), made);
  EXPECT_EQ(changes, 0);

  EXPECT_TRUE(YVAppState::getAppStateForKey("server_URL").is_null());
  unsetenv("YARVO_CLOUD_DOMAIN");
  unsetenv("YARVO_CLOUD_BASE_URL");
  platform::net::Reachability::setSharedForTesting(nullptr);
}

}  // namespace
}  // namespace yarvo
