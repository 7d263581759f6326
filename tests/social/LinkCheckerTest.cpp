// Link checks over real sockets against a fake web server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/net/URL.h"
#include "social/LinkChecker.h"
#include "social/LinkCheckQueue.h"
#include "social/LinkData.h"
#include "social/LinkDataWebView.h"
#include "social/LinkHosts.h"
#include "social/MusicLinkCache.h"
#include "social/SocialTestSupport.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using platform::net::URL;
using test::answerHead;
using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::waitFor;

// Collects the records the callback gets.
struct Results : platform::Trackable, LinkCheckerCallback {
  std::vector<std::shared_ptr<LinkData>> records;
  // Keeps the shared pointer it gets, so tests can compare it with the record they handed in.
  void getLinkCheckResult(const std::shared_ptr<LinkData>& data) override { records.push_back(data); }
};

// Each test runs against two local servers: one for ordinary links, and one whose host is
// configured as a music service, so that links to it match the site pattern. The link cache and
// the time limit are shared by the whole process and are therefore reset both before and after a
// test.
struct LinkCheckerTest : ::testing::Test {
  test::FakeHttpServer web;       // the links' own server
  test::FakeHttpServer service;   // a music service's pages
  test::ScopedServiceSettings settings;
  Results results;

  void SetUp() override {
    // An entry left by an earlier test would answer a check without a request and upset the
    // request counts.
    MusicLinkCache::shared().clear();
    LinkChecker::setTimeLimit(LinkChecker::kDefaultTimeLimit);
    settings.link(LinkHosts::kSpotifyOpen, test::hostOf(service));
  }
  void TearDown() override {
    // Ends what a failing test left running before the servers go.
    waitFor([] { return LinkCheckQueue::shared().running() == 0; }, 2);
    MusicLinkCache::shared().clear();
    // Needed after a test that shortens the limit, even when it stopped early at a failed ASSERT.
    LinkChecker::setTimeLimit(LinkChecker::kDefaultTimeLimit);
  }

  // The base URL ends with a slash and paths here begin with one, so the path's first character is
  // dropped. The path must not be empty, since substr(1) would then throw.
  std::string webLink(const std::string& path) const { return web.baseURL() + path.substr(1); }
  std::string serviceLink(const std::string& path) const { return service.baseURL() + path.substr(1); }

  // Builds a record as a caller of the checker would, with the link and an optional tag of the
  // caller's own.
  std::shared_ptr<LinkData> record(const std::string& link, Value tag = Value()) {
    auto data = std::make_shared<LinkData>();
    data->setContentUrl(URL::parse(link));
    data->setTheId(std::move(tag));
    return data;
  }
  // Queues a check and waits for its callback.
  std::shared_ptr<LinkData> checkQueued(const std::string& link) {
    // The count is taken before the check is queued, so the wait ends at a new record and not at
    // one left by an earlier call in the same test.
    const size_t before = results.records.size();
    LinkChecker::queuedlinkCheckerWithEntry(record(link), &results);
    EXPECT_TRUE(waitFor([&] { return results.records.size() > before; }));
    // Null when no callback came in time, which is why callers assert the pointer before they use
    // it.
    return results.records.size() > before ? results.records.back() : nullptr;
  }
};

// HTTP clients commonly turn to GET after a 303, which would fetch the page itself. Both routes
// accept any method, so a GET would be answered and then show up in the list of requests.
TEST_F(LinkCheckerTest, OnlyHeadIsSentAlsoAfterASeeOther) {
  web.route("*", "/short", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->redirect(303, webLink("/page"));
  });
  web.route("*", "/page", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "text/html", 10);
  });
  const auto data = checkQueued(webLink("/short"));
  ASSERT_TRUE(data);
  const auto requests = web.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) EXPECT_EQ(r.method, "HEAD") << r.path;
  EXPECT_TRUE(data->urlChecked());
  EXPECT_TRUE(data->redirected());
  EXPECT_FALSE(data->musicUrl());
  EXPECT_EQ(data->finalUrl().absoluteString(), webLink("/page"));
  EXPECT_FALSE(data->checkError());
}

// The final page is plain HTML, so it counts as music because of its host and not because of its
// type. The length comes from the service's answer, 1234, and not from the redirect before it.
TEST_F(LinkCheckerTest, AShortLinkToAServicePageIsMusicWithItsStatedLength) {
  web.route("HEAD", "/s/1", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->redirect(302, serviceLink("/track/42"));
  });
  service.route("HEAD", "/track/42", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "text/html; charset=utf-8", 1234);
  });
  auto tagged = record(webLink("/s/1"), Value("Clipboard"));
  LinkChecker::queuedlinkCheckerWithEntry(tagged, &results);
  ASSERT_TRUE(waitFor([&] { return !results.records.empty(); }));
  const auto& data = results.records[0];
  EXPECT_EQ(data, tagged);  // the caller's record, its tag untouched
  EXPECT_EQ(data->theId(), Value("Clipboard"));
  EXPECT_TRUE(data->musicUrl());
  EXPECT_TRUE(data->redirected());
  EXPECT_EQ(data->musicLength(), 1234);
  EXPECT_EQ(data->finalUrl().absoluteString(), serviceLink("/track/42"));
  // The link as given is kept beside the final one, so the record shows both ends of the redirect.
  EXPECT_EQ(data->contentUrl().absoluteString(), webLink("/s/1"));
}

TEST_F(LinkCheckerTest, AMusicTypeWithoutALengthIsMusicOfUnknownLength) {
  web.route("HEAD", "/stream", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    // No length is stated here. The record then holds -1, which is different from the 0 of a link
    // that is not music.
    answerHead(e, 200, "audio/mpeg", std::nullopt);
  });
  const auto data = checkQueued(webLink("/stream"));
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->musicUrl());
  EXPECT_EQ(data->musicLength(), -1);
  EXPECT_FALSE(data->redirected());
}

// Once a redirect leads to a service link, that link is already known to be music, so the check
// ends there. A further redirect, such as one to a login page, must not replace the final link;
// and since its answer is not used, the length stays unknown at -1.
TEST_F(LinkCheckerTest, AServiceLinkThatRedirectsIsRefusedThere) {
  web.route("HEAD", "/s/2", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->redirect(301, serviceLink("/album/7"));
  });
  service.route("HEAD", "/album/7", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    e->redirect(302, webLink("/login"));
  });
  const auto data = checkQueued(webLink("/s/2"));
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->musicUrl());
  EXPECT_TRUE(data->redirected());
  EXPECT_EQ(data->musicLength(), -1);
  EXPECT_EQ(data->finalUrl().absoluteString(), serviceLink("/album/7"));
  // The service's redirect was never followed.
  for (const auto& r : web.requests()) EXPECT_NE(r.path, "/login");
  // The service did get one request, so the check stopped at its redirect and not before asking.
  EXPECT_EQ(service.requestCount(), 1u);
}

TEST_F(LinkCheckerTest, AnErrorIsReportedCalledBackAndNotCached) {
  // The link is put together before the server stops, and its port then refuses the connection.
  const std::string link = webLink("/gone");
  web.stop();  // nothing listens on the port any more
  test::LogCapture log;
  const auto data = checkQueued(link);
  ASSERT_TRUE(data);
  // A failed connection still counts as checked, with the error beside it. A check that runs into
  // the time limit leaves this flag false instead, so callers can tell the two apart.
  EXPECT_TRUE(data->urlChecked());
  EXPECT_TRUE(data->checkError());
  EXPECT_FALSE(data->musicUrl());
  // Neither the link nor anything else was stored, so a later check of the same link can ask
  // again.
  EXPECT_FALSE(MusicLinkCache::shared().find(link));
  EXPECT_EQ(MusicLinkCache::shared().size(), 0u);
  EXPECT_TRUE(log.mentions("Finished checking link " + link + " with an error: "));
}

TEST_F(LinkCheckerTest, ASilentHostEndsAtTheLimit) {
  // Short enough to keep the test quick. The fixture restores the default afterwards.
  LinkChecker::setTimeLimit(0.3);
  std::vector<std::shared_ptr<FakeHttpExchange>> held;
  std::mutex heldMutex;
  web.route("HEAD", "/silent", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    // The handler is called by the server while the test goes on, so the list is guarded.
    std::lock_guard lock(heldMutex);
    held.push_back(e);  // never answered
  });
  test::LogCapture log;
  const auto data = checkQueued(webLink("/silent"));
  ASSERT_TRUE(data);
  // The callback still comes when the limit strikes, but with the record left unchecked.
  EXPECT_FALSE(data->urlChecked());
  EXPECT_FALSE(data->musicUrl());
  EXPECT_EQ(log.count("Link Checker: Force end of check for " + webLink("/silent")), 1);
  // A check that was cut off must give its place in the queue back, or four silent hosts would
  // block all later checks.
  EXPECT_EQ(LinkCheckQueue::shared().running(), 0u);

  // The synchronous check ends there too.
  auto checker = LinkChecker::initWithURL(URL::parse(webLink("/silent")), URL());
  const auto sync = checker->performSynchronousCheck();
  EXPECT_TRUE(checker->done());
  EXPECT_FALSE(sync->urlChecked());
  EXPECT_FALSE(sync->musicUrl());
  // The same log is still capturing, so the synchronous check brings the count from 1 to 2.
  EXPECT_EQ(log.count("Link Checker: Force end of check for " + webLink("/silent")), 2);
}

// The server holds every request open, so the test alone decides when a check may end. That makes
// the number of open requests visible: four may run while two wait, and each answer lets one more
// start.
TEST_F(LinkCheckerTest, SixQueuedChecksNeverHaveMoreThanFourInFlight) {
  std::mutex mutex;
  std::vector<std::shared_ptr<FakeHttpExchange>> open;
  std::atomic<int> inFlight{0};
  std::atomic<int> most{0};
  web.fallback([&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    const int now = ++inFlight;
    // Raises the highest count seen without a lock. With now = 3 and most = 2 it stores 3. If
    // another handler stores 4 first, the exchange fails and loads 4 into seen, and the loop ends
    // because 3 is not greater.
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    std::lock_guard lock(mutex);
    open.push_back(e);
  });
  auto answerOne = [&] {
    std::shared_ptr<FakeHttpExchange> e;
    {
      // The lock covers only the list and is released before the answer is sent, so a handler for
      // the next request can take it.
      std::lock_guard lock(mutex);
      if (open.empty()) return false;
      e = open.front();
      open.erase(open.begin());
    }
    // Lowered before the answer goes out. The answer can bring in the next request at once, and
    // with the old count that one would be seen as a fifth.
    --inFlight;
    answerHead(e, 200, "text/html", 0);
    return true;
  };
  for (int i = 0; i < 6; ++i) LinkChecker::queuedlinkCheckerWithEntry(record(webLink("/p" + std::to_string(i))), &results);
  ASSERT_TRUE(waitFor([&] { return web.requestCount() == 4; }));
  EXPECT_EQ(LinkCheckQueue::shared().running(), 4u);
  EXPECT_EQ(LinkCheckQueue::shared().waiting(), 2u);
  // Waiting for four requests alone would not notice a fifth that arrives a little later.
  platform::runloop::runFor(0.2);  // no fifth request while four are open
  EXPECT_EQ(web.requestCount(), 4u);

  while (results.records.size() < 6) {
    // The request of a check that was just started may not have reached the server yet, so there
    // may be nothing to answer for a moment.
    ASSERT_TRUE(waitFor([&] {
      std::lock_guard lock(mutex);
      return !open.empty();
    }));
    answerOne();
    const size_t before = results.records.size();
    // One callback is awaited for each answer, so the checks end one by one and each place is
    // refilled while three others are still open.
    ASSERT_TRUE(waitFor([&] { return results.records.size() > before; }));
  }
  // Exactly 4 shows both that the limit was kept and that it was reached.
  EXPECT_EQ(most.load(), 4);
  EXPECT_EQ(web.requestCount(), 6u);
  EXPECT_EQ(LinkCheckQueue::shared().running(), 0u);
  EXPECT_EQ(LinkCheckQueue::shared().waiting(), 0u);
}

TEST_F(LinkCheckerTest, AMusicLinkIsAskedOnceANonMusicLinkEveryTime) {
  web.route("HEAD", "/song", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "audio/ogg", 99);
  });
  web.route("HEAD", "/page", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "text/html", 99);
  });
  const auto first = checkQueued(webLink("/song"));
  const auto second = checkQueued(webLink("/song"));
  ASSERT_TRUE(first && second);
  // The second check took its answer from the cache and sent nothing.
  EXPECT_EQ(web.requestCount(), 1u);
  EXPECT_EQ(first->musicLength(), 99);
  // From the cache: music of unknown length, the link itself as final.
  EXPECT_TRUE(second->musicUrl());
  EXPECT_EQ(second->musicLength(), -1);
  EXPECT_EQ(second->finalUrl().absoluteString(), webLink("/song"));

  checkQueued(webLink("/page"));
  checkQueued(webLink("/page"));
  // One request for the song and two for the page: an answer that is not music isn't remembered,
  // so the page is asked for each time.
  EXPECT_EQ(web.requestCount(), 3u);
}

TEST_F(LinkCheckerTest, TheHundredAndFirstCheckEvictsTheFirst) {
  web.route("HEAD", "/song", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "audio/mpeg", 5);
  });
  checkQueued(webLink("/song"));
  ASSERT_EQ(web.requestCount(), 1u);
  // 99 more keep it (music by their names, so no request).
  for (int i = 0; i < 99; ++i) checkQueued("http://files.example/" + std::to_string(i) + ".mp3");
  // The song and 99 files make 100, the most the cache holds. Queued checks also store links
  // judged by name alone, unlike the synchronous checks further down.
  EXPECT_EQ(MusicLinkCache::shared().size(), 100u);
  checkQueued(webLink("/song"));
  EXPECT_EQ(web.requestCount(), 1u);
  // The one that moved it out: the song was stored first, and a cache hit
  // does not make it new again.
  checkQueued("http://files.example/last.mp3");
  EXPECT_EQ(MusicLinkCache::shared().size(), 100u);
  EXPECT_FALSE(MusicLinkCache::shared().find(webLink("/song")));
  // The song is no longer in the cache, so this check has to ask the server again, as its second
  // request.
  checkQueued(webLink("/song"));
  EXPECT_EQ(web.requestCount(), 2u);
}

TEST_F(LinkCheckerTest, LinksDecidedWithoutARequest) {
  const struct {
    const char* link;
    bool music;
    bool checked;
  } cases[] = {
      {"about:blank", false, true},
      {"http://a.example/live.mp3", true, true},
      {"spotify:track:1", true, true},
      {"mailto:someone@example.com", false, true},  // not http: the patterns alone decide
      {"ftp://files.example/readme", false, true},
  };
  for (const auto& c : cases) {
    const auto data = checkQueued(c.link);
    ASSERT_TRUE(data) << c.link;
    EXPECT_EQ(data->musicUrl(), c.music) << c.link;
    EXPECT_EQ(data->urlChecked(), c.checked) << c.link;
    EXPECT_EQ(data->finalUrl().absoluteString(), c.link);
    // Music that nobody was asked about has the unknown length -1; a link that isn't music keeps
    // the 0 of a new record.
    EXPECT_EQ(data->musicLength(), c.music ? -1 : 0) << c.link;
  }
  // A text that is no URL ends at once, not music.
  auto text = std::make_shared<LinkData>();
  LinkChecker::queuedlinkCheckerWithEntry(text, &results);
  // There is no wait here: the callback has already run when the queueing call returns. Callers
  // must be ready to be called back from inside that call.
  ASSERT_EQ(results.records.back(), text);
  EXPECT_FALSE(text->musicUrl());
  EXPECT_TRUE(text->checkError());
  EXPECT_EQ(web.requestCount(), 0u);
}

TEST_F(LinkCheckerTest, AGoneCallbackGetsNothing) {
  web.route("HEAD", "/page", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "text/html", 1);
  });
  auto gone = std::make_unique<Results>();
  // The checker is kept because, with the receiver gone, done() is the only way left to see the
  // end of the check.
  auto checker = LinkChecker::queuedlinkCheckerWithEntry(record(webLink("/page")), gone.get());
  gone.reset();
  ASSERT_TRUE(waitFor([&] { return checker->done(); }));
  // Losing the receiver doesn't cancel the check; its request is still sent and runs to its end.
  EXPECT_EQ(web.requestCount(), 1u);
}

TEST_F(LinkCheckerTest, SynchronousChecksAskWithoutTheCacheAndStoreTheAnswer) {
  test::ScopedServiceSettings exit;
  // Makes the local server the host of wrapped links, so that its /l.php addresses are recognised
  // and unwrapped.
  exit.link(LinkHosts::kFacebookMobile, test::hostOf(web));
  web.route("HEAD", "/song", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "audio/mpeg", 77);
  });
  // A wrapped link to a file is unwrapped and music by its name alone.
  const auto wrapped = LinkChecker::checkSingleLink(
      URL::parse(webLink("/l.php?u=http%3A%2F%2Ffiles.example%2Fa.mp3")), URL::parse("http://page.example/"));
  EXPECT_TRUE(wrapped->musicUrl());
  EXPECT_EQ(wrapped->finalUrl().absoluteString(), "http://files.example/a.mp3");
  EXPECT_EQ(wrapped->parentUrl().absoluteString(), "http://page.example/");
  // Neither the wrapping host nor the target was contacted: the name a.mp3 decides.
  EXPECT_EQ(web.requestCount(), 0u);
  EXPECT_EQ(MusicLinkCache::shared().size(), 0u);  // pattern hits are not stored here

  const auto song = LinkChecker::checkSingleLink(URL::parse(webLink("/song")), URL());
  EXPECT_TRUE(song->musicUrl());
  EXPECT_EQ(song->musicLength(), 77);
  EXPECT_TRUE(MusicLinkCache::shared().find(webLink("/song")));
  // The link is in the cache by now, yet a synchronous check doesn't look there, so the server
  // gets a second request.
  LinkChecker::checkSingleLink(URL::parse(webLink("/song")), URL());
  EXPECT_EQ(web.requestCount(), 2u);
}

TEST_F(LinkCheckerTest, AQueuedCheckOfAWrappedLinkAsksForItsTarget) {
  test::FakeHttpServer songs;
  test::ScopedServiceSettings exit;
  exit.link(LinkHosts::kFacebookMobile, test::hostOf(web));
  songs.route("HEAD", "/song", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    answerHead(e, 200, "audio/mpeg", 3);
  });
  // The target is percent-encoded so that its own colon and slashes pass as the value of u; the
  // checker has to decode them again.
  const std::string wrapped = webLink("/l.php?u=" + platform::net::percentEncode(songs.baseURL() + "song"));
  const auto data = checkQueued(wrapped);
  ASSERT_TRUE(data);
  // The wrapping host is never asked. Only the target's server sees a request, and its audio type
  // makes the link music.
  EXPECT_EQ(web.requestCount(), 0u);
  EXPECT_EQ(songs.requestCount(), 1u);
  EXPECT_TRUE(data->musicUrl());
  EXPECT_EQ(data->contentUrl().absoluteString(), wrapped);
  EXPECT_EQ(data->finalUrl().absoluteString(), songs.baseURL() + "song");
}

}  // namespace
}  // namespace yarvo
