// The Facebook client's login and dialogs against a local fake of the
// dialog endpoints: the dialog pages are fetched over loopback and their
// links followed as a user's click would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ServiceSettings.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/FacebookSession.h"
#include "support/FakeFacebookService.h"
#include "support/LogCapture.h"

namespace yarvo::platform::net {
namespace {

// Given to the session, the settings and the fake service alike; the return addresses written out
// in the tests are "fb" followed by this id.
constexpr const char* kAppId = "123456789012345";
using Navigation = WebDialogPage::Navigation;

// Wall-clock seconds since 1970, the scale on which the session's expiration date is set and
// compared in these tests.
double secondsNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// One recorder takes the callbacks of both delegate kinds, so a single list shows their order.
// Tests compare the list as a whole, which makes an unexpected or repeated callback fail just as a
// missing one does.
struct Events : FacebookSessionDelegate, FacebookDialogDelegate, Trackable {
  std::vector<std::string> seen;
  void fbDidLogin() override { seen.push_back("login"); }
  void fbDidNotLogin(bool cancelled) override { seen.push_back(cancelled ? "cancelled" : "not logged in"); }
  void fbDidLogout() override { seen.push_back("logout"); }
  void dialogDidComplete() override { seen.push_back("completed"); }
  void dialogDidNotComplete() override { seen.push_back("not completed"); }
  void dialogDidFail(const std::string&) override { seen.push_back("failed"); }
};

// Stands in for the web view around a session. authorize() or dialog() hands a page to the
// presenter, which keeps the page and the address it wants loaded; click() then fetches that
// address from the fake service, picks a link and passes it to the page's decideNavigation. The
// outcome comes back through events.
class FacebookSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set("app_id", kAppId);
    set("dialog_url", service.dialogUrl());
    set("mobile_host", service.mobileHost());
    // The presenter is set on the class, not on one session, and captures this fixture, so
    // TearDown has to take it away before the fixture is gone. Returning true reports that the
    // page was shown.
    FacebookSession::setDialogPresenter([this](std::shared_ptr<WebDialogPage> page, const std::string& title) {
      shown = page;
      titles.push_back(title);
      // The address is only remembered here, not loaded; click() loads it when a test follows a
      // link.
      page->start([this](const URL& url) { pageUrl = url.absoluteString(); });
      return true;
    });
  }
  void TearDown() override {
    FacebookSession::setDialogPresenter(nullptr);
    // Environment variables outlive the fixture, so each one that set() made is removed, or the
    // next test in the process would inherit it.
    for (const auto& name : names) unsetenv(name.c_str());
  }
  void set(const char* key, const std::string& value) {
    // The name is noted before the variable is set, so TearDown knows of it even if the test stops
    // early.
    names.push_back(services::environmentName("facebook", key));
    setenv(names.back().c_str(), value.c_str(), 1);
  }
  // Follows the link of the dialog page shown, as a click in the web view.
  Navigation click(const std::string& linkId) {
    const auto link = test::FakeFacebookService::linkOnPage(pageUrl, linkId);
    EXPECT_TRUE(link) << linkId;
    // A missing link has already been recorded as a failure above; returning Load merely avoids
    // reading an empty optional.
    return link ? shown->decideNavigation(URL::parse(*link)) : Navigation::Load;
  }

  test::FakeFacebookService service{kAppId};
  std::vector<std::string> names;
  std::shared_ptr<WebDialogPage> shown;
  std::string pageUrl;
  std::vector<std::string> titles;
  Events events;
  // Members are destroyed in reverse order, so the session goes first, while the events it reports
  // to and the service still exist.
  FacebookSession session{kAppId};
};

TEST_F(FacebookSessionTest, AnAllowedLoginGivesTheTokenAndItsExpiry) {
  session.authorize({"read_stream", "publish_stream", "offline_access"}, &events);
  ASSERT_TRUE(shown);
  EXPECT_EQ(titles, std::vector<std::string>{"Facebook"});
  // The dialog's own address must be let through as an ordinary load; Taken is for the return
  // address, which ends the dialog and has no page to show.
  EXPECT_EQ(shown->decideNavigation(URL::parse(pageUrl)), Navigation::Load);
  EXPECT_EQ(click("allow"), Navigation::Taken);
  EXPECT_EQ(events.seen, std::vector<std::string>{"login"});
  // The permissions travel as one comma-joined value, in the order given.
  EXPECT_EQ(service.loginScopes(), std::vector<std::string>{"read_stream,publish_stream,offline_access"});
  EXPECT_EQ(session.accessToken(), service.accessToken());
  ASSERT_TRUE(session.expirationDate());
  // The service states a lifetime, not a date, so the session adds it to its own clock; the 60
  // seconds allow for the time between that moment and this line.
  EXPECT_NEAR(*session.expirationDate(), secondsNow() + service.expiresIn(), 60);
  EXPECT_TRUE(session.isSessionValid());
  EXPECT_TRUE(shown->isFinished());
  // The one-time state is dropped once the login has succeeded.
  EXPECT_TRUE(session.pendingLoginState().empty());
}

TEST_F(FacebookSessionTest, EachLoginSendsAFreshOneTimeState) {
  session.authorize({"read_stream"}, &events);
  const std::string first = session.pendingLoginState();
  // Starting again while the first login is still open replaces its state and its page, so the
  // click below follows the second page and must carry the second state.
  session.authorize({"read_stream"}, &events);
  const std::string second = session.pendingLoginState();
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(click("allow"), Navigation::Taken);
  EXPECT_EQ(service.loginStates().back(), second);
}

TEST_F(FacebookSessionTest, AReturnWithAWrongOrMissingStateChangesNothing) {
  session.authorize({"read_stream"}, &events);
  const std::string prefix = std::string("fb") + kAppId + "://authorize#access_token=forged&expires_in=100";
  // No state, a wrong one and an empty one. The empty one is its own case because a parameter that
  // is present without a value must not pass for a match.
  for (const std::string& url : {prefix, prefix + "&state=guessed", prefix + "&state="}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(shown->decideNavigation(URL::parse(url)), Navigation::Refused);
    // The same address can arrive by two ways, as a navigation of the page or as an address the
    // application is asked to open, and both have to refuse it.
    EXPECT_FALSE(session.handleOpenURL(url));
  }
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(session.accessToken().empty());
  EXPECT_FALSE(session.expirationDate());
  // A refused return leaves the page open and the login pending, which is what lets the real
  // return succeed below.
  EXPECT_FALSE(shown->isFinished());
  // The real return still works afterwards.
  EXPECT_EQ(click("allow"), Navigation::Taken);
  EXPECT_EQ(session.accessToken(), service.accessToken());
}

TEST_F(FacebookSessionTest, AReturnWithoutALoginUnderWayIsRefused) {
  const std::string url = std::string("fb") + kAppId + "://authorize#access_token=x&expires_in=100&state=s";
  EXPECT_FALSE(session.handleOpenURL(url));
  // Not a return address at all, in contrast to the well-formed one above that merely has no login
  // waiting for it.
  EXPECT_FALSE(session.handleOpenURL("http://example.org/"));
  EXPECT_TRUE(session.accessToken().empty());
}

// Five ways to end without a token, in the order of the expected list: the cancel link, an error
// from the service, the page closed by the user, a page that could not load, and no presenter.
// Only the first and the third count as cancelled.
TEST_F(FacebookSessionTest, CancelledRefusedAndUnshownLoginsStoreNothing) {
  session.authorize({"read_stream"}, &events);
  EXPECT_EQ(click("cancel"), Navigation::Taken);
  service.setLoginError("invalid_scope");
  session.authorize({"read_stream"}, &events);
  EXPECT_EQ(click("allow"), Navigation::Taken);
  session.authorize({"read_stream"}, &events);
  shown->cancel();
  session.authorize({"read_stream"}, &events);
  shown->loadFailed("Host not found");
  FacebookSession::setDialogPresenter(nullptr);
  session.authorize({"read_stream"}, &events);
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"cancelled", "not logged in", "cancelled", "not logged in", "not logged in"}));
  EXPECT_TRUE(session.accessToken().empty());
}

TEST_F(FacebookSessionTest, LogoutForgetsTheToken) {
  session.setAccessToken("token");
  // A session is valid with a token and a date still ahead: 100 seconds from now passes, while one
  // second ago fails below although the token is there.
  session.setExpirationDate(secondsNow() + 100);
  EXPECT_TRUE(session.isSessionValid());
  session.logout(&events);
  EXPECT_EQ(events.seen, std::vector<std::string>{"logout"});
  EXPECT_TRUE(session.accessToken().empty());
  EXPECT_FALSE(session.isSessionValid());
  session.setAccessToken("token");
  session.setExpirationDate(secondsNow() - 1);
  EXPECT_FALSE(session.isSessionValid()) << "an expired token";
}

TEST_F(FacebookSessionTest, TheFeedDialogCarriesItsParametersAndEndsAtItsReturn) {
  // The values hold characters with a meaning in an address (&, ?, #, =), a line break and a
  // non-ASCII note sign. Without escaping, the message would break off at the first & and the rest
  // would be read as other parameters.
  const Value parameters{{"message", "\u266a I'm listening to A & B?\nx=1#2"},
                         {"attachment", "{\"name\":\"Song\"}"},
                         {"link", "http://example.org/a?b=c&d"}};
  struct Case {
    const char* link;
    const char* expected;
  } cases[] = {{"share", "completed"}, {"cancel", "not completed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // The list is emptied for each case, so each comparison sees one outcome only.
    events.seen.clear();
    session.dialog("feed", parameters, &events);
    ASSERT_TRUE(shown);
    EXPECT_EQ(click(c.link), Navigation::Taken);
    EXPECT_EQ(events.seen, std::vector<std::string>{c.expected});
    EXPECT_TRUE(shown->isFinished());
  }
  // Both cases send the same parameters, so looking at the last request is enough.
  const auto feed = service.feedRequests().back();
  auto value = [&](const std::string& key) {
    for (const auto& [k, v] : feed)
      if (k == key) return v;
    // A visible marker tells a parameter that was not sent from one sent empty.
    return std::string("(none)");
  };
  for (const char* key : {"message", "attachment", "link"}) EXPECT_EQ(value(key), parameters[key]) << key;
  EXPECT_EQ(value("redirect_uri"), std::string("fb") + kAppId + "://dialog/feed");
}

TEST_F(FacebookSessionTest, AFeedDialogThatCannotGoOnFails) {
  session.dialog("feed", Value{{"message", "m"}}, &events);
  // The address is a proper return for this dialog, but its error_code turns the outcome into a
  // failure instead of a completion.
  const std::string back = std::string("fb") + kAppId + "://dialog/feed?error_code=190&error_msg=Bad";
  EXPECT_EQ(shown->decideNavigation(URL::parse(back)), Navigation::Taken);
  // The first return finished the page; a second one is refused and adds no event, as the list
  // below confirms.
  EXPECT_EQ(shown->decideNavigation(URL::parse(back)), Navigation::Refused) << "ended once";
  session.dialog("feed", Value{{"message", "m"}}, &events);
  shown->loadFailed("Connection refused");
  session.dialog("feed", Value{{"message", "m"}}, &events);
  shown->cancel();
  FacebookSession::setDialogPresenter(nullptr);
  session.dialog("feed", Value{{"message", "m"}}, &events);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"failed", "failed", "not completed", "failed"}));
  // Without a delegate nothing is told.
  FacebookSession::setDialogPresenter([](std::shared_ptr<WebDialogPage> page, const std::string&) {
    // The page is cancelled while the presenter is still running, before dialog() has returned,
    // and with no delegate to tell. The event count therefore stays at four.
    page->cancel();
    return true;
  });
  session.dialog("feed", Value{{"message", "m"}});
  EXPECT_EQ(events.seen.size(), 4u);
}

TEST_F(FacebookSessionTest, NoReturnAddressTokenOrParameterIsLogged) {
  test::LogCapture log;
  session.authorize({"read_stream"}, &events);
  // Read before the click, since a successful login clears it.
  const std::string state = session.pendingLoginState();
  session.handleOpenURL(std::string("fb") + kAppId + "://authorize#access_token=forged&state=wrong");
  click("allow");
  session.dialog("feed", Value{{"message", "secret words"}}, &events);
  click("share");
  // Covers what passed through a refused return, a completed login and a feed dialog. The last
  // entry is the start of the return address, so logging one even without its parameters would be
  // noticed.
  for (const std::string& secret : {state, service.accessToken(), std::string("forged"), std::string("secret words"),
                                    std::string("fb") + kAppId}) {
    EXPECT_FALSE(log.mentions(secret)) << secret;
  }
}

TEST(FacebookEndpointsTest, NeedsADigitIdTheDialogsAndTheMobileHost) {
  const std::vector<std::string> keys{"app_id", "dialog_url", "mobile_host", "mobile_scheme"};
  // A null value removes the variable, so each case can leave out one setting without keeping the
  // value of the case before.
  auto set = [](const std::string& key, const char* value) {
    const std::string name = services::environmentName("facebook", key);
    if (value) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  };
  struct Case {
    const char* id;
    const char* dialogs;
    const char* host;
    bool configured;
  } cases[] = {{"42", "http://d/dialog", "m.example", true},
               {"42", "http://d/dialog", nullptr, false},
               {"42", nullptr, "m.example", false},
               {nullptr, "http://d/dialog", "m.example", false},
               {"4x2", "http://d/dialog", "m.example", false},
               {"fb://", "http://d/dialog", "m.example", false}};
  // Only the first case is complete. The next three each lack one setting, and the last two have
  // an id that is not made of digits alone.
  for (const auto& c : cases) {
    set("app_id", c.id);
    set("dialog_url", c.dialogs);
    set("mobile_host", c.host);
    const auto endpoints = FacebookEndpoints::fromSettings();
    EXPECT_EQ(endpoints.has_value(), c.configured) << (c.id ? c.id : "(none)");
    if (endpoints) {
      EXPECT_EQ(endpoints->callbackPrefix(), "fb42");
      EXPECT_EQ(endpoints->loginDialogUrl(), "http://d/dialog/oauth");
      // No case sets mobile_scheme, so this is the value used when the setting is absent.
      EXPECT_EQ(endpoints->mobileScheme, "https");
    }
  }
  for (const auto& key : keys) set(key, nullptr);
  // Without an id the scheme is empty, not a bare "fb".
  EXPECT_EQ(FacebookEndpoints::callbackScheme(), "");
}

TEST(FacebookReturnTest, ParametersComeFromQueryAndFragmentDecoded) {
  // Pairs are split before they are decoded: c=%26%3D gives "&=", where decoding first would have
  // produced new separators. Query pairs come before fragment pairs, a repeated name keeps both
  // entries, and a name without = gets an empty value.
  const auto pairs = returnParameters("fb1://authorize?a=1&b=x+y#c=%26%3D&a=2&flag");
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "x y"}, {"c", "&="}, {"a", "2"}, {"flag", ""}}));
}

}  // namespace
}  // namespace yarvo::platform::net
