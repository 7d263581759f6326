/*
 * Runs YVImageLoader against a local fake HTTP server and checks which path is fetched and which
 * action hears of the result. A test builds a loader, gives it the recorder's actions, calls it
 * and spins the run loop until an outcome is recorded. Failures come in two kinds: a reply that
 * can't be used as an image, and a connection that fails, which also hands over the loader itself.
 * Where silence is expected, the test runs the loop for a short fixed time instead and then counts
 * outcomes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "server/RequestRecorder.h"
#include "server/ServerFakes.h"
#include "server/connection/YVImageLoader.h"
#include "server/YVServer.h"
#include "support/FakeMusicServer.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeMusicServer;
using test::RequestRecorder;

// An unreadable fixture gives an empty body, which shows up later as a failed image check rather
// than here.
std::string coverBytes() { return platform::files::read(test::fixturePath("cover-4x3.png")).value_or(""); }

// The fake is declared before the server, so it is destroyed after it and outlives the server that
// points at its address.
struct ImageServer {
  FakeMusicServer fake;
  std::shared_ptr<YVServer> server;
  ImageServer() {
    fake.serveImage("/music/12/cover_960x960_f", coverBytes());
    fake.serveImage("/plain.png", coverBytes());
    fake.serveImage("/page.html", "<html><body>Not an image</body></html>", "text/html");
    server = YVServer::initWithURLString(fake.baseURL());
  }
  // Request targets as they came over the wire, escapes included, in the order the fake recorded
  // them.
  std::vector<std::string> fetchedPaths() const {
    std::vector<std::string> paths;
    for (const auto& r : fake.http().requests()) paths.push_back(r.target);
    return paths;
  }
};

TEST(ImageLoader, SizeMarkersAreReplacedBeforeTheFetch) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  struct Case {
    const char* path;
    const char* fetched;
  };
  // Both the {resizeParams} marker and a _0x0_f suffix become _960x960_f, a missing leading slash
  // is added, and a path without either marker is fetched unchanged.
  const Case cases[] = {
      {"/music/12/cover{resizeParams}", "/music/12/cover_960x960_f"},
      {"/music/12/cover_0x0_f", "/music/12/cover_960x960_f"},
      {"music/12/cover{resizeParams}", "/music/12/cover_960x960_f"},
      {"/plain.png", "/plain.png"},
  };
  // The fake keeps the requests of earlier cases, so n walks one list across the whole loop. This
  // holds only if each case sends exactly one request.
  size_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    RequestRecorder target;
    auto loader = YVImageLoader::ImageLoaderWithServer(s.server, c.path);
    loader->setTarget(target.imageAction(), target.errorAction());
    loader->call();
    ASSERT_TRUE(target.waitForOutcome());
    ASSERT_EQ(target.images.size(), 1u);
    ASSERT_TRUE(target.images[0]);
    EXPECT_EQ(target.images[0]->width(), 4);
    EXPECT_EQ(target.images[0]->height(), 3);
    EXPECT_EQ(s.fetchedPaths().at(n++), c.fetched);
    EXPECT_EQ(s.fake.http().requests().back().method, "GET");
  }
  // When {resizeParams} is present, each occurrence is replaced and a _0x0_f in the same path is
  // left alone, so the result still ends in _0x0_f.
  EXPECT_EQ(YVImageLoader::resizedPath("/a{resizeParams}/b{resizeParams}_0x0_f", 100, 50),
            "/a_100x50_f/b_100x50_f_0x0_f");
  // Without the marker, every _0x0_f is replaced, even two in a row.
  EXPECT_EQ(YVImageLoader::resizedPath("/a_0x0_f_0x0_f", 960, 960), "/a_960x960_f_960x960_f");
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(ImageLoader, FullUrlAddressesThatHost) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  FakeMusicServer other;
  other.serveImage("/art.png", coverBytes());
  RequestRecorder target;
  // A path that is a full URL overrides the server the loader was made with: the other fake gets
  // the one request and the loader's own server gets none.
  auto loader = YVImageLoader::ImageLoaderWithServer(s.server, other.baseURL() + "art.png");
  loader->setTarget(target.imageAction(), target.errorAction());
  loader->call();
  ASSERT_TRUE(target.waitForOutcome());
  ASSERT_EQ(target.images.size(), 1u);
  EXPECT_TRUE(target.images[0]);
  EXPECT_EQ(other.http().requestCount(), 1u);
  EXPECT_EQ(s.fake.http().requestCount(), 0u);
}

TEST(ImageLoader, ReplyThatIsNoImage) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  RequestRecorder withError;
  auto a = YVImageLoader::ImageLoaderWithServer(s.server, "/page.html");
  a->setTarget(withError.imageAction(), withError.errorAction());
  a->call();
  ASSERT_TRUE(withError.waitForOutcome());
  EXPECT_TRUE(withError.images.empty());
  EXPECT_EQ(withError.errors, (std::vector<std::string>{"[ERR]"}));
  // The request passed along is null here, unlike for connection failures, so an error action must
  // not assume it has a loader to look at.
  EXPECT_EQ(withError.errorRequests, (std::vector<YVJSONRPCRequest*>{nullptr}));

  RequestRecorder withoutError;
  auto b = YVImageLoader::ImageLoaderWithServer(s.server, "/page.html");
  // With no error action the image action is called instead, with a null image, so an image action
  // used alone has to handle null.
  b->setTarget(withoutError.imageAction(), {});
  b->call();
  ASSERT_TRUE(withoutError.waitForOutcome());
  ASSERT_EQ(withoutError.images.size(), 1u);
  EXPECT_EQ(withoutError.images[0], nullptr);
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(ImageLoader, ConnectionFailuresPassTheLoader) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  struct Case {
    const char* path;
    const char* error;
  };
  // An HTTP error status is reported with its code; a scheme the loader can't use has a text of
  // its own and no code.
  const Case cases[] = {
      {"/missing.png", "[CONN] Connect error, code 404."},
      {"ftp://127.0.0.1/cover.png", "[CONN] Cannot connect to server."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    RequestRecorder target;
    auto loader = YVImageLoader::ImageLoaderWithServer(s.server, c.path);
    loader->setTarget(target.imageAction(), target.errorAction());
    loader->call();
    ASSERT_TRUE(target.waitForOutcome());
    EXPECT_EQ(target.errors, (std::vector<std::string>{c.error}));
    EXPECT_EQ(target.errorRequests, (std::vector<YVJSONRPCRequest*>{loader.get()}));
    EXPECT_TRUE(target.images.empty());
  }
  // Without an error action a failure to connect reaches nobody.
  RequestRecorder silent;
  auto loader = YVImageLoader::ImageLoaderWithServer(s.server, "ftp://127.0.0.1/cover.png");
  loader->setTarget(silent.imageAction(), {});
  loader->call();
  // No outcome is expected, so there is nothing to wait for; the short run gives a wrong one time
  // to arrive.
  platform::runloop::runFor(0.05);
  EXPECT_EQ(silent.outcomes(), 0u);
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(ImageLoader, OversizedReplyIsCutOff) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  s.fake.http().route("GET", "/huge.png", [](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    // One byte over the limit. The body is no PNG either, but the error text checked below differs
    // from the plain [ERR] of an undecodable reply, so it shows that the size was what stopped it.
    e->reply(200, std::string(YVImageLoader::kMaxImageBytes + 1, 'x'), {{"Content-Type", "image/png"}});
  });
  RequestRecorder target;
  auto loader = YVImageLoader::ImageLoaderWithServer(s.server, "/huge.png");
  loader->setTarget(target.imageAction(), target.errorAction());
  loader->call();
  ASSERT_TRUE(target.waitForOutcome());
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[ERR] Image too large."}));
  EXPECT_TRUE(test::waitForRequestsToEnd());
}

TEST(ImageLoader, PersistentLoaderTakesANewPathAsItStands) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  // %7B and %7D are the escaped braces: the route matches only if the marker is sent unreplaced.
  s.fake.serveImage("/raw%7BresizeParams%7D", coverBytes());
  RequestRecorder target;
  auto loader = YVImageLoader::initWithServer(s.server, "/music/12/cover{resizeParams}", true);
  EXPECT_EQ(loader->path(), "/music/12/cover_960x960_f");
  loader->setTarget(target.imageAction(), target.errorAction());
  loader->call();
  ASSERT_TRUE(target.waitForOutcome(1));
  // The size marker is replaced when the loader is created, not in setPath, so a caller that
  // changes the path has to pass one that is already resized.
  loader->setPath("/raw{resizeParams}");
  loader->call();
  ASSERT_TRUE(target.waitForOutcome(2));
  EXPECT_EQ(target.images.size(), 2u);
  EXPECT_TRUE(target.errors.empty());
  EXPECT_EQ(s.fetchedPaths().back(), "/raw%7BresizeParams%7D");
}

TEST(ImageLoader, CancelSilencesTheReply) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ImageServer s;
  std::shared_ptr<FakeHttpExchange> held;
  std::mutex mutex;
  // Keeps the exchange open instead of answering, so that the test decides when the reply goes
  // out. The mutex guards held between this handler and the test body.
  s.fake.http().route("GET", "/slow.png", [&](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
    std::lock_guard lock(mutex);
    held = e;
  });
  RequestRecorder target;
  auto loader = YVImageLoader::ImageLoaderWithServer(s.server, "/slow.png");
  loader->setTarget(target.imageAction(), target.errorAction());
  loader->call();
  // The request must have arrived before the cancel; otherwise held could still be null when the
  // reply is sent below.
  ASSERT_TRUE(platform::runloop::runUntil(
      [&] {
        std::lock_guard lock(mutex);
        return held != nullptr;
      },
      10));
  loader->cancel();
  {
    std::lock_guard lock(mutex);
    held->reply(200, coverBytes(), {{"Content-Type", "image/png"}});
  }
  platform::runloop::runFor(0.1);
  EXPECT_EQ(target.outcomes(), 0u);
}

}  // namespace
}  // namespace yarvo
