/*
 * Runs HttpConnection against servers on the loopback interface and checks the exact sequence of
 * delegate calls for each kind of exchange. A test sets routes on a FakeHttpServer, starts a
 * connection with a Recorder as its delegate, turns the run loop until the Recorder has seen the
 * end, and then compares what the client was told with what the server received. Callbacks need
 * the run loop, so nothing is expected before waitFor or runFor is called. The later tests follow
 * redirects and password challenges, where the main concern is which host and port a credential
 * may reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/HttpCredentialStorage.h"
#include "support/FakeHttpServer.h"
#include "support/LoopbackTcpServer.h"

namespace yarvo::platform::net {
namespace {

using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeHttpServer;
using Exchange = std::shared_ptr<FakeHttpExchange>;

// Records every event of one exchange; optionally answers challenges and
// redirects as a test tells it.
struct Recorder : HttpConnectionDelegate {
  std::vector<std::string> events;
  std::vector<URL> redirects;
  std::vector<std::shared_ptr<AuthChallenge>> challenges;
  HttpResponse response;
  std::string body;
  bool followRedirects = true;
  std::function<void(const std::shared_ptr<AuthChallenge>&)> onChallenge;
  std::function<void()> onResponse;
  // Set by both closing events, finish and fail, so a test can wait for the end without knowing
  // which it will be.
  bool ended = false;

  bool connectionWillRedirect(HttpConnection&, const URL& to) override {
    events.push_back("redirect");
    redirects.push_back(to);
    // False refuses the redirect, and the redirecting reply itself is then delivered as the
    // response.
    return followRedirects;
  }
  void connectionDidReceiveChallenge(HttpConnection&, const std::shared_ptr<AuthChallenge>& c) override {
    events.push_back("challenge");
    challenges.push_back(c);
    // Without a handler the challenge is only recorded and stays unanswered.
    if (onChallenge) onChallenge(c);
  }
  void connectionDidReceiveResponse(HttpConnection&, const HttpResponse& r) override {
    events.push_back("response " + std::to_string(r.statusCode));
    response = r;
    // Called last because the handler may destroy the connection; nothing after it may use the
    // connection.
    if (onResponse) onResponse();
  }
  void connectionDidReceiveData(HttpConnection&, std::string_view data) override {
    // The number of pieces a body arrives in depends on the network, so neighbouring pieces share
    // one entry: "he" and then "llo" give a single "data" and the body "hello".
    if (events.empty() || events.back() != "data") events.push_back("data");
    body.append(data);
  }
  void connectionDidFinishLoading(HttpConnection&) override {
    events.push_back("finish");
    ended = true;
  }
  void connectionDidFail(HttpConnection&, const std::string&) override {
    events.push_back("fail");
    ended = true;
  }
};

HttpRequest get(const std::string& url) {
  HttpRequest request;
  request.url = URL::parse(url);
  return request;
}

HttpRequest post(const std::string& url, const std::string& body) {
  HttpRequest request = get(url);
  request.method = "POST";
  request.body = body;
  return request;
}

// Turns the run loop until the condition holds; the limit of 10 makes an event that never comes a
// failed assertion instead of a hanging test.
bool waitFor(const std::function<bool()>& done) { return runloop::runUntil(done, 10); }

TEST(HttpConnection, PostsBodyAndHeadersAndDeliversResponse) {
  FakeHttpServer server;
  server.route("POST", "/jsonrpc.js", [](const FakeHttpRequest& r, const Exchange& e) {
    e->reply(200, "echo:" + r.body, {{"Content-Type", "application/json"}, {"X-Reply", "yes"}});
  });
  HttpRequest request = post(server.baseURL() + "jsonrpc.js", R"({"id":1})");
  request.headers = {{"Content-Type", "application/json"}, {"X-Test", "42"}};
  // The connection is given a plain pointer to its delegate, so the recorder is declared first and
  // thereby outlives it. The other tests keep the same order unless they are about ending the
  // connection themselves.
  Recorder recorder;
  auto connection = HttpConnection::start(request, &recorder);
  ASSERT_TRUE(connection);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"response 200", "data", "finish"}));
  EXPECT_EQ(recorder.body, R"(echo:{"id":1})");
  // The server sent X-Reply; header names are looked up without regard to case.
  EXPECT_EQ(recorder.response.header("x-reply"), "yes");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].header("X-Test"), "42");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
}

TEST(HttpConnection, StatusOtherThan200IsAResponseWithItsBody) {
  FakeHttpServer server;
  Recorder recorder;
  // No route matches, so the fake server answers 404 by itself. A status is no transport failure:
  // the exchange ends with finish, and judging the code is left to the delegate.
  auto connection = HttpConnection::start(get(server.baseURL() + "missing"), &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"response 404", "data", "finish"}));
  EXPECT_EQ(recorder.body, "not found");
}

TEST(HttpConnection, DataArrivesIncrementallyBeforeTheEnd) {
  FakeHttpServer server;
  Exchange held;
  server.route("GET", "/stream", [&held](const FakeHttpRequest&, const Exchange& e) {
    // Keeping the exchange lets the test send the second half when it chooses. The reply announces
    // 10 bytes, and "hello" is only 5 of them, so the client must hand over the first half and go
    // on waiting.
    held = e;
    e->beginReply(200, {}, 10);
    e->sendBody("hello");
  });
  Recorder recorder;
  auto connection = HttpConnection::start(get(server.baseURL() + "stream"), &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.body == "hello"; }));
  EXPECT_FALSE(recorder.ended);
  held->sendBody("world");
  held->close();
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.body, "helloworld");
  EXPECT_EQ(recorder.events.back(), "finish");
}

TEST(HttpConnection, TransportFailuresFail) {
  FakeHttpServer server;
  // Announces 100 bytes but sends 6 before closing, so the client can tell that the body is
  // incomplete.
  server.route("GET", "/cut", [](const FakeHttpRequest&, const Exchange& e) { e->closeMidReply(200, 100, "{\"resu"); });
  server.route("GET", "/garbage", [](const FakeHttpRequest&, const Exchange& e) {
    e->sendRawAndClose("\x01\x02 this is no HTTP\r\n\r\n");
  });
  server.route("GET", "/silent", [](const FakeHttpRequest&, const Exchange& e) { e->close(); });
  // Kept for the whole test so that its port goes on refusing while the loop connects to it.
  const test::RefusingPort closed;
  const std::string refused = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
  for (const std::string& url : {server.baseURL() + "cut", server.baseURL() + "garbage", server.baseURL() + "silent", refused}) {
    SCOPED_TRACE(url);
    Recorder recorder;
    auto connection = HttpConnection::start(get(url), &recorder);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
    // Only the last event is compared, because the cut reply may deliver a response and some data
    // before it fails, while the others fail without either.
    EXPECT_EQ(recorder.events.back(), "fail");
  }
}

// A POST is not repeated behind its caller's back: a connection the server
// closes before answering is a failure, and the server saw the request once.
// A GET may be asked again, as the connection sees fit.
TEST(HttpConnection, APostClosedBeforeItsReplyFailsAndIsSentOnce) {
  // The three points at which the server can hang up: before any reply, inside the header lines,
  // and after 6 of 100 announced body bytes.
  const struct {
    const char* what;
    std::function<void(const Exchange&)> answer;
  } cases[] = {
      {"closed without a word", [](const Exchange& e) { e->close(); }},
      {"closed in the head", [](const Exchange& e) { e->sendRawAndClose("HTTP/1.1 200 OK\r\nContent-Le"); }},
      {"closed in the body", [](const Exchange& e) { e->closeMidReply(200, 100, "{\"resu"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new server for each case makes the request count below belong to that case alone.
    FakeHttpServer server;
    server.route("POST", "/jsonrpc.js", [&c](const FakeHttpRequest&, const Exchange& e) { c.answer(e); });
    HttpRequest request =
        post(server.baseURL() + "jsonrpc.js", R"({"id":1,"method":"slim.request","params":["",["playlist","add"]]})");
    Recorder recorder;
    auto connection = HttpConnection::start(request, &recorder);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
    EXPECT_EQ(recorder.events.back(), "fail");
    runloop::runFor(0.3);  // time for a repeat to arrive
    EXPECT_EQ(server.requestCount(), 1u);
    // The failure has to be reported once, even though the run loop went on turning after it.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "fail"), 1);
  }
}

// The framings a reply to a POST may have, each read to its end: the
// exchange finishes with the body whether or not the server closes.
TEST(HttpConnection, APostReadsEveryFramingOfItsReply) {
  // The first reply ends after its 5 announced bytes. The second has an interim 100 reply, then
  // chunks of 2 and 3 bytes ("he", "llo") and the closing chunk of size 0. The third states no
  // length, so only the closing of the connection marks its end.
  const struct {
    const char* what;
    std::string bytes;
    bool close;
  } cases[] = {
      {"length, kept open", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false},
      {"chunked after an interim reply, kept open",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n",
       false},
      {"to the end of the connection", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nhello", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHttpServer server;
    server.route("POST", "/cometd", [&c](const FakeHttpRequest&, const Exchange& e) {
      // Where the server leaves the connection open, the client has to find the end from the
      // framing; waiting for a close would run into the limit of waitFor.
      if (c.close) {
        e->sendRawAndClose(c.bytes);
      } else {
        e->sendRaw(c.bytes);
      }
    });
    HttpRequest request = post(server.baseURL() + "cometd", "[]");
    Recorder recorder;
    auto connection = HttpConnection::start(request, &recorder);
    ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
    // The interim 100 reply must not show up here: the delegate hears of the final status only.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"response 200", "data", "finish"}));
    EXPECT_EQ(recorder.body, "hello");
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "[]");
    EXPECT_EQ(sent[0].header("Content-Length"), "2");
  }
}

// A keep-alive connection the server has closed meanwhile is not reused
// for a POST (it would fail without having reached the server).
TEST(HttpConnection, APostAfterAnEarlierExchangeReachesTheServer) {
  FakeHttpServer server;
  int answered = 0;
  server.route("POST", "/jsonrpc.js", [&answered](const FakeHttpRequest& r, const Exchange& e) {
    ++answered;
    e->reply(200, r.body, {{"Content-Type", "application/json"}});
  });
  // The three requests go to one server in turn, each started after the one before has finished,
  // which is when an idle connection could be picked up again.
  for (int i = 0; i < 3; ++i) {
    HttpRequest request = post(server.baseURL() + "jsonrpc.js", "{\"n\":" + std::to_string(i) + "}");
    Recorder recorder;
    auto connection = HttpConnection::start(request, &recorder);
    ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"response 200", "data", "finish"}));
    EXPECT_EQ(recorder.body, *request.body);
  }
  // Exactly three: none was lost on a closed connection and none was sent twice.
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST(HttpConnection, StalledExchangeTimesOut) {
  FakeHttpServer server;
  // The route takes the request and never replies.
  server.route("GET", "/stall", [](const FakeHttpRequest&, const Exchange&) {});
  HttpRequest request = get(server.baseURL() + "stall");
  // Far below the limit of waitFor, so it is the request's own timeout that ends the exchange. No
  // response was seen, which leaves fail as the only event.
  request.timeoutSeconds = 0.3;
  Recorder recorder;
  auto connection = HttpConnection::start(request, &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"fail"}));
}

TEST(HttpConnection, CannotStartWithoutAUsableAddress) {
  Recorder recorder;
  // An empty address, two schemes that are not HTTP and a relative path with no host.
  for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "jsonrpc.js"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(HttpConnection::start(get(url), &recorder));
  }
  // The address has the right form here; the missing delegate alone is the reason to refuse.
  EXPECT_FALSE(HttpConnection::start(get("http://127.0.0.1:1/"), nullptr));
  // A connection that cannot start says so by returning null, and the delegate is not called as
  // well.
  EXPECT_TRUE(recorder.events.empty());
}

TEST(HttpConnection, CancelAndDestructionSilenceEverything) {
  FakeHttpServer server;
  std::vector<Exchange> held;
  // The route handler fills the list while the test reads it, so both take the lock.
  std::mutex mutex;
  server.route("GET", "/stall", [&](const FakeHttpRequest&, const Exchange& e) {
    std::lock_guard lock(mutex);
    held.push_back(e);
  });
  Recorder cancelled, destroyed;
  auto a = HttpConnection::start(get(server.baseURL() + "stall"), &cancelled);
  auto b = HttpConnection::start(get(server.baseURL() + "stall"), &destroyed);
  ASSERT_TRUE(waitFor([&] { return server.requestCount() == 2; }));
  // Two ways to stop: the first connection is cancelled but its object lives on, the second is
  // destroyed outright. Both requests have reached the server by then.
  a->cancel();
  b.reset();
  {
    std::lock_guard lock(mutex);
    for (auto& e : held) e->reply(200, "late");
  }
  // The late replies have been sent; turning the run loop gives any stray callback the chance to
  // appear before the lists are checked.
  runloop::runFor(0.2);
  EXPECT_TRUE(cancelled.events.empty());
  EXPECT_TRUE(destroyed.events.empty());
}

TEST(HttpConnection, DelegateMayDestroyTheConnectionInACallback) {
  FakeHttpServer server;
  server.route("GET", "/x", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "body"); });
  Recorder recorder;
  std::unique_ptr<HttpConnection> connection;
  // The connection is destroyed from inside its own callback, so after calling its delegate it
  // must not touch its members without knowing that it still exists.
  recorder.onResponse = [&] { connection.reset(); };
  connection = HttpConnection::start(get(server.baseURL() + "x"), &recorder);
  // Holds only if the response comes after start() has returned: an earlier callback would have
  // reset a pointer that was still empty.
  ASSERT_TRUE(waitFor([&] { return !connection; }));
  runloop::runFor(0.1);
  // The body was on its way too, but neither data nor finish may follow once the connection is
  // gone.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"response 200"}));
}

TEST(HttpConnection, RedirectsAreSeenAndFollowedOrRefused) {
  FakeHttpServer server;
  server.route("POST", "/old", [&](const FakeHttpRequest&, const Exchange& e) { e->redirect(302, "/new?x=1"); });
  // Replies with the method and query it was asked with, so the body shows what the client made of
  // the redirect.
  server.route("*", "/new", [](const FakeHttpRequest& r, const Exchange& e) { e->reply(200, r.method + " " + r.query); });

  HttpRequest request = post(server.baseURL() + "old", "form");
  Recorder follow;
  auto a = HttpConnection::start(request, &follow);
  ASSERT_TRUE(waitFor([&] { return follow.ended; }));
  EXPECT_EQ(follow.events, (std::vector<std::string>{"redirect", "response 200", "data", "finish"}));
  // The server sent the relative "/new?x=1"; the delegate gets it resolved against the address of
  // the request.
  EXPECT_EQ(follow.redirects.at(0).absoluteString(), server.baseURL() + "new?x=1");
  // A POST answered with 302 is followed as a GET without the form.
  EXPECT_EQ(follow.body, "GET x=1");
  EXPECT_EQ(a->currentURL().absoluteString(), server.baseURL() + "new?x=1");

  Recorder refuse;
  refuse.followRedirects = false;
  auto b = HttpConnection::start(request, &refuse);
  ASSERT_TRUE(waitFor([&] { return refuse.ended; }));
  // When refused, the 302 becomes the final response, with its Location header as the server wrote
  // it, and /new is not asked.
  EXPECT_EQ(refuse.events, (std::vector<std::string>{"redirect", "response 302", "finish"}));
  EXPECT_EQ(refuse.response.header("Location"), "/new?x=1");
}

TEST(HttpConnection, HeadStaysHeadOnEveryHopAndEndsAfterTheHead) {
  FakeHttpServer server;
  // 303 asks the client to go on with GET, but a HEAD must remain one, or following the link would
  // fetch the whole body.
  server.route("*", "/short", [&](const FakeHttpRequest&, const Exchange& e) { e->redirect(303, "/long"); });
  server.route("*", "/long", [](const FakeHttpRequest&, const Exchange& e) {
    // The head states the length of a body that a HEAD answer never has.
    e->beginReply(200, {{"Content-Type", "audio/mpeg"}}, 1234);
    e->close();
  });
  HttpRequest request = get(server.baseURL() + "short");
  request.method = "HEAD";
  Recorder recorder;
  auto connection = HttpConnection::start(request, &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  // There is no data entry and no failure: the 1234 bytes announced are information about the
  // resource, not something to wait for.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"redirect", "response 200", "finish"}));
  EXPECT_EQ(recorder.response.header("Content-Length"), "1234");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) EXPECT_EQ(r.method, "HEAD");

  // A server that keeps the connection open after the head.
  server.route("HEAD", "/kept", [](const FakeHttpRequest&, const Exchange& e) {
    e->sendRaw("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: 99\r\n\r\n");
  });
  Recorder kept;
  HttpRequest head = get(server.baseURL() + "kept");
  head.method = "HEAD";
  // Shorter than the limit of waitFor, so a client that waited for the 99 announced bytes would
  // end with fail in the list.
  head.timeoutSeconds = 5;
  auto open = HttpConnection::start(head, &kept);
  ASSERT_TRUE(waitFor([&] { return kept.ended; }));
  EXPECT_EQ(kept.events, (std::vector<std::string>{"response 200", "finish"}));
}

TEST(HttpConnection, ChallengeAnsweredLaterReissuesWithCredential) {
  FakeHttpServer server;
  server.requireBasicAuth("Music Server", "alice", "s3cret");
  server.route("GET", "/x", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "inside"); });
  Recorder recorder;
  recorder.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) {
    // As a dialog would: later, from the main loop.
    Scheduler::main().after(0.05, [c] { c->useCredential({"alice", "s3cret", HttpCredential::Persistence::ForSession}); });
  };
  // placeholder
  auto connection = HttpConnection::start(get(server.baseURL() + "x"), &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  // The 401 that led to the challenge is not reported as a response; the delegate sees only the
  // outcome of the second request.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"challenge", "response 200", "data", "finish"}));
  const auto& space = recorder.challenges.at(0)->protectionSpace();
  EXPECT_EQ(space.host, "127.0.0.1");
  EXPECT_EQ(space.port, server.port());
  EXPECT_EQ(space.realm, "Music Server");
  EXPECT_EQ(space.authenticationMethod, "Basic");
  EXPECT_EQ(recorder.challenges[0]->previousFailureCount(), 0);
  EXPECT_FALSE(recorder.challenges[0]->proposedCredential());
  const auto seen = server.requests();
  // The first request went without a credential and the second repeated it with one, on the same
  // connection object.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].header("Authorization"));
  EXPECT_EQ(seen[1].header("Authorization"), FakeHttpServer::basicAuthorization("alice", "s3cret"));
  // A session credential is not kept.
  EXPECT_FALSE(HttpCredentialStorage::defaultCredential(space));
}

TEST(HttpConnection, RefusedCredentialCountsAndDeclinedChallengeGives401) {
  FakeHttpServer server;
  server.requireBasicAuth("R", "alice", "right");
  Recorder recorder;
  recorder.onChallenge = [&](const std::shared_ptr<AuthChallenge>& c) {
    if (c->previousFailureCount() == 0) {
      // Offered as Permanent on purpose: it would be kept if it were accepted, so finding nothing
      // in the storage below shows that the refusal prevented it.
      c->useCredential({"alice", "wrong", HttpCredential::Persistence::Permanent});
    } else {
      // Declining lets the 401 through as an ordinary response with its body, whereas cancel()
      // further down ends the exchange with fail.
      c->continueWithoutCredential();
    }
  };
  auto connection = HttpConnection::start(get(server.baseURL() + "x"), &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"challenge", "challenge", "response 401", "data", "finish"}));
  // The count covers this exchange: 0 at the first challenge, 1 after the wrong password was
  // refused.
  EXPECT_EQ(recorder.challenges.at(1)->previousFailureCount(), 1);
  // A refused credential is not kept.
  EXPECT_FALSE(HttpCredentialStorage::defaultCredential(recorder.challenges[0]->protectionSpace()));

  Recorder cancelling;
  cancelling.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) { c->cancel(); };
  auto other = HttpConnection::start(get(server.baseURL() + "x"), &cancelling);
  ASSERT_TRUE(waitFor([&] { return cancelling.ended; }));
  EXPECT_EQ(cancelling.events, (std::vector<std::string>{"challenge", "fail"}));
}

TEST(HttpConnection, AcceptedPermanentCredentialIsProposedNextTimeUnlessRefused) {
  FakeHttpServer server;
  server.requireBasicAuth("R", "alice", "right");
  server.route("GET", "/x", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "ok"); });
  Recorder first;
  first.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) {
    // Kept only because the server goes on to accept it; the second connection finds it as its
    // proposed credential.
    c->useCredential({"alice", "right", HttpCredential::Persistence::Permanent});
  };
  auto a = HttpConnection::start(get(server.baseURL() + "x"), &first);
  ASSERT_TRUE(waitFor([&] { return first.ended; }));
  ASSERT_EQ(first.events.back(), "finish");

  Recorder second;
  std::optional<HttpCredential> proposed;
  second.onChallenge = [&](const std::shared_ptr<AuthChallenge>& c) {
    proposed = c->proposedCredential();
    // A kept credential is merely proposed. The challenge still reaches the delegate, which has to
    // hand the credential back for it to be used.
    c->useCredential(*proposed);
  };
  auto b = HttpConnection::start(get(server.baseURL() + "x"), &second);
  ASSERT_TRUE(waitFor([&] { return second.ended; }));
  ASSERT_TRUE(proposed);
  EXPECT_EQ(proposed->user, "alice");
  EXPECT_EQ(proposed->password, "right");
  EXPECT_EQ(second.events.back(), "finish");

  // Once the server refuses the kept credential it is not proposed again.
  server.requireBasicAuth("R", "alice", "changed");
  Recorder third;
  // The first challenge proposes the kept password, which the server no longer accepts. The second
  // comes without a proposal, so the handler declines and the 401 becomes the response.
  third.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) {
    if (c->proposedCredential()) {
      c->useCredential(*c->proposedCredential());
    } else {
      c->continueWithoutCredential();
    }
  };
  auto c = HttpConnection::start(get(server.baseURL() + "x"), &third);
  ASSERT_TRUE(waitFor([&] { return third.ended; }));
  ASSERT_EQ(third.challenges.size(), 2u);
  EXPECT_TRUE(third.challenges[0]->proposedCredential());
  EXPECT_FALSE(third.challenges[1]->proposedCredential());
  EXPECT_EQ(third.events.back(), "finish");
  EXPECT_EQ(third.response.statusCode, 401);
}

TEST(HttpConnection, CredentialNeverFollowsARedirectToAnotherPort) {
  FakeHttpServer other;
  other.route("GET", "/elsewhere", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "there"); });
  FakeHttpServer server;
  server.requireBasicAuth("R", "alice", "right");
  const std::string target = other.baseURL() + "elsewhere";
  server.route("GET", "/x", [target](const FakeHttpRequest&, const Exchange& e) { e->redirect(302, target); });
  Recorder recorder;
  recorder.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) {
    c->useCredential({"alice", "right", HttpCredential::Persistence::ForSession});
  };
  HttpRequest request = get(server.baseURL() + "x");
  // A header set by the caller is a second way for a credential to travel, so it is tested
  // together with the one given to the challenge.
  request.headers = {{"Authorization", "Basic c3RhbGU6c3RhbGU="}};
  auto connection = HttpConnection::start(request, &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  EXPECT_EQ(recorder.body, "there");
  const auto seen = other.requests();
  ASSERT_EQ(seen.size(), 1u);
  // Neither the caller's header nor the accepted credential may appear at the redirect's target.
  EXPECT_FALSE(seen[0].header("Authorization"));
}

// A credential given with the request goes with the first try to its own
// host and port (GET and POST alike), and not to the host a redirect leads
// to; one the server refuses is a failure of the challenge that follows.
TEST(HttpConnection, ACredentialGivenWithTheRequestGoesWithTheFirstTryToItsHostOnly) {
  FakeHttpServer other;
  other.route("GET", "/elsewhere", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "there"); });
  FakeHttpServer server;
  server.requireBasicAuth("R", "alice", "right");
  server.route("POST", "/jsonrpc.js", [](const FakeHttpRequest&, const Exchange& e) { e->reply(200, "done"); });
  const std::string target = other.baseURL() + "elsewhere";
  server.route("GET", "/x", [target](const FakeHttpRequest&, const Exchange& e) { e->redirect(302, target); });
  const HttpCredential right{"alice", "right", HttpCredential::Persistence::ForSession};
  // The loop takes a copy of each request because the credential is filled in afterwards.
  for (HttpRequest request : {post(server.baseURL() + "jsonrpc.js", "{}"), get(server.baseURL() + "x")}) {
    SCOPED_TRACE(request.method);
    request.credential = right;
    Recorder recorder;
    auto connection = HttpConnection::start(request, &recorder);
    ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
    // The first event is not a challenge, which shows that the credential went along with the
    // first try instead of waiting to be asked for.
    EXPECT_EQ(recorder.events.front(), request.method == "GET" ? "redirect" : "response 200");
  }
  const auto seen = server.requests();
  // One request for each of the two exchanges; a 401 followed by a repeat would have made more.
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& r : seen) EXPECT_EQ(r.header("Authorization"), FakeHttpServer::basicAuthorization("alice", "right"));
  // Only the GET is redirected, so the other server sees one request, and it must come without the
  // credential.
  ASSERT_EQ(other.requests().size(), 1u);
  EXPECT_FALSE(other.requests()[0].header("Authorization"));

  // A refused one: the challenge that follows counts it as a failure.
  HttpRequest request = post(server.baseURL() + "jsonrpc.js", "{}");
  request.credential = HttpCredential{"alice", "stale", HttpCredential::Persistence::ForSession};
  Recorder recorder;
  recorder.onChallenge = [](const std::shared_ptr<AuthChallenge>& c) { c->continueWithoutCredential(); };
  auto connection = HttpConnection::start(request, &recorder);
  ASSERT_TRUE(waitFor([&] { return recorder.ended; }));
  ASSERT_EQ(recorder.challenges.size(), 1u);
  // Starts at 1, not 0, because the credential sent with the first try has already been refused. A
  // delegate can thus tell a wrong password from one never given.
  EXPECT_EQ(recorder.challenges[0]->previousFailureCount(), 1);
  EXPECT_EQ(recorder.response.statusCode, 401);
}

}  // namespace
}  // namespace yarvo::platform::net
