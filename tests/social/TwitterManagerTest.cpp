// The Twitter manager against a local fake of the service (every request's
// signature checked), with recording delegates.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/CredentialStore.h"
#include "platform/net/TwitterClient.h"
#include "server/appstate/YVAppState.h"
#include "social/LinkCheckQueue.h"
#include "social/LinkChecker.h"
#include "social/LocalTwitterStorageDelegate.h"
#include "social/MusicLinkCache.h"
#include "social/SocialTestSupport.h"
#include "social/TwitterManager.h"
#include "support/FakeTwitterService.h"
#include "support/LogCapture.h"
#include "support/TestHome.h"

namespace yarvo {
namespace {

using platform::net::TwitterSignInPage;
using platform::net::URL;
using test::waitFor;

// The fake service and the manager's settings must share this pair, or the signatures would not
// match.
constexpr const char* kKey = "consumerkey123456A";
constexpr const char* kSecret = "consumersecretconsumersecretconsumersecret1";
// The sign-in page recognises the end of the sign-in by a navigation to this address.
constexpr const char* kCallback = "yarvo-test-callback://signin/done";

// Keeps the token and the flag in memory. The optionals let a test tell a value that was never
// written from one written as empty or false.
struct MemoryStorage : TwitterStorageProtocol {
  std::optional<std::string> token;
  std::optional<bool> autoLogin;
  void storeAccessToken(const std::string& t) override { token = t; }
  std::optional<std::string> retrieveAccessToken() override { return token; }
  void storeAutoLogin(bool on) override { autoLogin = on; }
  bool retrieveAutoLogin() override { return autoLogin.value_or(false); }
};

// Writes down what the manager tells the screen. Alerts have a list of their own, so calls can be
// compared exactly, order included, without them.
struct RecordingUI : TwitterUIProtocol {
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> alerts;
  // One element for each updateTimeline call, so an empty list proves that no page was shown.
  std::vector<std::vector<std::shared_ptr<LinkDataTwitter>>> pages;
  std::vector<std::shared_ptr<LinkDataTwitter>> links;
  std::shared_ptr<TwitterSignInPage> page;

  void showInfo(const std::string& t, const std::string& m) override { alerts.emplace_back(t, m); }
  void updateLoginState(bool on) override { calls.push_back(on ? "login YES" : "login NO"); }
  void updateAutoLoginState(bool on) override { calls.push_back(on ? "auto YES" : "auto NO"); }
  void showLoginWebView(const std::shared_ptr<TwitterSignInPage>& p) override {
    calls.push_back("page");
    // Kept so that a test can play the user's part on the page: start it, navigate or cancel.
    page = p;
  }
  // Not recorded, so the exact comparisons of calls don't have to list it.
  void startProgress(bool) override {}
  void stopProgress() override { calls.push_back("stopProgress"); }
  void updateTimeline(const std::vector<std::shared_ptr<LinkDataTwitter>>& r) override { pages.push_back(r); }
  void updateTweetLink(const std::shared_ptr<LinkDataTwitter>& r) override { links.push_back(r); }
  void startNetworkActivity() override {}
  void stopNetworkActivity() override {}
  void handleMusic(const std::shared_ptr<LinkData>&, platform::ui::NavigationController*) override {}
  void handleLinkCheckerError(const std::shared_ptr<LinkData>&, platform::ui::NavigationController*) override {}
  void showWebView(const URL&, platform::ui::NavigationController*) override {}

  // Counts since the start of the test or the last calls.clear(), which is why tests wait for 1,
  // then 2, then 3.
  size_t count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }
};

// One status as JSON text, to be joined into a page array by the caller. Without a link the urls
// array is present but empty; with one, the short and the expanded form are the same.
std::string status(int id, const std::string& text, const std::string& link = "") {
  Value s = {{"id", id}, {"text", text}, {"created_at", "Wed Aug 27 13:08:45 +0000 2008"},
             {"user", {{"name", "A" + std::to_string(id)}}}};
  s["entities"]["urls"] = Value::array();
  if (!link.empty()) s["entities"]["urls"].push_back({{"url", link}, {"expanded_url", link}});
  return toJsonText(s);
}

// Gives each test a fresh manager wired to a local service. The manager is a singleton holding
// plain pointers to storage and ui, so TearDown resets it before these members are destroyed.
struct TwitterManagerTest : ::testing::Test {
  test::FakeTwitterService service{kKey, kSecret};
  test::ScopedServiceSettings settings;
  MemoryStorage storage;
  RecordingUI ui;

  void SetUp() override {
    // The cache is shared by the whole process; results left by an earlier test could otherwise
    // answer a check here.
    MusicLinkCache::shared().clear();
    // The addresses must be set before the manager sends anything, so that requests reach the
    // local service.
    settings.set("twitter", "oauth_url", service.oauthUrl());
    settings.set("twitter", "api_url", service.apiUrl());
    settings.set("twitter", "consumer_key", kKey);
    settings.set("twitter", "consumer_secret", kSecret);
    settings.set("twitter", "callback_url", kCallback);
    // The reset comes before the delegates are set, as they belong to the instance that
    // getInstance returns afterwards.
    TwitterManager::resetInstance();
    TwitterManager::setOAuthKey(kKey, kSecret);
    manager().setStorageDelegate(&storage);
    manager().setUiDelegate(&ui);
  }
  void TearDown() override {
    // The queue outlives the test, so running checks get up to two seconds to end before the
    // manager goes. The result is ignored: a timeout does not fail the test.
    waitFor([] { return LinkCheckQueue::shared().running() == 0; }, 2);
    TwitterManager::resetInstance();
    MusicLinkCache::shared().clear();
  }

  // Looked up on each call, since resetInstance replaces the instance and a kept reference would
  // dangle.
  static TwitterManager& manager() { return TwitterManager::getInstance(); }

  // Writes only to the storage; the manager learns of the token when it next reads it.
  void storeToken() {
    storage.token = platform::net::TwitterClient::accessTokenText(service.accessToken(), service.accessSecret(),
                                                                   service.screenName());
  }
  // The quick way in, without the page. A failing ASSERT here leaves only this helper, so the
  // calling test would run on signed out.
  void signInFromStore() {
    storeToken();
    storage.autoLogin = true;
    manager().doAutoLoginIfNecessary();
    ASSERT_TRUE(manager().isLoggedIn());
  }
};

TEST_F(TwitterManagerTest, SignsInThroughThePageAndStoresTheToken) {
  manager().logIn();
  // With no stored token, logIn shows the page and does nothing else visible yet.
  ASSERT_EQ(ui.calls, std::vector<std::string>{"page"});
  std::optional<URL> shown;
  // The address to show arrives later through the loop, because a request token has to be fetched
  // first; hence the optional and the wait.
  ui.page->start([&](const URL& url) { shown = url; });
  ASSERT_TRUE(waitFor([&] { return shown.has_value(); }));
  // Plays the redirect that ends the sign-in: the callback address with the service's own request
  // token and verifier. Taken means the page consumes it instead of loading it.
  EXPECT_EQ(ui.page->decideNavigation(URL::parse(std::string(kCallback) + "?oauth_token=" + service.requestToken() +
                                                 "&oauth_verifier=" + service.verifier())),
            TwitterSignInPage::Navigation::Taken);
  // The access token is fetched after the redirect, so the signed-in state also has to be waited
  // for.
  ASSERT_TRUE(waitFor([&] { return manager().isLoggedIn(); }));
  EXPECT_EQ(storage.autoLogin, true);
  EXPECT_EQ(ui.count("auto YES"), 1u);
  EXPECT_NE(storage.token->find("oauth_token=" + service.accessToken()), std::string::npos);
  EXPECT_TRUE(TwitterManager::isEnabled());
  // Checked last, so that it covers the requests of the whole sign-in.
  EXPECT_EQ(service.badSignatures(), 0u);
}

TEST_F(TwitterManagerTest, ACancelledOrFailedSignInSwitchesTwitterOff) {
  storage.autoLogin = true;
  manager().logIn();
  ASSERT_TRUE(ui.page);
  // Cancelling clears the flag without an alert: the single alert counted below comes from
  // signInFailed.
  ui.page->cancel();
  EXPECT_EQ(storage.autoLogin, false);
  EXPECT_FALSE(manager().isLoggedIn());

  manager().signInFailed();
  ASSERT_EQ(ui.alerts.size(), 1u);
  EXPECT_EQ(ui.alerts[0], (std::pair<std::string, std::string>{"Error", "You failed to log in!"}));
}

// The state table of signing in and out.
TEST_F(TwitterManagerTest, LogInAndLogOutSignedInAndOut) {
  // Signing out while signed out still writes the flag and sets both controls, so a screen that
  // had drifted is put right.
  manager().logOut();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"auto NO", "login NO"}));
  EXPECT_EQ(ui.alerts.back().second, "You are already logged out.");
  EXPECT_EQ(storage.autoLogin, false);

  storeToken();
  ui.calls.clear();
  // A stored token signs in at once, without the page, and the flag is switched on along with it.
  manager().logIn();
  EXPECT_TRUE(manager().isLoggedIn());
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"auto YES", "login YES"}));
  EXPECT_EQ(ui.alerts.back(), (std::pair<std::string, std::string>{"Log In", "You logged in during a previous session"}));

  ui.calls.clear();
  // Switched off behind the manager's back, to show that logIn while signed in stores it again.
  // The two updates come in the other order here than for a sign-in from the store.
  storage.autoLogin = false;
  manager().logIn();
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"login YES", "auto YES"}));
  EXPECT_EQ(ui.alerts.back().second, "You are already logged in.");
  EXPECT_EQ(storage.autoLogin, true);

  ui.calls.clear();
  manager().logOut();
  EXPECT_FALSE(manager().isLoggedIn());
  EXPECT_FALSE(manager().hasClient());
  // Signing out overwrites the token with an empty text; it does not return to the never-written
  // state, so compare with std::string() and not with std::nullopt.
  EXPECT_EQ(storage.token, std::string());
  EXPECT_EQ(storage.autoLogin, false);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"auto NO", "login NO"}));
}

// Three cases in turn: a token without the flag, the flag without a token, then both. Only the
// last signs in.
TEST_F(TwitterManagerTest, AutomaticSignInNeedsTheFlagAndTheStoredToken) {
  storeToken();
  storage.autoLogin = false;
  manager().doAutoLoginIfNecessary();
  EXPECT_FALSE(manager().hasClient());
  EXPECT_FALSE(manager().isLoggedIn());

  storage.autoLogin = true;
  storage.token.reset();
  test::LogCapture log;
  manager().doAutoLoginIfNecessary();
  EXPECT_FALSE(manager().isLoggedIn());
  EXPECT_TRUE(log.mentions("Failed to automatically log in"));
  // The failure is only logged. No alert or page disturbs the user at start, and the flag stays
  // on, so a later attempt can still succeed.
  EXPECT_TRUE(ui.calls.empty());
  EXPECT_EQ(storage.autoLogin, true);

  storeToken();
  manager().doAutoLoginIfNecessary();
  EXPECT_TRUE(manager().isLoggedIn());
  // No "auto YES" here, unlike logIn: the flag was already on and is not touched.
  EXPECT_EQ(ui.calls, std::vector<std::string>{"login YES"});
}

TEST_F(TwitterManagerTest, UnconfiguredTwitterIsNeverEnabled) {
  storage.autoLogin = true;
  // Enabled follows the flag and the configuration; no sign-in has happened at this point.
  EXPECT_TRUE(TwitterManager::isEnabled());
  // Shares an environment variable with the fixture's settings. It is unset when this goes, and
  // unsetting it again in the fixture does no harm.
  test::ScopedServiceSettings none;
  none.set("twitter", "consumer_secret", "");
  EXPECT_FALSE(TwitterManager::isConfigured());
  EXPECT_FALSE(TwitterManager::isEnabled());
  manager().logIn();
  EXPECT_FALSE(manager().hasClient());
  EXPECT_EQ(ui.alerts.back().second, "Twitter is not configured on this computer.");
}

TEST_F(TwitterManagerTest, APostDuringAPageLoadIsNotShownAndThePageIs) {
  signInFromStore();
  service.setPage(1, "[" + status(1, "first") + "," + status(2, "second") + "]");
  // Holds the timeline answer back so that the post, sent later, is sure to finish first.
  service.holdPages(true);
  manager().getTimeline(25, 1);
  manager().tweet("hello ♪");
  // This shows only that the service has the post; the manager may not have handled the answer
  // yet.
  ASSERT_TRUE(waitFor([&] { return !service.postedStatuses().empty(); }));
  // Wait for the echo to be taken before the page is let go.
  ASSERT_TRUE(waitFor([&] { return !manager().sendingTweet(); }));
  EXPECT_TRUE(ui.pages.empty());
  service.releasePages();
  ASSERT_TRUE(waitFor([&] { return !ui.pages.empty(); }));
  ASSERT_EQ(ui.pages.size(), 1u);
  ASSERT_EQ(ui.pages[0].size(), 2u);
  EXPECT_EQ(ui.pages[0][0]->message(), "first");
  // The note is not ASCII, so this also checks that the text survives its encoding on the way.
  EXPECT_EQ(service.postedStatuses(), std::vector<std::string>{"hello ♪"});
}

TEST_F(TwitterManagerTest, AnEchoArrivingWhileAPageIsAskedForIsStillNoPage) {
  signInFromStore();
  manager().tweet("posted");
  // The page request clears the flag; the echo is still told by its id.
  manager().getTimeline(25, 2);
  ASSERT_TRUE(waitFor([&] { return ui.count("stopProgress") == 1; }));  // page 2 is empty
  ASSERT_TRUE(waitFor([&] { return !service.postedStatuses().empty(); }));
  // Nothing signals that an event did not happen, so the loop runs for about 0.2 s more to give a
  // late echo the chance to show up wrongly.
  for (int i = 0; i < 20; ++i) platform::runloop::runUntil([] { return false; }, 0.01);
  EXPECT_TRUE(ui.pages.empty());
}

TEST_F(TwitterManagerTest, EmptyRefusedAndFailedPagesEndTheLoadingState) {
  // Refused on the spot, without a request, so the results are checked without running the loop.
  // Progress is still stopped, or the screen would stay in its loading state.
  manager().getTimeline(25, 1);
  EXPECT_EQ(ui.alerts.back(), (std::pair<std::string, std::string>{"Timeline", "You are not logged in."}));
  EXPECT_EQ(ui.count("stopProgress"), 1u);

  signInFromStore();
  // No page 3 was set, so the answer holds no statuses: progress ends, but updateTimeline is not
  // called.
  manager().getTimeline(25, 3);
  ASSERT_TRUE(waitFor([&] { return ui.count("stopProgress") == 2; }));
  EXPECT_TRUE(ui.pages.empty());

  service.setApiStatus(503);
  manager().getTimeline(25, 1);
  // The third stop of the test, after the refusal and the empty page. A failed request ends
  // progress too and adds an alert.
  ASSERT_TRUE(waitFor([&] { return ui.count("stopProgress") == 3; }));
  EXPECT_EQ(ui.alerts.back(), (std::pair<std::string, std::string>{"Error", "A request to Twitter failed!"}));
}

TEST_F(TwitterManagerTest, TweetWhileSignedOutAlerts) {
  manager().tweet("text");
  EXPECT_EQ(ui.alerts.back(), (std::pair<std::string, std::string>{"Tweet", "You are not logged in."}));
}

// Holds a link check open, asks for page 1 again and only then lets the check end. Its result
// belongs to an entry that is gone and must not reach the screen.
TEST_F(TwitterManagerTest, ALateCheckResultAfterPageOneIsDropped) {
  test::FakeHttpServer web;
  std::vector<std::shared_ptr<test::FakeHttpExchange>> held;
  // Guards held, which the server's handler fills while the test reads it.
  std::mutex heldMutex;
  web.route("*", "/page", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    std::lock_guard lock(heldMutex);
    held.push_back(e);
  });
  signInFromStore();
  service.setPage(1, "[" + status(1, "linked", web.baseURL() + "page") + "]");
  manager().getTimeline(25, 1);
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(heldMutex);
    return held.size() == 1;
  }));
  EXPECT_EQ(manager().linksToCheckCount(), 1u);
  const Value id = ui.pages.at(0).at(0)->theId();
  // Compares pointers: the map holds the very record that was handed to the screen.
  EXPECT_EQ(manager().getUpdatedEntryWithLink(id), ui.pages[0][0]);

  manager().getTimeline(25, 1);  // page 1 again empties the map
  // The map is emptied when page 1 is asked for, not when the answer comes.
  EXPECT_EQ(manager().linksToCheckCount(), 0u);
  // Starts before the answer is released, so the message can't be missed.
  test::LogCapture log;
  {
    // Kept to this small block. The mutex is not recursive, so still holding it in a wait whose
    // condition locks it again would hang the test.
    std::lock_guard lock(heldMutex);
    test::answerHead(held[0], 200, "text/html", 10);
  }
  ASSERT_TRUE(waitFor([&] { return log.mentions("Could not find the tweet of a checked link"); }));
  EXPECT_TRUE(ui.links.empty());
}

TEST_F(TwitterManagerTest, ACheckedLinkReplacesItsEntryAndReachesTheScreen) {
  test::FakeHttpServer web;
  web.route("*", "/song", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    test::answerHead(e, 200, "audio/mpeg", 1000);
  });
  signInFromStore();
  service.setPage(1, "[" + status(1, "music", web.baseURL() + "song") + "," + status(2, "no link") + "]");
  manager().getTimeline(25, 1);
  ASSERT_TRUE(waitFor([&] { return !ui.links.empty(); }));
  // The audio type in the answer turns the plain link into a music link on the new record.
  EXPECT_TRUE(ui.links[0]->musicUrl());
  EXPECT_EQ(manager().getUpdatedEntryWithLink(ui.links[0]->theId()), ui.links[0]);
  // The entry is replaced, not removed, and the status without a link was never put in the map, so
  // one is left.
  EXPECT_EQ(manager().linksToCheckCount(), 1u);
}

// The self-driven check: at most four at once, results handed on as each
// ends, and a timeline request stops the batch from starting more.
TEST_F(TwitterManagerTest, TheSelfDrivenCheckRunsFourAtOnceAndStopsForATimelineRequest) {
  test::FakeHttpServer web;
  std::mutex heldMutex;
  std::vector<std::shared_ptr<test::FakeHttpExchange>> held;
  web.route("*", "/page", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    std::lock_guard lock(heldMutex);
    held.push_back(e);
  });
  auto heldCount = [&] {
    std::lock_guard lock(heldMutex);
    return held.size();
  };
  signInFromStore();
  std::string page = "[";
  // Different queries make six distinct links that still reach one route.
  for (int i = 1; i <= 6; ++i) page += (i > 1 ? "," : "") + status(i, "s", web.baseURL() + "page?" + std::to_string(i));
  // Hands the statuses over directly, without a timeline request, so that checkLinks below is what
  // starts the batch.
  EXPECT_EQ(manager().takeStatuses(parseJson(page + "]")).size(), 6u);
  test::LogCapture log;
  manager().checkLinks();
  ASSERT_TRUE(waitFor([&] { return heldCount() == 4; }));
  // Sent while four checks are held and two still wait, so the stop is in place before the first
  // slot comes free.
  manager().getTimeline(25, 2);
  {
    std::lock_guard lock(heldMutex);
    // Four free slots would let the last two links start; the count of 4 below proves that they
    // did not.
    for (auto& e : held) test::answerHead(e, 200, "text/html", 10);
  }
  ASSERT_TRUE(waitFor([&] { return log.mentions("Done with link checks"); }));
  EXPECT_TRUE(log.mentions("Aborting link check"));
  EXPECT_EQ(heldCount(), 4u);
  // The results were handed on (not shown: no page 1 holds them).
  EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& l) { return l.find("Could not find the tweet") != std::string::npos; }),
            4);
}

TEST_F(TwitterManagerTest, ShortenedPostsAppendTheShortLink) {
  signInFromStore();
  test::FakeHttpServer shortener;
  shortener.route("GET", "/v3/shorten/", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    e->reply(200, R"({"status_code":200,"data":{"url":"http://sho.rt/1"}})", {{"Content-Type", "application/json"}});
  });
  // Set after the sign-in and still used, so the shortener's settings are read at the time of the
  // post.
  settings.set("shortener", "host", test::hostOf(shortener));
  settings.set("shortener", "login", "user");
  settings.set("shortener", "api_key", "key");
  settings.set("shortener", "scheme", "http");
  manager().tweet("listening", "http://long.example/track");
  ASSERT_TRUE(waitFor([&] { return !service.postedStatuses().empty(); }));
  // The manager joins text and link with a space, where the composer's statusFor uses a line
  // break.
  EXPECT_EQ(service.postedStatuses(), std::vector<std::string>{"listening http://sho.rt/1"});
}

// Pictures.
struct PictureCallback : platform::Trackable, ImageLoaderCallbackProtocol {
  std::vector<std::shared_ptr<ImageLoadResult>> results;
  void getImageLoadResult(const std::shared_ptr<ImageLoadResult>& r) override { results.push_back(r); }
};

// Opened as binary so that no byte is changed. A missing fixture would give an empty string here,
// and show up only later as a picture that fails to load.
std::string pngBytes() {
  std::ifstream in(test::fixturePath("cover-4x3.png"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(TwitterManagerTest, TwoCellsAskingOnePictureStartOneLoad) {
  test::FakeHttpServer pictures;
  const std::string png = pngBytes();
  pictures.route("GET", "/a.png", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    e->reply(200, png, {{"Content-Type", "image/png"}});
  });
  const URL link = URL::parse(pictures.baseURL() + "a.png");
  PictureCallback first, second;
  EXPECT_EQ(manager().getImage(link, &first), nullptr);
  // The picture is already on its way, so this starts no second request. Only the first callback
  // is told; the second finds the picture when it asks again.
  EXPECT_EQ(manager().getImage(link, &second), nullptr);
  ASSERT_TRUE(waitFor([&] { return !first.results.empty(); }));
  EXPECT_EQ(pictures.requestCount(), 1u);
  EXPECT_TRUE(second.results.empty());
  EXPECT_EQ(first.results[0]->image()->width(), 4);
  // Now answered from the cache: a picture comes back at once and the request count stays at 1.
  EXPECT_NE(manager().getImage(link, &second), nullptr);
  EXPECT_EQ(pictures.requestCount(), 1u);
}

TEST_F(TwitterManagerTest, FailedOversizedAndSilentPicturesEndAndLoadAgain) {
  test::FakeHttpServer pictures;
  const std::string png = pngBytes();
  int missingAsks = 0;
  pictures.route("GET", "/missing.png", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    ++missingAsks;
    e->reply(404, "no");
  });
  pictures.route("GET", "/big.png", [&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    e->reply(200, png + std::string(4096, '\0'), {{"Content-Type", "image/png"}});
  });
  pictures.route("GET", "/silent.png", [](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>&) {});
  // Low limits keep the test short. The 4096 bytes of padding alone exceed 2048, and the silent
  // picture, which gets no answer, ends well inside the 10 seconds of waitFor.
  manager().pictureLoader().setLimits(1, 2048);
  PictureCallback callback;
  test::LogCapture log;
  for (const char* name : {"missing.png", "big.png", "silent.png"}) {
    const URL link = URL::parse(pictures.baseURL() + name);
    manager().getImage(link, &callback);
    ASSERT_TRUE(waitFor([&] { return log.mentions(std::string("Couldn't load image for link: ") + link.absoluteString()); }))
        << name;
    // A link still marked as pending would make later requests wait for a load that has ended, and
    // the picture could never be tried again.
    EXPECT_FALSE(manager().imageCache().checkPendingLink(link));
  }
  EXPECT_TRUE(callback.results.empty());
  EXPECT_EQ(manager().pictureLoader().running(), 0u);
  // A failure is not remembered: asking again reaches the server a second time.
  manager().getImage(URL::parse(pictures.baseURL() + "missing.png"), &callback);
  ASSERT_TRUE(waitFor([&] { return missingAsks == 2; }));
}

TEST_F(TwitterManagerTest, AtMostFourPicturesLoadAtOnceAndAGoneCallbackGetsNothing) {
  test::FakeHttpServer pictures;
  std::mutex heldMutex;
  std::vector<std::shared_ptr<test::FakeHttpExchange>> held;
  const std::string png = pngBytes();
  // Takes the requests for all six names and holds them, so the loader's slots stay full.
  pictures.fallback([&](const test::FakeHttpRequest&, const std::shared_ptr<test::FakeHttpExchange>& e) {
    std::lock_guard lock(heldMutex);
    held.push_back(e);
  });
  auto gone = std::make_unique<PictureCallback>();
  for (int i = 0; i < 6; ++i) manager().getImage(URL::parse(pictures.baseURL() + std::to_string(i) + ".png"), gone.get());
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(heldMutex);
    return held.size() == 4;
  }));
  // Six asked, four running, two waiting for a slot.
  EXPECT_EQ(manager().pictureLoader().running(), 4u);
  EXPECT_EQ(manager().pictureLoader().waiting(), 2u);
  // Destroyed while four loads run and two wait, each of them asked for with this callback. A
  // delivery to it from here on would touch freed memory.
  gone.reset();
  {
    std::lock_guard lock(heldMutex);
    // Each finished load frees a slot, which lets the two waiting ones reach the server.
    for (auto& e : held) e->reply(200, png, {{"Content-Type", "image/png"}});
  }
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(heldMutex);
    return held.size() == 6;
  }));
  {
    std::lock_guard lock(heldMutex);
    // Starts at 4 because the first four exchanges have already been answered.
    for (size_t i = 4; i < held.size(); ++i) held[i]->reply(200, png, {{"Content-Type", "image/png"}});
  }
  ASSERT_TRUE(waitFor([&] { return manager().pictureLoader().running() == 0; }));
  // The pictures are cached even though nobody was left to be told.
  EXPECT_EQ(manager().imageCache().imageCount(), 6u);
}

// The storage delegate on the app state and the protected store.
struct StorageDelegateTest : ::testing::Test {
  void SetUp() override {
    // Keeps the tests away from the user's real credential store.
    platform::CredentialStore::useInMemoryStore();
    YVAppState::removeAppStateForKey(Value("authData"), true);
    YVAppState::removeAppStateForKey(Value("autoLogin"), true);
  }
  // Clears again afterwards, so no token or flag stays in the app state for other tests.
  void TearDown() override { SetUp(); }
  LocalTwitterStorageDelegate delegate;
};

TEST_F(StorageDelegateTest, TheTokenIsStoredProtectedAndNeverInThePlainStore) {
  delegate.storeAccessToken("oauth_token=t&oauth_token_secret=s");
  EXPECT_EQ(platform::CredentialStore::shared().read("twitter", "accessToken"), "oauth_token=t&oauth_token_secret=s");
  // The plain store must stay empty, or the token could be read without the protection.
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value("authData")).is_null());
  EXPECT_EQ(delegate.retrieveAccessToken(), "oauth_token=t&oauth_token_secret=s");
}

TEST_F(StorageDelegateTest, AnEarlierPlainTokenIsMovedOnceAndRemoved) {
  YVAppState::addAppState(Value("old-token"), Value("authData"), true);
  // Reading is what moves the token: it is written to the protected store and its plain copy
  // removed.
  EXPECT_EQ(delegate.retrieveAccessToken(), "old-token");
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value("authData")).is_null());
  EXPECT_EQ(platform::CredentialStore::shared().read("twitter", "accessToken"), "old-token");
  // A protected token wins over a plain one written later by an old copy.
  YVAppState::addAppState(Value("older"), Value("authData"), true);
  EXPECT_EQ(delegate.retrieveAccessToken(), "old-token");
  // Storing removes the plain copy too, so the older token can't come back on a later read.
  delegate.storeAccessToken("");
  EXPECT_TRUE(YVAppState::getAppStateForKey(Value("authData")).is_null());
  EXPECT_EQ(delegate.retrieveAccessToken(), "");
}

TEST_F(StorageDelegateTest, AutoLoginIsABooleanNumberAbsentMeaningNo) {
  EXPECT_FALSE(delegate.retrieveAutoLogin());
  delegate.storeAutoLogin(true);
  // Kept as the number 1, not as a JSON boolean.
  EXPECT_EQ(YVAppState::getAppStateForKey(Value("autoLogin")), Value(1));
  EXPECT_TRUE(delegate.retrieveAutoLogin());
  delegate.storeAutoLogin(false);
  EXPECT_FALSE(delegate.retrieveAutoLogin());
  // A text written by other means also counts as yes.
  YVAppState::addAppState(Value("yes"), Value("autoLogin"));
  EXPECT_TRUE(delegate.retrieveAutoLogin());
}

}  // namespace
}  // namespace yarvo
