// The URL shortener against a fake service on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Trackable.h"
#include "social/SocialTestSupport.h"
#include "social/YVBitLyRequest.h"
#include "support/FakeHttpServer.h"
#include "support/LogCapture.h"

namespace yarvo {
namespace {

using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::waitFor;

constexpr const char* kLogin = "someaccountnm";
constexpr const char* kKey = "R_0123456789abcdef0123456789abcdef";

// The tweet screen's side: the short link or the error text.
struct Receiver : platform::Trackable {
  std::vector<std::pair<std::string, std::string>> links;
  std::vector<std::string> errors;

  YVBitLyRequest::ShortLinkAction action() {
    return platform::makeAction<const std::string&, const std::string&>(
        this, [this](const std::string& s, const std::string& l) { links.emplace_back(s, l); });
  }
  YVErrorAction errorAction() {
    return platform::makeAction<const std::string&, YVJSONRPCRequest*>(
        this, [this](const std::string& message, YVJSONRPCRequest*) { errors.push_back(message); });
  }
  // Counts both kinds of outcome, so a waiting test wakes on success and on failure alike and does
  // not have to time out on the kind it did not expect.
  size_t outcomes() const { return links.size() + errors.size(); }
};

// Points the shortener's settings at the loopback service and answers each shorten request from
// `reply` and `status`. A test scripts the next answer by changing these two members before it
// calls shorten().
struct Shortener : ::testing::Test {
  test::FakeHttpServer service;
  test::ScopedServiceSettings settings;
  Receiver receiver;
  std::string reply = R"({"status_code":200,"data":{"url":"http://sh.test/abc","hash":"abc"}})";
  int status = 200;

  void SetUp() override {
    settings.set("shortener", "host", test::hostOf(service));
    settings.set("shortener", "scheme", "http");
    settings.set("shortener", "login", kLogin);
    settings.set("shortener", "api_key", kKey);
    // The handler captures `this` and reads `reply` and `status` when a request arrives, so one
    // route serves differing answers within a test.
    service.route("GET", "/v3/shorten/", [this](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& e) {
      e->reply(status, reply, {{"Content-Type", "application/json"}});
    });
  }

  // Shortens the link and waits for the outcome.
  void shorten(const std::string& link) {
    // The receiver keeps its results across calls, so the wait is for more outcomes than before.
    // With one link already received, `before` is 1 and only a second outcome ends the wait.
    const size_t before = receiver.outcomes();
    auto request = YVBitLyRequest::requestWithURLString(link);
    // The target has to be set before call(), since a request without its settings reports its
    // error inside call() itself.
    request->setTarget(receiver.action(), receiver.errorAction());
    request->call();
    EXPECT_TRUE(waitFor([&] { return receiver.outcomes() > before; }));
  }
};

TEST_F(Shortener, TheServiceGetsOneLongUrlAndTheKeysInOrder) {
  shorten("http://radio.example?station=1&mode=a#top");
  ASSERT_EQ(service.requestCount(), 1u);
  const auto sent = service.requests()[0];
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.path, "/v3/shorten/");
  // The link has no path, so a "/" is put before its "?": `radio.example?station=1` is sent as
  // `radio.example/?station=1`, percent-encoded. Encoding "&" as %26 and "#" as %23 keeps the
  // whole link inside longUrl, where a bare "&mode=a" would read as a further parameter of the
  // service.
  EXPECT_EQ(sent.query, std::string("login=") + kLogin + "&apiKey=" + kKey +
                            "&longUrl=http%3A%2F%2Fradio.example%2F%3Fstation%3D1%26mode%3Da%23top&format=json");
  ASSERT_EQ(receiver.links.size(), 1u);
  EXPECT_EQ(receiver.links[0].first, "http://sh.test/abc");
  // The second value is the link exactly as the caller gave it, without the added slash.
  EXPECT_EQ(receiver.links[0].second, "http://radio.example?station=1&mode=a#top");
}

TEST_F(Shortener, ALinkWithAPathOrSeveralQuestionMarks) {
  // _createShortyURL() only builds the address, so these checks need no reply from the service. A
  // link that already has a path gets no second slash.
  EXPECT_EQ(YVBitLyRequest::_createShortyURL("http://a.example/p/?x=1"),
            "http://" + test::hostOf(service) + "/v3/shorten/?login=" + kLogin + "&apiKey=" + kKey +
                "&longUrl=http%3A%2F%2Fa.example%2Fp%2F%3Fx%3D1&format=json");
  const auto several = YVBitLyRequest::_createShortyURL("http://a.example?x=1?y");
  ASSERT_TRUE(several);
  // Only the first "?" starts the query and gets the slash before it. `a.example?x=1?y` becomes
  // `a.example/?x=1?y`, with the second "?" encoded as %3F like the first.
  EXPECT_NE(several->find("&longUrl=http%3A%2F%2Fa.example%2F%3Fx%3D1%3Fy&"), std::string::npos);
  // The default scheme.
  unsetenv(platform::services::environmentName("shortener", "scheme").c_str());
  EXPECT_TRUE(YVBitLyRequest::_createShortyURL("http://a.example")->starts_with("https://"));
}

// Runs each reply through a full request. A non-null "error" gives the short "[ERR]" text, a
// missing or empty url quotes the whole reply, and an HTTP status of 500 gives the connection
// error with its code, whatever the body holds.
TEST_F(Shortener, RepliesThatAreNoShortLink) {
  const struct {
    const char* reply;
    int status;
    std::string error;
  } cases[] = {
      {R"({"status_code":500,"error":"RATE_LIMIT_EXCEEDED","data":[]})", 200, "[ERR]"},
      {R"({"status_code":200,"data":[]})", 200, R"([BIT.LY] Unexpected response '{"status_code":200,"data":[]}'.)"},
      {R"({"data":{"url":""}})", 200, R"([BIT.LY] Unexpected response '{"data":{"url":""}}'.)"},
      {R"(["http://sh.test/abc"])", 200, R"([BIT.LY] Unexpected response '["http://sh.test/abc"]'.)"},
      {"not json", 200, "[BIT.LY] Unexpected response 'not json'."},
      {"{}", 500, "[CONN] Connect error, code 500."},
  };
  for (const auto& c : cases) {
    reply = c.reply;
    status = c.status;
    // Cleared for each case, because exactly one error is expected below. shorten() takes its own
    // count afterwards, so clearing does not disturb its wait.
    receiver.errors.clear();
    shorten("http://a.example/");
    ASSERT_EQ(receiver.errors.size(), 1u) << c.reply;
    EXPECT_EQ(receiver.errors[0], c.error);
  }
  EXPECT_TRUE(receiver.links.empty());
  // A null error is no error.
  reply = R"({"error":null,"data":{"url":"http://sh.test/n"}})";
  // The last case left the status at 500, which would turn this reply into a connection error.
  status = 200;
  shorten("http://a.example/");
  ASSERT_EQ(receiver.links.size(), 1u);
  EXPECT_EQ(receiver.links[0].first, "http://sh.test/n");
}

TEST_F(Shortener, UnconfiguredItSaysSoAtOnceAndSendsNothing) {
  // Takes away one setting at a time with the other two in place, so each of the three is shown to
  // be required by itself.
  for (const char* key : {"host", "login", "api_key"}) {
    const std::string name = platform::services::environmentName("shortener", key);
    // Copied into a string before the variable is removed, as the pointer from getenv() need not
    // outlive unsetenv(). The copy is put back at the end of the pass.
    const std::string kept = std::getenv(name.c_str());
    unsetenv(name.c_str());
    receiver.errors.clear();
    auto request = YVBitLyRequest::requestWithURLString("http://a.example/");
    request->setTarget(receiver.action(), receiver.errorAction());
    request->call();
    ASSERT_EQ(receiver.errors.size(), 1u) << key;  // at once, not later
    EXPECT_EQ(receiver.errors[0], YVBitLyRequest::kNotConfigured);
    EXPECT_FALSE(YVBitLyRequest::_createShortyURL("http://a.example/"));
    setenv(name.c_str(), kept.c_str(), 1);
  }
  // Gives a request that had been started after all the time to reach the service before the count
  // is read.
  platform::runloop::runFor(0.1);
  EXPECT_EQ(service.requestCount(), 0u);
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 0u);
}

TEST_F(Shortener, ACancelledRequestOrAGoneTargetHearsNothing) {
  auto request = YVBitLyRequest::requestWithURLString("http://a.example/");
  request->setTarget(receiver.action(), receiver.errorAction());
  request->call();
  request->cancel();
  {
    // Held by pointer so that the receiver can be destroyed between call() and the reply.
    auto gone = std::make_unique<Receiver>();
    auto other = YVBitLyRequest::requestWithURLString("http://b.example/");
    other->setTarget(gone->action(), gone->errorAction());
    other->call();
    gone.reset();
    // The request runs to its end although its target is gone, so the wait is for busy() to turn
    // false and not for an outcome.
    ASSERT_TRUE(waitFor([&] { return !other->busy(); }));
  }
  platform::runloop::runFor(0.2);
  EXPECT_EQ(receiver.outcomes(), 0u);
  // `request` is still in scope here and the count is zero all the same, so heapCount() does not
  // follow the handles a caller holds. A cancelled or finished request has left the count.
  EXPECT_EQ(YVJSONRPCRequest::heapCount(), 0u);
}

TEST_F(Shortener, CancelledThroughItsTarget) {
  auto request = YVBitLyRequest::requestWithURLString("http://a.example/");
  request->setTarget(receiver.action(), receiver.errorAction());
  request->call();
  // Cancels by target: the caller passes the receiver's address and needs no handle to the
  // request.
  YVJSONRPCRequest::cancelGarbage(&receiver);
  platform::runloop::runFor(0.2);
  EXPECT_EQ(receiver.outcomes(), 0u);
  EXPECT_TRUE(request->isCancelled());
}

TEST_F(Shortener, TheKeyIsInNoLogLine) {
  // Capturing starts before the first request, so the log covers a success, an HTTP error and a
  // service that no longer answers.
  test::LogCapture log;
  shorten("http://a.example/");
  status = 500;
  shorten("http://a.example/");
  service.stop();
  shorten("http://a.example/");
  ASSERT_EQ(receiver.errors.size(), 2u);
  // With the service stopped there is no HTTP status, so the text carries no code, unlike the
  // "code 500" form of a reply that did arrive.
  EXPECT_EQ(receiver.errors[1], "[CONN] Connect error.");
  EXPECT_FALSE(log.mentions(kKey));
  // The parameter's name is looked for as well as the key, which also catches a logged request
  // address whose key was masked or cut.
  EXPECT_FALSE(log.mentions("apiKey"));
}

}  // namespace
}  // namespace yarvo
