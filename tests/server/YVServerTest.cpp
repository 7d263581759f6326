/*
 * Checks how servers are registered, found, named and made current, which values are derived from
 * a server's address, version and language, and how the connection error is chosen. Registration
 * gives one shared object per normalised address, and the tests compare those pointers and the
 * objects of the notifications to see who was created or replaced. The registry, the current
 * server and the error state are shared by the whole process, and the counts expected here need
 * them to be fresh when a test starts. Reachability, the log sink and the ARP table path are also
 * global, so tests that replace them put them back at the end.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/Locale.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/ArpTable.h"
#include "server/FakeReachability.h"
#include "server/appstate/YVAppState.h"
#include "server/YVServer.h"
#include "server/YVServerEvents.h"
#include "support/SystemResolver.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

// Counts the notifications of one name, with their objects.
struct EventLog : platform::Trackable {
  // The pointers serve only for comparison and are kept in order of arrival, so a test can check
  // both the number and the sequence of events.
  std::vector<const void*> objects;
  explicit EventLog(const char* name) {
    // The null object means that notifications from any sender are heard, not only those of one
    // server.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, name, nullptr, [this](const platform::Notification& n) { objects.push_back(n.object); });
  }
  // The observer's callback holds this object's address, so it must be removed before the object
  // goes.
  ~EventLog() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
};

TEST(ServerRegistry, OneServerPerAddressHowEverWritten) {
  EventLog added(YVServerEvents::kServerAdded);
  auto first = YVServer::initWithURLString("127.0.0.1");
  ASSERT_TRUE(first);
  // The spellings differ in scheme, letter case of the scheme, default port 9000 and trailing
  // slash, and all of them must lead to the same object.
  for (const char* text : {"http://127.0.0.1:9000/", "127.0.0.1:9000", "HTTP://127.0.0.1", "127.0.0.1/"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(YVServer::initWithURLString(text), first);
    EXPECT_EQ(YVServer::findServer(text), first);
  }
  auto other = YVServer::initWithURLString("127.0.0.1:9001");
  ASSERT_TRUE(other);
  EXPECT_NE(other, first);
  EXPECT_EQ(YVServer::allServers(), (std::vector<std::shared_ptr<YVServer>>{first, other}));
  // Only the two real creations are announced; the four repeated registrations above add nothing.
  EXPECT_EQ(added.objects, (std::vector<const void*>{first.get(), other.get()}));

  EXPECT_EQ(YVServer::findServer(Value("127.0.0.1:9001")), other);
  // A lookup value that is not text finds no server, even though 9001 is the port of one.
  EXPECT_FALSE(YVServer::findServer(Value(9001)));
  EXPECT_FALSE(YVServer::findServer(Value()));
  EXPECT_FALSE(YVServer::findServer("127.0.0.2"));
  EXPECT_FALSE(YVServer::findServer("https://127.0.0.1"));
  // Refused are other schemes, texts without a host and a port beyond 65535. The count after the
  // loop shows that none of them left an entry behind.
  for (const char* bad : {"https://127.0.0.1", "ftp://127.0.0.1", "", "http://", "127.0.0.1:123456"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(YVServer::initWithURLString(bad));
  }
  EXPECT_EQ(YVServer::allServers().size(), 2u);
}

TEST(ServerRegistry, AddressesDeriveFromTheBase) {
  auto server = YVServer::initWithURLString("Music.local:9002/");
  ASSERT_TRUE(server);
  // The identity keeps the letter case as it was given, while the request addresses and the host
  // are in lower case.
  EXPECT_EQ(server->urlIdentity(), "http://Music.local:9002");
  EXPECT_EQ(server->url().absoluteString(), "http://music.local:9002/jsonrpc.js");
  EXPECT_EQ(server->cometURL().absoluteString(), "http://music.local:9002/cometd");
  EXPECT_EQ(server->host(), "music.local");
  // Without a name of its own the server shows its host, and hasName still says no.
  EXPECT_EQ(server->name(), "music.local");
  EXPECT_FALSE(server->hasName());
  EXPECT_TRUE(server->isEqual(*YVServer::findServer("Music.local:9002")));
  EXPECT_EQ(YVServer::normalizeURL("Music.local"), "http://Music.local:9000");
  // Request ids start at 1 for a new server and grow by one with each call.
  EXPECT_EQ(server->newRequestID(), 1);
  EXPECT_EQ(server->newRequestID(), 2);
  EXPECT_EQ(server->WOLPort(), 3483);
  EXPECT_EQ(server->browseagelimit(), 100);
  EXPECT_TRUE(server->hasMyMusic());
}

TEST(ServerRegistry, ConcurrentRegistrationMakesOneServer) {
  EventLog added(YVServerEvents::kServerAdded);
  const char* variants[] = {"127.0.0.1", "http://127.0.0.1:9000/", "127.0.0.1:9000", "HTTP://127.0.0.1/"};
  constexpr int kThreads = 16;
  // The vector has its full size before the threads start, so each thread writes only its own
  // element and nothing is moved under another.
  std::vector<std::shared_ptr<YVServer>> results(kThreads);
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      // The remainder spreads the four spellings over the sixteen threads, four threads to each,
      // so equal and different texts for one address compete.
      results[i] = YVServer::initWithURLString(variants[i % 4], "Den");
      ++done;
    });
  }
  // The registrations run on this (main) thread's loop while the threads wait.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return done == kThreads; }, 10));
  // The results are read only after the joins, when no thread can still be writing.
  for (auto& t : threads) t.join();
  ASSERT_TRUE(results[0]);
  for (const auto& r : results) EXPECT_EQ(r, results[0]);
  EXPECT_EQ(YVServer::allServers().size(), 1u);
  EXPECT_EQ(added.objects.size(), 1u);
  EXPECT_EQ(results[0]->name(), "Den");
}

TEST(ServerRegistry, NamesAndTheirAnnouncements) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  EventLog changed(YVServerEvents::kServerNameChanged);
  EXPECT_EQ(server->name(), "127.0.0.1");

  server->setConfiguredName("Attic");
  EXPECT_EQ(server->name(), "Attic");
  EXPECT_EQ(changed.objects.size(), 1u);
  // An announcement is made only when the displayed name changes, so repeating the same name adds
  // none.
  server->setConfiguredName("Attic");  // the displayed name already
  EXPECT_EQ(changed.objects.size(), 1u);

  server->setName("Living Room");
  EXPECT_EQ(server->name(), "Living Room");
  EXPECT_TRUE(server->hasName());
  // The name set by setName displaces the configured one, which is dropped rather than kept as a
  // fallback.
  EXPECT_FALSE(server->configuredName());
  EXPECT_EQ(changed.objects, (std::vector<const void*>{server.get(), server.get()}));
  server->setName("Living Room");
  EXPECT_EQ(changed.objects.size(), 2u);

  server->setConfiguredName("Cellar");  // the server's own name wins
  // The displayed name stays the same, so this configured name is not announced either.
  EXPECT_EQ(server->name(), "Living Room");
  EXPECT_EQ(changed.objects.size(), 2u);

  // A new name given at registration replaces the old.
  EXPECT_EQ(YVServer::initWithURLString("127.0.0.1", "Kitchen"), server);
  // A name given at registration overrides even the name from setName, and the change is announced
  // once.
  EXPECT_EQ(server->name(), "Kitchen");
  EXPECT_EQ(changed.objects.size(), 3u);
}

TEST(ServerRegistry, CurrentServerRules) {
  EventLog switched(YVServerEvents::kCurrentServerChanged);
  auto first = YVServer::initWithURLString("127.0.0.1:9001");
  EXPECT_EQ(YVServer::currentServer(), first);
  // The notification's object is the server that was current before: null at the first choice,
  // then the first server when the second takes over.
  EXPECT_EQ(switched.objects, (std::vector<const void*>{nullptr}));

  auto second = YVServer::initWithURLString("127.0.0.1:9002", "Kitchen");
  EXPECT_EQ(YVServer::currentServer(), first);  // nothing stored, a current exists

  // The name is stored only after the second server exists, so the takeover has to happen when
  // that server is registered again under this name.
  YVAppState::addAppState("Kitchen", "server_name");
  auto third = YVServer::initWithURLString("127.0.0.1:9003", "Attic");
  EXPECT_EQ(YVServer::currentServer(), first);
  EXPECT_EQ(YVServer::initWithURLString("127.0.0.1:9002", "Kitchen"), second);
  EXPECT_EQ(YVServer::currentServer(), second);  // the last run's server takes over
  EXPECT_EQ(switched.objects, (std::vector<const void*>{nullptr, first.get()}));

  // A second server of that name does not take over from the first.
  auto fourth = YVServer::initWithURLString("127.0.0.1:9004", "Kitchen");
  EXPECT_EQ(YVServer::currentServer(), second);
  EXPECT_EQ(switched.objects.size(), 2u);
  (void)third;
  (void)fourth;
}

TEST(ServerRegistry, SeenBeforeTurnsOn120SecondsAfterRegistration) {
  // The virtual clock has to be on before the server is created, because the 120 s are counted
  // from its registration.
  platform::Scheduler::main().useVirtualClock(true);
  auto server = YVServer::initWithURLString("127.0.0.1");
  EXPECT_FALSE(server->seenBefore());
  platform::Scheduler::main().advance(119);
  EXPECT_FALSE(server->seenBefore());
  YVServer::initWithURLString("127.0.0.1");  // a second creation does not re-arm
  // This makes 119 + 1 = 120 s since the first creation. Had the repeated one started the time
  // anew, the flag would not turn on before 239 s.
  platform::Scheduler::main().advance(1);
  EXPECT_TRUE(server->seenBefore());
}

TEST(Server, CapabilitiesAndVersion) {
  auto server = YVServer::initWithURLString("127.0.0.1");
  // Not learnt is a state of its own, but to callers of canContextMenu it reads as no.
  EXPECT_EQ(server->capabilities().canContextMenu, YVServer::kNotLearnt);
  EXPECT_FALSE(server->canContextMenu());
  EXPECT_FALSE(server->canMute());
  server->setCanContextMenu(true);
  EXPECT_TRUE(server->canContextMenu());
  // Muting follows the context menu capability and has no switch of its own here.
  EXPECT_TRUE(server->canMute());
  server->setCanContextMenu(false);
  EXPECT_FALSE(server->canContextMenu());

  EXPECT_FALSE(server->canPlaytrackalbum());
  // The limit is 7.6, compared part by part as numbers: 7.10 passes because 10 is greater than 6,
  // and "7" without a second part stays below.
  for (const auto& [version, can] : std::vector<std::pair<std::string, bool>>{
           {"7.5.5", false}, {"7.6", true}, {"7.10", true}, {"8.0.1", true}, {"7", false}}) {
    SCOPED_TRACE(version);
    server->setVersion(version);
    EXPECT_EQ(server->canPlaytrackalbum(), can);
  }
}

TEST(Server, LanguageAndIgnoredArticles) {
  platform::locale::setPreferredLanguagesForTesting({"de-AT", "en"});
  auto server = YVServer::initWithURLString("127.0.0.1");
  // Only the language part of the first preferred entry counts, in upper case: "de-AT" gives "DE".
  EXPECT_EQ(server->language(), "DE");
  platform::locale::setPreferredLanguagesForTesting({"fr"});
  EXPECT_EQ(server->language(), "DE");  // kept once taken
  server->setLanguage("NL");
  EXPECT_EQ(server->language(), "NL");

  EXPECT_TRUE(server->ignoredarticles().empty());
  // The empty list read just before is not held on to, so this stored list is still picked up. The
  // 3 is not text and is left out.
  YVAppState::addAppState(Value::array({"The", "Die", 3}), "ignoredarticles");
  EXPECT_EQ(server->ignoredarticles(), (std::vector<std::string>{"The", "Die"}));
  YVAppState::addAppState(Value::array({"Les"}), "ignoredarticles");
  // Once a list with articles has been read, the server keeps it, and a later change in the stored
  // state is not seen.
  EXPECT_EQ(server->ignoredarticles(), (std::vector<std::string>{"The", "Die"}));
}

TEST(Server, LookupByIP) {
  auto first = YVServer::initWithURLString("127.0.0.1:9001");
  auto second = YVServer::initWithURLString("127.0.0.1:9002");
  EXPECT_EQ(first->IP(), "127.0.0.1");
  // The numeric form has the first part of the address in its highest byte: 127 is 0x7F and the
  // final 1 is the lowest byte.
  EXPECT_EQ(second->ip(), 0x7F000001u);
  EXPECT_EQ(YVServer::findServerByIP("127.0.0.1"), first);  // the first registered
  for (const char* bad : {"0.0.0.0", "127.0.0", "localhost", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(YVServer::findServerByIP(bad));
  }
  EXPECT_FALSE(YVServer::findServerByIP("127.0.0.2"));
}

TEST(Server, AddressResolvedFromTheHostName) {
  // The test depends on the machine's own resolver, so it is skipped where localhost has no
  // address.
  if (!test::systemResolves("localhost")) GTEST_SKIP() << test::kNoLocalhost;
  auto byName = YVServer::initWithURLString("localhost:9001");
  auto byNumber = YVServer::initWithURLString("127.0.0.1:9002");
  EXPECT_EQ(byName->IP(), "127.0.0.1");
  EXPECT_EQ(YVServer::findServerByIP("127.0.0.1"), byName);  // the first registered
  // Clearing must not leave the server without an address: the next call obtains it again from the
  // host name.
  byName->clearIP();
  EXPECT_EQ(byName->IP(), "127.0.0.1");
  EXPECT_EQ(byNumber->ip(), 0x7F000001u);
}

TEST(Server, MacAddressComesFromTheArpTable) {
  std::vector<std::string> lines;
  platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
  platform::net::ArpTable::setPathForTesting(test::fixturePath("arp-table.txt"));
  auto listed = YVServer::initWithURLString("127.0.0.1");
  auto unlisted = YVServer::initWithURLString("127.0.0.2");
  EXPECT_EQ(listed->MAC(), "00:04:20:1a:0b:0c");  // canonical, as player ids
  ASSERT_TRUE(listed->mac());
  // Index 5 is the last of the six bytes, 0x0c in the text form above.
  EXPECT_EQ((*listed->mac())[5], 0x0c);
  EXPECT_FALSE(unlisted->MAC());
  EXPECT_FALSE(unlisted->mac());
  platform::net::ArpTable::setPathForTesting("");
  platform::setLogSink(nullptr);
  // The listed server was asked three times in two forms but logged a single pair of lines, and
  // the unlisted one logged nothing.
  EXPECT_EQ(lines, (std::vector<std::string>{"sin_addr: 127.0.0.1", "MAC: 00:04:20:1a:0b:0c"}));
}

TEST(Server, ReachableServerAsksTheHostFirst) {
  auto reachability = test::FakeReachability::install();
  reachability->hostReachable = false;
  // An unreachable host stops the call before registration, so no server is left in the registry.
  EXPECT_FALSE(YVServer::reachableServer("http://127.0.0.1:9000/", "Den", true));
  EXPECT_TRUE(YVServer::allServers().empty());
  // The question is put for the bare host, without scheme or port.
  EXPECT_EQ(reachability->asked(), (std::vector<std::string>{"127.0.0.1"}));

  reachability->hostReachable = true;
  auto found = YVServer::reachableServer("127.0.0.1", std::nullopt, true);
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->manualServerConfig());
  // The last argument works the opposite way round to the getter: false marks the server as
  // configured by hand, true does not.
  auto byHand = YVServer::reachableServer("127.0.0.1:9001", std::nullopt, false);
  ASSERT_TRUE(byHand);
  EXPECT_TRUE(byHand->manualServerConfig());

  // From a start-up thread while the main loop runs.
  std::shared_ptr<YVServer> fromThread;
  std::atomic<bool> done{false};
  std::thread t([&] {
    fromThread = YVServer::reachableServer("127.0.0.1:9002", "Attic", true);
    // The flag is set after the result has been written, so the main thread cannot see it as
    // finished too early.
    done = true;
  });
  // The main loop must run meanwhile, because the thread's registration is carried out on it and
  // the thread waits for that.
  ASSERT_TRUE(platform::runloop::runUntil([&] { return done.load(); }, 10));
  t.join();
  ASSERT_TRUE(fromThread);
  EXPECT_EQ(fromThread->name(), "Attic");
  platform::net::Reachability::setSharedForTesting(nullptr);
}

TEST(ServerErrorState, TextsAndEvaluation) {
  EXPECT_EQ(YVServer::errorState(), 0);
  EXPECT_EQ(YVServer::currentError(), "No Error");
  // States without a text, above the table or negative, give no value instead of a wrong message.
  YVServer::setErrorState(7);
  EXPECT_FALSE(YVServer::currentError());
  YVServer::setErrorState(-1);
  EXPECT_FALSE(YVServer::currentError());
  YVServer::setErrorState(6);
  EXPECT_EQ(YVServer::currentError(),
            "Error communicating with server\nPlease check server availability or see help for Server setup "
            "information");

  auto reachability = test::FakeReachability::install();
  struct Case {
    bool withServer, hostReachable, localNetwork, internet;
    int state;
  };
  // With no server, only the local network decides: 4 when there is one, 3 when there is none. The
  // row for 3 comes last because its text is checked after the loop.
  const Case noServer[] = {{false, true, true, true, 4}, {false, true, false, true, 3}};
  for (const auto& c : noServer) {
    reachability->localNetwork = c.localNetwork;
    YVServer::evaluateConnectionError();
    EXPECT_EQ(YVServer::errorState(), c.state);
  }
  EXPECT_EQ(YVServer::currentError(),
            "No Server connected.\nYou may need to enable Wi-Fi to find local servers or configure a remote server");

  // From here on a current server exists, so the evaluation asks for its host instead of stopping
  // at the missing server.
  YVServer::initWithURLString("127.0.0.1");
  // State 1 results when the host answers, even with both networks reported down, and also when it
  // does not answer but the internet is there. Only with neither host nor internet does it become
  // 5, although the local network is up.
  const Case withServer[] = {{true, true, false, false, 1}, {true, false, true, true, 1}, {true, false, true, false, 5}};
  for (const auto& c : withServer) {
    reachability->hostReachable = c.hostReachable;
    reachability->localNetwork = c.localNetwork;
    reachability->internet = c.internet;
    YVServer::evaluateConnectionError();
    EXPECT_EQ(YVServer::errorState(), c.state);
  }
  EXPECT_EQ(YVServer::currentError(),
            "Cannot connect to server.\nIf you configured an internet server, please enable internet connection");
  EXPECT_EQ(reachability->asked().back(), "127.0.0.1");
  platform::net::Reachability::setSharedForTesting(nullptr);
}

}  // namespace
}  // namespace yarvo
