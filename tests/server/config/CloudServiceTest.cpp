// The cloud music service as a server: one object per base URL, from the
// settings; signed credentials; the host players are sent to; the
// registration prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "server/BayeuxFixture.h"
#include "server/config/CloudSignature.h"
#include "server/FakeReachability.h"
#include "server/ServerFakes.h"
#include "server/appstate/YVAppState.h"
#include "server/config/YVCloudService.h"
#include "server/connection/YVCometdLoader.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"

namespace yarvo {
namespace {

using test::NotificationRecorder;

struct Setting {
  const char* name;
  const char* value;
};

// Every value the service needs, pointing at loopback.
constexpr Setting kSettings[] = {
    {"YARVO_CLOUD_BASE_URL", "https://127.0.0.1:9443/"},
    {"YARVO_CLOUD_TEST_BASE_URL", "http://127.0.0.2:9000"},
    {"YARVO_CLOUD_NAME", "Music Service"},
    {"YARVO_CLOUD_TEST_NAME", "Music Service (test)"},
    {"YARVO_CLOUD_DOMAIN", "service.test"},
    {"YARVO_CLOUD_LEGACY_DOMAIN", "legacy.test"},
    {"YARVO_CLOUD_TEST_DOMAIN", "staging.test"},
    {"YARVO_CLOUD_TEST_LEGACY_DOMAIN", "oldstaging.test"},
    {"YARVO_CLOUD_PLAYER_HOST", "players.legacy.test"},
    {"YARVO_CLOUD_TEST_PLAYER_HOST", "players.oldstaging.test"},
    {"YARVO_CLOUD_CLIENT_ID", "0123456789abcdef0123456789abcdef01234567"},
    {"YARVO_CLOUD_SIGNING_SECRET", "fedcba9876543210fedcba9876543210fedcba98"},
};

class CloudService : public test::ServerModelTest {
 protected:
  static std::shared_ptr<YVCloudService> cloudService() {
    return std::dynamic_pointer_cast<YVCloudService>(YVCloudService::init());
  }
  void SetUp() override {
    ServerModelTest::SetUp();
    for (const Setting& s : kSettings) setenv(s.name, s.value, 1);
  }
  void TearDown() override {
    for (const Setting& s : kSettings) unsetenv(s.name);
    ServerModelTest::TearDown();
  }
  test::FakeModelShell* screens = &test::shell();
};

TEST_F(CloudService, CreatingItTwiceGivesOneRegisteredService) {
  NotificationRecorder added(YVServerEvents::kServerAdded);
  NotificationRecorder renamed(YVServerEvents::kServerNameChanged);
  auto first = YVCloudService::init();
  ASSERT_TRUE(first);
  EXPECT_EQ(YVCloudService::init(), first);
  EXPECT_EQ(YVServer::allServers(), std::vector<std::shared_ptr<YVServer>>{first});
  EXPECT_EQ(added.count(), 1u);
  EXPECT_EQ(renamed.count(), 0u);
  EXPECT_EQ(first->urlIdentity(), "https://127.0.0.1:9443");  // the scheme as configured
  EXPECT_EQ(first->url().absoluteString(), "https://127.0.0.1:9443/jsonrpc.js");
  EXPECT_EQ(first->name(), "Music Service");
  EXPECT_EQ(YVCloudService::findCloudService(), first);
  // Not a local server: no library, the capability unlearnt as "no", and
  // no part in the current-server decision.
  EXPECT_FALSE(first->hasMyMusic());
  EXPECT_EQ(first->capabilities().canContextMenu, 0);
  EXPECT_FALSE(YVServer::currentServer());
  EXPECT_EQ(first->browseagelimit(), 100);

  auto test = YVCloudService::initTestCloud();
  ASSERT_TRUE(test);
  EXPECT_NE(test, first);
  EXPECT_EQ(test->name(), "Music Service (test)");
  EXPECT_EQ(YVCloudService::findCloudService(), first);
}

TEST_F(CloudService, ItAppliesNoStoredConfiguration) {
  YVAppState::addAppState(Value::array({{{"URL", "https://127.0.0.1:9443"}, {"configuredName", "Mine"},
                                         {"useWOL", 0x100}}}),
                          "serverconfigs");
  auto cloud = YVCloudService::init();
  EXPECT_EQ(cloud->name(), "Music Service");
  EXPECT_EQ(cloud->useWOL(), 0u);
}

TEST_F(CloudService, WithoutABaseURLThereIsNone) {
  unsetenv("YARVO_CLOUD_BASE_URL");
  EXPECT_FALSE(YVCloudService::init());
  EXPECT_FALSE(YVCloudService::reachableCloudService());
  EXPECT_FALSE(YVCloudService::findCloudService());
  setenv("YARVO_CLOUD_BASE_URL", "ftp://127.0.0.1", 1);
  EXPECT_FALSE(YVCloudService::init());
  EXPECT_TRUE(YVServer::allServers().empty());
}

TEST_F(CloudService, ReachabilityIsAskedOfTheOlderDomain) {
  auto reachability = test::FakeReachability::install();
  reachability->hostReachable = false;
  EXPECT_FALSE(YVCloudService::reachableCloudService());
  EXPECT_FALSE(YVCloudService::reachableTestCloudService());
  EXPECT_TRUE(YVServer::allServers().empty());
  EXPECT_EQ(reachability->asked(), (std::vector<std::string>{"legacy.test", "oldstaging.test"}));
  reachability->hostReachable = true;
  auto cloud = YVCloudService::reachableCloudService();
  ASSERT_TRUE(cloud);
  EXPECT_EQ(YVCloudService::reachableCloudService(), cloud);
  platform::net::Reachability::setSharedForTesting(nullptr);
}

TEST_F(CloudService, DomainsNameTheServiceAndItsTestInstance) {
  struct Case {
    Value text;
    bool cloud, test;
  } cases[] = {
      {"http://www.service.test:9000", true, false}, {"legacy.test", true, false},
      {"http://staging.test/x", false, true},        {"oldstaging.test", false, true},
      {"http://192.168.1.2:9000", false, false},     {Value(12), false, false},
      {Value(), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toJsonText(c.text));
    EXPECT_EQ(YVCloudService::isCloudService(c.text), c.cloud);
    EXPECT_EQ(YVCloudService::isTestCloud(c.text), c.test);
  }
  // A domain that is not configured matches nothing (not every text).
  unsetenv("YARVO_CLOUD_DOMAIN");
  unsetenv("YARVO_CLOUD_LEGACY_DOMAIN");
  EXPECT_FALSE(YVCloudService::isCloudService(Value("http://192.168.1.2:9000")));
}

TEST_F(CloudService, CredentialsAreSignedAndNeverSentUnsigned) {
  auto cloud = YVCloudService::init();
  const CloudSigningKeys keys{"0123456789abcdef0123456789abcdef01234567", "fedcba9876543210fedcba9876543210fedcba98"};

  Value params = {{"email", "anna@example.test"}, {"sig", "stale"}, {"menu", "register"}};
  EXPECT_TRUE(cloud->signParams(params));
  Value expected = {{"email", "anna@example.test"}, {"menu", "register"}};
  addCloudSignature(expected, keys);
  EXPECT_EQ(params, expected);
  EXPECT_EQ(params["client_id"], keys.clientId);
  EXPECT_NE(params["sig"], "stale");

  Value plain = {{"menu", "register"}, {"email", nullptr}};
  EXPECT_TRUE(cloud->signParams(plain));
  EXPECT_EQ(plain, (Value{{"menu", "register"}, {"email", nullptr}}));

  // Without keys the credentials do not go out at all.
  unsetenv("YARVO_CLOUD_SIGNING_SECRET");
  Value withPassword = {{"email", "anna@example.test"}, {"password", "secret"}, {"menu", "register"}};
  EXPECT_EQ(cloud->signParams(withPassword).reason(), std::string(YVCloudService::kMissingSigningKeysError));
  EXPECT_EQ(withPassword, (Value{{"menu", "register"}}));
  // The requests sign through the endpoint, the same way.
  Value viaEndpoint = {{"email", "anna@example.test"}, {"menu", "register"}};
  EXPECT_FALSE(cloud->endpoint().signParams(viaEndpoint));
  EXPECT_EQ(viaEndpoint, (Value{{"menu", "register"}}));

  // A local server signs nothing.
  auto local = YVServer::initWithURLString("127.0.0.1");
  Value untouched = {{"email", "anna@example.test"}};
  EXPECT_TRUE(local->signParams(untouched));
  EXPECT_EQ(untouched, (Value{{"email", "anna@example.test"}}));
}

TEST_F(CloudService, PlayersAreSentToTheOlderHostUntilContextMenusAreKnown) {
  auto cloud = YVCloudService::init();
  auto test = YVCloudService::initTestCloud();
  EXPECT_EQ(cloud->host(), "players.legacy.test");  // no current server
  EXPECT_EQ(test->host(), "players.oldstaging.test");
  YVServer::setCurrentServer(cloud);
  cloud->setCanContextMenu(true);  // the stream saw the service's "Server" header
  EXPECT_EQ(cloud->host(), "127.0.0.1");
  EXPECT_EQ(test->host(), "127.0.0.2");
  unsetenv("YARVO_CLOUD_PLAYER_HOST");
  EXPECT_EQ(cloud->host(), "127.0.0.1");
}

TEST_F(CloudService, TheRegistrationMenuOpensOnceWhenAPlayerMustRegister) {
  auto cloud = cloudService();
  ASSERT_TRUE(cloud);
  streams.of(cloud).subscribe();
  const Value status = {{"player count", 1},
                        {"players_loop", Value::array({{{"playerid", "00:04:20:00:00:01"},
                                                        {"connected", 1},
                                                        {"must_register", 1}}})}};
  streams.of(cloud).pushStatus(status);  // not current: nothing
  EXPECT_TRUE(screens->presented.empty());

  YVServer::setCurrentServer(cloud);
  streams.of(cloud).subscribe();
  screens->modal = true;  // another modal screen is up
  streams.of(cloud).pushStatus(status);
  EXPECT_TRUE(cloud->didStartSetup());
  EXPECT_TRUE(screens->presented.empty());
  advance(1);
  EXPECT_TRUE(screens->presented.empty());
  screens->modal = false;
  advance(1);
  ASSERT_EQ(screens->presented.size(), 1u);
  streams.of(cloud).pushStatus(status);
  advance(2);
  EXPECT_EQ(screens->presented.size(), 1u);

  const ServerMenuRequest& menu = screens->presented[0];
  EXPECT_EQ(menu.title, "Music Service Account");
  EXPECT_EQ(menu.command, (Value{{"cmd", Value::array({"register", 0, 100, "service:SN"})}}));
  EXPECT_TRUE(menu.windowFields.is_null());
  EXPECT_TRUE(menu.menuId.is_null());
  EXPECT_EQ(menu.sortOrder, 0x20000u);
  ASSERT_EQ(menu.customItems.size(), 1u);
  EXPECT_NE(menu.customItems[0]["textArea"].get<std::string>().find("Test Device"), std::string::npos);
}

TEST_F(CloudService, TheBuiltInPlayerIsNeverStartedTowardsItNorTheVersionRuleApplied) {
  auto audio = test::FakeLocalAudio::install();
  YVAppState::addAppState(Value(true), "enablePlayback");
  auto cloud = YVCloudService::init();
  YVServer::setCurrentServer(cloud);
  streams.of(cloud).subscribe();
  streams.of(cloud).pushStatus(Value{{"version", "7.9"}});
  advance(2);
  EXPECT_TRUE(audio->starts.empty());
  EXPECT_FALSE(cloud->canContextMenu());
  EXPECT_EQ(cloud->version(), "7.9");
}

// Over the real Bayeux connection to the fake server acting as the service:
// a list whose parameters carry credentials goes out signed, or, without
// keys, not at all.
TEST(CloudServiceLists, CredentialsInAListGoOutSignedOrNotAtAll) {
  platform::Scheduler::main().useVirtualClock(true);
  test::BayeuxFixture f(false);
  setenv("YARVO_CLOUD_BASE_URL", f.fake.baseURL().c_str(), 1);
  setenv("YARVO_CLOUD_CLIENT_ID", "0123456789abcdef0123456789abcdef01234567", 1);
  setenv("YARVO_CLOUD_SIGNING_SECRET", "fedcba9876543210fedcba9876543210fedcba98", 1);
  f.server = YVCloudService::init();
  ASSERT_TRUE(f.server);
  YVServer::setCurrentServer(f.server);
  ASSERT_TRUE(f.waitSubscribed());

  test::MessageRecorder target;
  auto loader = YVCometdLoader::initWithServer(f.server);
  loader->setMenuCommand(Value::parse(R"({"cmd":["register"],"params":{"email":"anna@example.test","password":"pw"}})"));
  loader->setTarget(target.pageAction(), target.errorAction());
  loader->startLoading();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return !f.postedOn("/slim/request").empty(); }, 5));
  const Value words = test::commandOf(f.postedOn("/slim/request").back());
  Value params = {{"email", "anna@example.test"}, {"password", "pw"}};
  addCloudSignature(params, {"0123456789abcdef0123456789abcdef01234567", "fedcba9876543210fedcba9876543210fedcba98"});
  EXPECT_EQ(words, Value::array({"register", 0, 100, "email:anna@example.test", "password:pw",
                                 "client_id:" + params["client_id"].get<std::string>(),
                                 "sig:" + params["sig"].get<std::string>()}));

  unsetenv("YARVO_CLOUD_SIGNING_SECRET");
  const size_t posted = f.postedOn("/slim/request").size();
  loader->startLoading();
  EXPECT_EQ(target.errors, std::vector<std::string>{YVCloudService::kMissingSigningKeysError});
  platform::runloop::runFor(0.2);
  EXPECT_EQ(f.postedOn("/slim/request").size(), posted);
  for (const char* name : {"YARVO_CLOUD_BASE_URL", "YARVO_CLOUD_CLIENT_ID"}) unsetenv(name);
  platform::Scheduler::main().useVirtualClock(false);
}

}  // namespace
}  // namespace yarvo
