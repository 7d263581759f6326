// The application's Facebook session: the stored token and expiry, the
// switch, and the home-menu rebuilds of login and logout, against a local
// fake of the dialog endpoints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/CredentialStore.h"
#include "platform/net/FacebookSession.h"
#include "server/appstate/YVAppState.h"
#include "social/FacebookTestSupport.h"
#include "social/SocialTestSupport.h"
#include "social/YVFacebook.h"
#include "support/FakeFacebookService.h"

namespace yarvo {
namespace {

using platform::net::URL;
using platform::net::WebDialogPage;

// Shared by the fake service, the settings and the expected "fb" + id prefix, which have to agree
// for a login to come back to the session.
constexpr const char* kAppId = "100200300400500";

// Gives each test a new shared session over emptied stores, with the dialog endpoints replaced by
// a local fake. A login runs from authorize() to the captured dialog page, and a click there
// brings the return address back to the session, which stores the result.
class YVFacebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stores are emptied before the shared instance is reset, because a session takes up the
    // stored token and expiry when it is made. In the other order it could start out logged in
    // from an earlier test.
    platform::CredentialStore::useInMemoryStore();
    for (const char* key : {YVFacebook::kTokenKey, YVFacebook::kExpiryKey, YVFacebook::kEnabledKey})
      YVAppState::removeAppStateForKey(Value(key));
    YVFacebook::resetSharedInstance();
  }
  void TearDown() override { YVFacebook::resetSharedInstance(); }
  // Authorizes and allows in the dialog.
  void logIn() {
    YVFacebook::sharedInstance().authorize();
    // A failed ASSERT leaves only this helper and not the calling test, which then goes on without
    // a login.
    ASSERT_TRUE(dialogs.shown);
    EXPECT_EQ(dialogs.click("allow"), WebDialogPage::Navigation::Taken);
  }
  std::optional<std::string> storedToken() {
    // Reads the credential store directly, so a test sees what was saved and not what the session
    // holds in memory.
    return platform::CredentialStore::shared().read(YVFacebook::kCredentialService, YVFacebook::kTokenKey);
  }

  // Declared before `settings`, whose initializer asks the service for its addresses. Members are
  // built in the order of declaration, so swapping the two would read from an unbuilt service.
  test::FakeFacebookService service{kAppId};
  test::ScopedServiceSettings settings{{{"facebook", "app_id"}, kAppId},
                                       {{"facebook", "dialog_url"}, service.dialogUrl()},
                                       {{"facebook", "mobile_host"}, service.mobileHost()}};
  test::HomeMenuRebuilds rebuilds;
  test::ShownDialogs dialogs;
};

TEST_F(YVFacebookTest, TheIdAndTheReturnPrefixComeFromTheSettings) {
  EXPECT_EQ(YVFacebook::appId(), kAppId);
  EXPECT_EQ(YVFacebook::yarvoAppUrl(), std::string("fb") + kAppId);
  EXPECT_EQ(YVFacebook::sharedInstance().appId(), kAppId);
  EXPECT_EQ(service.loginScopes().size(), 0u);
  YVFacebook::sharedInstance().authorize();
  // Finding the link on the page stands for the browser opening it. The fake has noted the scopes
  // by then, as one comma-separated string for the single login.
  ASSERT_TRUE(test::FakeFacebookService::linkOnPage(dialogs.pageUrl, "allow"));
  EXPECT_EQ(service.loginScopes(), std::vector<std::string>{"read_stream,publish_stream,offline_access"});
}

TEST_F(YVFacebookTest, LoginWhileOffStoresSwitchesOnAndRebuildsOnce) {
  ASSERT_FALSE(YVFacebook::isEnabled());
  logIn();
  EXPECT_EQ(storedToken(), service.accessToken());
  EXPECT_TRUE(YVAppState::getAppStateForKey(YVFacebook::kTokenKey).is_null()) << "never in the plain store";
  // Token and expiry live apart: the token in the credential store, the expiry as a number in the
  // application state.
  EXPECT_TRUE(YVAppState::getAppStateForKey(YVFacebook::kExpiryKey).is_number());
  EXPECT_TRUE(YVFacebook::isEnabled());
  EXPECT_EQ(rebuilds.count, 1);

  // A session made afresh starts from what was stored.
  YVFacebook::resetSharedInstance();
  EXPECT_TRUE(YVFacebook::sharedInstance().isSessionValid());
  EXPECT_EQ(YVFacebook::sharedInstance().accessToken(), service.accessToken());
}

TEST_F(YVFacebookTest, LoginWhileOnRebuildsNothing) {
  // The switch is on before the login, so its state does not change. The menu is rebuilt for a
  // change of the switch and not for the login as such.
  YVAppState::addAppState(Value(true), YVFacebook::kEnabledKey);
  logIn();
  EXPECT_EQ(storedToken(), service.accessToken());
  EXPECT_TRUE(YVFacebook::isEnabled());
  EXPECT_EQ(rebuilds.count, 0);
}

TEST_F(YVFacebookTest, LogoutRemovesBothSwitchesOffAndRebuildsOnce) {
  logIn();
  // The login has just switched Facebook on and counted one rebuild. Resetting the count leaves
  // only those of logout.
  rebuilds.count = 0;
  YVFacebook::sharedInstance().logout();
  EXPECT_FALSE(storedToken());
  EXPECT_TRUE(YVAppState::getAppStateForKey(YVFacebook::kExpiryKey).is_null());
  EXPECT_FALSE(YVFacebook::isEnabled());
  EXPECT_EQ(rebuilds.count, 1);
  YVFacebook::sharedInstance().logout();
  EXPECT_EQ(rebuilds.count, 1) << "already off";
}

TEST_F(YVFacebookTest, AReturnWithAWrongOrMissingStateChangesNothing) {
  YVFacebook::sharedInstance().authorize();
  // Has the right prefix and a token but no state. The loop tries it as it is and with a state
  // that the running login did not issue.
  const std::string forged = std::string("fb") + kAppId + "://authorize#access_token=forged&expires_in=100";
  for (const std::string& url : {forged, forged + "&state=guess"}) {
    // Both ways in are tried: a navigation inside the dialog, and an address handed to the
    // application from outside. Each has to turn the address down without storing anything.
    EXPECT_EQ(dialogs.shown->decideNavigation(URL::parse(url)), WebDialogPage::Navigation::Refused);
    EXPECT_FALSE(YVFacebook::sharedInstance().handleOpenURL(url));
  }
  EXPECT_FALSE(storedToken());
  EXPECT_TRUE(YVAppState::getAppStateForKey(YVFacebook::kExpiryKey).is_null());
  EXPECT_FALSE(YVFacebook::isEnabled());
  EXPECT_EQ(rebuilds.count, 0);
}

// Walks through the four combinations of stored token and expiry. Only the pair makes a valid
// session; with one half missing, accessToken() is empty even if the token itself is stored.
TEST_F(YVFacebookTest, TheSessionStartsWithATokenOnlyWhenBothAreStored) {
  struct Case {
    bool token;
    bool expiry;
    bool valid;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.token) + std::to_string(c.expiry));
    // Each case needs both places empty. The first two cases store a token, and a leftover "t"
    // would make the third one, expiry only, look valid.
    platform::CredentialStore::useInMemoryStore();
    YVAppState::removeAppStateForKey(Value(YVFacebook::kExpiryKey));
    if (c.token) platform::CredentialStore::shared().store(YVFacebook::kCredentialService, YVFacebook::kTokenKey, "t");
    if (c.expiry) YVAppState::addAppState(Value(4102444800.0), YVFacebook::kExpiryKey);
    // Reset after the values are in place, as an existing session would not show what a new one
    // picks up.
    YVFacebook::resetSharedInstance();
    EXPECT_EQ(YVFacebook::sharedInstance().isSessionValid(), c.valid);
    EXPECT_EQ(YVFacebook::sharedInstance().accessToken().empty(), !c.valid);
  }
}

TEST_F(YVFacebookTest, APlainTokenOfAnEarlierVersionMovesToTheProtectedStore) {
  // Puts the token where it is not normally kept. SetUp() left no session, so the first
  // sharedInstance() below makes one, and that moves the token to the credential store and removes
  // the plain copy.
  YVAppState::addAppState(Value("plain-token"), YVFacebook::kTokenKey);
  YVAppState::addAppState(Value(4102444800.0), YVFacebook::kExpiryKey);
  EXPECT_EQ(YVFacebook::sharedInstance().accessToken(), "plain-token");
  EXPECT_EQ(storedToken(), "plain-token");
  EXPECT_TRUE(YVAppState::getAppStateForKey(YVFacebook::kTokenKey).is_null());
}

TEST_F(YVFacebookTest, UnconfiguredFacebookIsOffAndHasNoPrefix) {
  YVAppState::addAppState(Value(true), YVFacebook::kEnabledKey);
  EXPECT_TRUE(YVFacebook::isEnabled());
  // Overrides app_id for the rest of the test. The stored switch stays on, so isEnabled() turning
  // false shows that it needs the configuration as well as the switch.
  test::ScopedServiceSettings none{{{"facebook", "app_id"}, ""}};
  EXPECT_FALSE(YVFacebook::isConfigured());
  EXPECT_FALSE(YVFacebook::isEnabled());
  EXPECT_EQ(YVFacebook::yarvoAppUrl(), "");
}

}  // namespace
}  // namespace yarvo
