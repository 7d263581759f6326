/*
 * Runs TwitterClient against a fake service that checks the OAuth signatures, with a Recorder as
 * its delegate. A sign-in obtains a request token, shows the authorize address, catches the
 * callback address in decideNavigation and trades its token and verifier for an access token,
 * which the delegate stores. A stored token makes the page unnecessary. Later requests return an
 * id at once, and their result reaches the delegate under that id while the run loop turns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/TwitterClient.h"
#include "support/FakeTwitterService.h"
#include "support/LogCapture.h"

namespace yarvo::platform::net {
namespace {

using test::FakeTwitterService;

// The fake service is built with the same key and secret, so signatures agree unless a test passes
// another secret to endpoints().
constexpr const char* kKey = "consumerkey123456A";
constexpr const char* kSecret = "consumersecretconsumersecretconsumersecret1";
constexpr const char* kCallback = "yarvo-test-callback://signin/done";

// Stands in for both the token storage and the listener. What is stored is what the next fetch
// answers, and most calls also go into one list so that their order can be compared.
struct Recorder : TwitterClientDelegate {
  std::optional<std::string> stored;  // what fetch answers
  std::vector<std::string> events;
  std::vector<std::pair<Value, std::string>> statuses;
  std::vector<std::string> failedIds;

  void storeAccessToken(const std::string& reply) override {
    stored = reply;
    events.push_back("store");
  }
  std::optional<std::string> fetchAccessToken() override { return stored; }
  void signInSucceeded(const std::string& user) override { events.push_back("succeeded " + user); }
  void signInFailed() override { events.push_back("failed"); }
  void signInCancelled() override { events.push_back("cancelled"); }
  void requestSucceeded(const std::string& id) override { events.push_back("ok " + id); }
  void requestFailed(const std::string& id, const std::string&) override {
    events.push_back("request failed");
    failedIds.push_back(id);
  }
  void statusesReceived(const Value& value, const std::string& id) override {
    events.push_back("statuses");
    statuses.emplace_back(value, id);
  }
};

class TwitterClientTest : public ::testing::Test {
 protected:
  // Points the client at the fake service throughout. The secret can be replaced to make the
  // client sign wrongly.
  TwitterEndpoints endpoints(const std::string& secret = kSecret) {
    TwitterEndpoints e;
    e.requestTokenUrl = service.oauthUrl() + "/request_token";
    e.authorizeUrl = service.oauthUrl() + "/authorize";
    e.accessTokenUrl = service.oauthUrl() + "/access_token";
    e.statusUpdateUrl = service.apiUrl() + "/statuses/update.json";
    e.homeTimelineUrl = service.apiUrl() + "/statuses/home_timeline.json";
    e.callbackUrl = kCallback;
    e.consumerKey = kKey;
    e.consumerSecret = secret;
    return e;
  }

  // Signs in through the page up to the caught callback; answers the page.
  std::shared_ptr<TwitterSignInPage> openPage(TwitterClient& client, std::optional<URL>* shown) {
    auto page = client.signInPage();
    // There is no page when a stored token already serves; the null goes on to the caller.
    if (!page) return page;
    page->start([shown](const URL& url) { *shown = url; });
    // The wait also ends when the page finishes without an address, as it does when the request
    // token is refused. Callers must therefore check shown as well as the page.
    EXPECT_TRUE(runloop::runUntil([&] { return shown->has_value() || page->isFinished(); }, 10));
    return page;
  }

  // The values go into the query unescaped, so tests must pass plain characters.
  URL callback(const std::string& token, const std::string& verifier) {
    return URL::parse(std::string(kCallback) + "?oauth_token=" + token + "&oauth_verifier=" + verifier);
  }

  FakeTwitterService service{kKey, kSecret};
  // The clients keep a pointer to this delegate. They are locals of the test bodies, so they are
  // gone before the fixture's members are.
  Recorder recorder;
};

// RFC 5849, section 1.2: the photo request signed with the token.
TEST(OAuth1SignatureTest, SignsTheWorkedExampleOfTheStandard) {
  const std::vector<std::pair<std::string, std::string>> parameters = {
      {"oauth_consumer_key", "dpx95u4j0o4d8s18"}, {"oauth_token", "nnpp935s01sl7vtp"},
      {"oauth_signature_method", "HMAC-SHA1"},    {"oauth_timestamp", "137131202"},
      {"oauth_nonce", "chapoH"}};
  // The query of the address must be signed together with the listed parameters. The reference
  // below gets the same two values as parameters and a bare address, and must reach the same
  // signature. This ties both the client's code and the fake's check to the published example.
  EXPECT_EQ(oauth1Signature("GET", "http://photos.example.net/photos?file=vacation.jpg&size=original", parameters,
                            "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"),
            "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
  auto all = parameters;
  all.emplace_back("file", "vacation.jpg");
  all.emplace_back("size", "original");
  EXPECT_EQ(test::referenceOAuthSignature("GET", "http://photos.example.net/photos", all, "kd94hf93k423kf44",
                                          "pfkkdhi9sl3r4s00"),
            "MdpQcU8iPSUjWoN/UDMsK2sui9I=");
}

TEST_F(TwitterClientTest, SignsInThroughThePageAndStoresTheTokenReply) {
  // Created before the client, so the capture spans the whole sign-in.
  test::LogCapture log;
  TwitterClient client(endpoints(), &recorder);
  std::optional<URL> shown;
  auto page = openPage(client, &shown);
  ASSERT_TRUE(page && shown);
  EXPECT_EQ(shown->absoluteString(), service.oauthUrl() + "/authorize?oauth_token=req-1");
  EXPECT_EQ(service.lastCallback(), kCallback);
  bool closed = false;
  page->setFinished([&] { closed = true; });

  EXPECT_EQ(page->decideNavigation(*shown), TwitterSignInPage::Navigation::Load);
  EXPECT_EQ(page->decideNavigation(callback("req-1", "verifier-1")), TwitterSignInPage::Navigation::Taken);
  // The page closes as soon as it takes the callback. The loop has not run since, so the exchange
  // for the access token is still to come.
  EXPECT_TRUE(closed);
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.events.size() >= 2; }, 10));
  // The token is stored before success is reported, so a listener that reacts to the success finds
  // it already saved.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"store", "succeeded yarvouser"}));
  EXPECT_TRUE(client.isAuthorized());
  // The secret contains "+", "/" and "=", which have meanings of their own in form encoding. The
  // stored text matches only if they survive the trip unchanged.
  EXPECT_EQ(*recorder.stored, TwitterClient::accessTokenText("42-accesstoken", "accesssecret+/=", "yarvouser"));
  EXPECT_EQ(service.badSignatures(), 0u);
  // The two signed requests are the one for the request token and the one for the access token.
  EXPECT_EQ(service.signedRequests(), 2u);
  for (const std::string secret : {"42-accesstoken", "accesssecret", "reqsecret", kSecret, "verifier-1"})
    EXPECT_FALSE(log.mentions(secret)) << secret;
}

TEST_F(TwitterClientTest, RefusesACallbackWithAnotherTokenAndTakesTheRightOne) {
  TwitterClient client(endpoints(), &recorder);
  std::optional<URL> shown;
  auto page = openPage(client, &shown);
  ASSERT_TRUE(page && shown);
  // A foreign token and, below, a missing verifier are both refused without ending the page, so
  // the genuine callback can still be taken afterwards.
  EXPECT_EQ(page->decideNavigation(callback("req-forged", "verifier-1")), TwitterSignInPage::Navigation::Refused);
  EXPECT_EQ(page->decideNavigation(URL::parse(std::string(kCallback) + "?oauth_token=req-1")),
            TwitterSignInPage::Navigation::Refused);
  EXPECT_FALSE(page->isFinished());
  EXPECT_EQ(page->decideNavigation(callback("req-1", "verifier-1")), TwitterSignInPage::Navigation::Taken);
  ASSERT_TRUE(runloop::runUntil([&] { return client.isAuthorized(); }, 10));
  // The same callback again is not taken twice.
  EXPECT_EQ(page->decideNavigation(callback("req-1", "verifier-1")), TwitterSignInPage::Navigation::Refused);
}

TEST_F(TwitterClientTest, AWrongVerifierOrABadSignatureFailsTheSignIn) {
  TwitterClient client(endpoints(), &recorder);
  std::optional<URL> shown;
  auto page = openPage(client, &shown);
  ASSERT_TRUE(page && shown);
  // The page compares just the token, so a wrong verifier is still taken. The service turns it
  // down later, and the failure arrives through the delegate.
  EXPECT_EQ(page->decideNavigation(callback("req-1", "guessed")), TwitterSignInPage::Navigation::Taken);
  ASSERT_TRUE(runloop::runUntil([&] { return !recorder.events.empty(); }, 10));
  EXPECT_EQ(recorder.events, std::vector<std::string>{"failed"});
  EXPECT_FALSE(client.isAuthorized());

  Recorder other;
  TwitterClient badSecret(endpoints("notthesecret"), &other);
  std::optional<URL> none;
  auto refused = openPage(badSecret, &none);
  ASSERT_TRUE(refused);
  // With the wrong secret the very first request is refused, so there is no address to show and
  // the page finishes by itself.
  EXPECT_FALSE(none);
  EXPECT_TRUE(refused->isFinished());
  EXPECT_EQ(other.events, std::vector<std::string>{"failed"});
  // The wrong verifier above was sent with a valid signature, so it does not count here.
  EXPECT_EQ(service.badSignatures(), 1u);
}

TEST_F(TwitterClientTest, ClosingThePageCancelsOnce) {
  TwitterClient client(endpoints(), &recorder);
  std::optional<URL> shown;
  auto page = openPage(client, &shown);
  ASSERT_TRUE(page);
  page->cancel();
  // A second cancel adds no event, and a callback that arrives after it is refused.
  page->cancel();
  EXPECT_EQ(page->decideNavigation(callback("req-1", "verifier-1")), TwitterSignInPage::Navigation::Refused);
  EXPECT_EQ(recorder.events, std::vector<std::string>{"cancelled"});
}

TEST_F(TwitterClientTest, AStoredTokenAuthorisesWithoutAPageAndSignsEveryRequest) {
  recorder.stored = TwitterClient::accessTokenText("42-accesstoken", "accesssecret+/=", "yarvouser");
  TwitterClient client(endpoints(), &recorder);
  // The token comes from the delegate's storage, so no page is needed and nobody has to sign in.
  EXPECT_EQ(client.signInPage(), nullptr);
  EXPECT_TRUE(client.isAuthorized());

  // Characters that form encoding and signing must agree on; the cut keeps
  // 140 UTF-16 units and does not split the clef (two units).
  const std::string text = "a+b & c=d ♪ ü%20 ~*'()!";
  const std::string postId = client.postStatus(text);
  // The clef is one character of two UTF-16 units: 139 + 2 = 141 is over the limit. Cutting at 140
  // would leave half of it, so it is dropped whole together with the tail, and 139 letters are
  // posted.
  const std::string longText = std::string(139, 'x') + "\xF0\x9D\x84\x9E" + "tail";
  client.postStatus(longText);
  const std::string pageId = client.homeTimeline(2, 25);
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.statuses.size() == 3; }, 10));

  EXPECT_EQ(service.postedStatuses(), (std::vector<std::string>{text, std::string(139, 'x')}));
  ASSERT_EQ(service.timelineRequests().size(), 1u);
  // The caller gives the page and the count; the client adds include_entities itself.
  EXPECT_EQ(service.timelineRequests()[0], (test::OAuthParameters{{"page", "2"}, {"count", "25"},
                                                                   {"include_entities", "true"}}));
  EXPECT_EQ(service.badSignatures(), 0u);
  std::vector<std::string> ids;
  for (const auto& [value, id] : recorder.statuses) {
    EXPECT_TRUE(value.is_array());
    ids.push_back(id);
  }
  EXPECT_NE(postId, pageId);
  // The ids are counted instead of compared by position, so the order of the replies does not
  // matter.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), postId), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), pageId), 1);
}

// The fake's request log, which the stand-in service of the fake server
// writes to follow a sign-in: one line per answered request, with no
// token, verifier or signature in it.
TEST_F(TwitterClientTest, TheFakeServiceLogsEachAnsweredRequestWithoutCredentials) {
  std::mutex mutex;
  std::vector<std::string> lines;
  service.logRequests([&](const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  });
  // Copies the lines under the lock, so that the comparison does not read the list while the
  // service may be adding to it.
  auto logged = [&] {
    std::lock_guard lock(mutex);
    return lines;
  };
  TwitterClient client(endpoints(), &recorder);
  std::optional<URL> shown;
  auto page = openPage(client, &shown);
  ASSERT_TRUE(page && shown);
  ASSERT_EQ(page->decideNavigation(callback("req-1", "verifier-1")), TwitterSignInPage::Navigation::Taken);
  ASSERT_TRUE(runloop::runUntil([&] { return client.isAuthorized(); }, 10));
  client.homeTimeline(2, 25);
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.statuses.size() == 1; }, 10));
  // Set after the sign-in and the timeline request have been answered, so that just the post below
  // fails.
  service.setApiStatus(500);
  // The line break in the text must appear escaped in the log, or one request would spread over
  // two lines.
  client.postStatus("refused\nhttp://s.example/1");
  ASSERT_TRUE(runloop::runUntil([&] { return recorder.failedIds.size() == 1; }, 10));

  // The client having its answer does not prove that the log line has been written, so this is
  // waited for separately.
  ASSERT_TRUE(runloop::runUntil([&] { return logged().size() == 4; }, 10));
  EXPECT_EQ(logged(), (std::vector<std::string>{"POST /oauth/request_token -> 200", "POST /oauth/access_token -> 200",
                                                 "GET /1.1/statuses/home_timeline.json page=2 count=25 -> 200",
                                                 "POST /1.1/statuses/update.json status=\"refused\\nhttp://s.example/1\" -> 500"}));
  for (const auto& line : logged()) {
    for (const std::string secret : {"req-1", "verifier-1", "42-accesstoken", "accesssecret", "reqsecret", kSecret})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
}

TEST_F(TwitterClientTest, AFailedRequestReportsItsId) {
  recorder.stored = TwitterClient::accessTokenText("42-accesstoken", "accesssecret+/=", "yarvouser");
  TwitterClient client(endpoints(), &recorder);
  ASSERT_EQ(client.signInPage(), nullptr);
  service.setApiStatus(500);
  const std::string id = client.homeTimeline(1, 25);
  ASSERT_TRUE(runloop::runUntil([&] { return !recorder.failedIds.empty(); }, 10));
  // The id returned by the call is the one thing that links a later failure to its request.
  EXPECT_EQ(recorder.failedIds, std::vector<std::string>{id});
  EXPECT_TRUE(recorder.statuses.empty());
}

TEST_F(TwitterClientTest, ClearingTheTokenStoresTheEmptyTextAndAsksForThePageAgain) {
  recorder.stored = TwitterClient::accessTokenText("42-accesstoken", "accesssecret+/=", "yarvouser");
  TwitterClient client(endpoints(), &recorder);
  ASSERT_EQ(client.signInPage(), nullptr);
  client.clearAccessToken();
  // Clearing stores an empty text through the same delegate call as a real token, so the storage
  // holds a value and not nullopt. The client must treat that value as no token, which the new
  // page below confirms.
  EXPECT_EQ(recorder.stored, std::string());
  EXPECT_FALSE(client.isAuthorized());
  EXPECT_NE(client.signInPage(), nullptr);
}

}  // namespace
}  // namespace yarvo::platform::net
