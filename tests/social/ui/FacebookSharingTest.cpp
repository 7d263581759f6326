// Facebook and mail sharing on their screens: the feed dialog's
// parameters, the setup screen, the share screen's dialog against a local
// fake of the dialog endpoints, and the mail handed to the desktop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/FacebookSession.h"
#include "platform/net/URL.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonDialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "server/ServerAnnounce.h"
#include "server/YVServer.h"
#include "server/appstate/YVAppState.h"
#include "shell/ScreenRegistry.h"
#include "shell/ScreenRequest.h"
#include "shell/SocialServices.h"
#include "social/FacebookTestSupport.h"
#include "social/SocialTestSupport.h"
#include "social/YVFacebook.h"
#include "social/ui/FBLoginViewController.h"
#include "social/ui/FBShareController.h"
#include "social/ui/FacebookScreens.h"
#include "social/ui/SocialUiTestSupport.h"
#include "social/ui/TwitterSignInScreen.h"
#include "social/ui/YVShareMailComposer.h"
#include "support/FakeFacebookService.h"
#include "support/FakeTwitterService.h"
#include "support/ui/ScreenStage.h"
#include "support/ui/UiTestSupport.h"

namespace yarvo {
namespace {

namespace ui = platform::ui;
using platform::net::URL;
using platform::net::WebDialogPage;

constexpr const char* kAppId = "555000111222333";

// Null when no dialog is visible, and also when the topmost one is not an alert, so tests assert
// on it before reading a text.
ui::AlertView* topAlert() { return dynamic_cast<ui::AlertView*>(ui::ButtonDialog::topmostVisible()); }

// Dismisses from the top down until none is left. The dismissal is not animated, since the loop
// looks for the topmost dialog again right away and needs the last one to be gone.
void closeAlerts() {
  while (auto* alert = ui::ButtonDialog::topmostVisible()) alert->dismissWithClickedButtonIndex(0, false);
}

// Joins the social fixture with a screen stage and adds the fake Facebook service, the captured
// dialog page and the addresses handed to the desktop. As `settings` reads the service's addresses
// while it is built, `service` has to be declared first.
struct FacebookSharingTest : test::SocialUiFixture, test::ScreenStage {
  test::FakeFacebookService service{kAppId};
  test::ScopedServiceSettings settings{{{"facebook", "app_id"}, kAppId},
                                       {{"facebook", "dialog_url"}, service.dialogUrl()},
                                       {{"facebook", "mobile_host"}, service.mobileHost()}};
  test::HomeMenuRebuilds rebuilds;
  test::ShownDialogs dialogs;
  std::vector<std::string> opened;

  void SetUp() override {
    SocialUiFixture::SetUp();
    // Timers follow the virtual clock from here on, so delays pass when a test advances the time
    // and not by real waiting.
    platform::Scheduler::main().useVirtualClock(true);
    platform::CredentialStore::useInMemoryStore();
    // Emptied before the shared session is reset, since a new session starts from what is stored.
    // The home-menu switch is cleared too, because the setup screen keeps it in the same state.
    for (const char* key : {YVFacebook::kTokenKey, YVFacebook::kExpiryKey, YVFacebook::kEnabledKey,
                            YVFacebook::kOnHomeKey})
      YVAppState::removeAppStateForKey(Value(key));
    YVFacebook::resetSharedInstance();
    registerFacebookScreens();
    // The dialogs' pages as the web view would take them.
    dialogs.install();
    // Records each address in place of starting a desktop program. Returning true reports it as
    // opened; the test of the mail error installs one that returns false.
    ui::Application::setURLOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    window = test::makeTestWindow();
    window->makeKeyAndVisible();
  }
  // Undoes SetUp() from the top: alerts, window and screens go first, then the clock is moved on
  // while it is still virtual, so that work they left scheduled runs now. The address opener
  // captures this fixture and must be removed before the fixture is gone, and the base class comes
  // last.
  void TearDown() override {
    closeAlerts();
    if (window) window->close();
    window.reset();
    nav.reset();
    advance(3);
    ui::Application::setURLOpenerForTesting(nullptr);
    YVFacebook::resetSharedInstance();
    platform::Scheduler::main().useVirtualClock(false);
    SocialUiFixture::TearDown();
  }
  WebDialogPage::Navigation click(const std::string& id) { return dialogs.click(id); }
  // This and `pageUrl` refer to the members of `dialogs` and are no copies. A test that installs
  // its own presenter fills the same two variables, so click() keeps working on the page it
  // captured.
  std::shared_ptr<WebDialogPage>& shown = dialogs.shown;
  std::string& pageUrl = dialogs.pageUrl;
  // Sets only the stored switch. No token is stored and no session is logged in.
  static void switchOn() { YVAppState::addAppState(Value(true), YVFacebook::kEnabledKey); }
};

// --- the feed dialog's parameters ---

TEST_F(FacebookSharingTest, FeedParametersFollowTheKindOfShareLink) {
  struct Case {
    const char* name;
    Value item;
    // Empty when the item's address is not a web address. In that case neither key may be present,
    // not even with an empty value.
    std::optional<std::string> link;  // "link" and "href"
    std::string message;
  } cases[] = {
      {"web link", Value{{"title", "Song"}, {"artist", "Band"}, {"url", "http://example.org/song"}},
       "http://example.org/song", "\u266a I'm listening to Band, Song"},
      {"own scheme", Value{{"title", "Song"}, {"url", "napster://track/42"}}, std::nullopt,
       "\u266a I'm listening to Song\nyarvo://napster://track/42"},
      {"no link", Value{{"text", "Radio One"}}, std::nullopt, "\u266a I'm listening to Radio One"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Value parameters = FBShareController::_setupMessage(c.item);
    EXPECT_EQ(parameters["user_message_prompt"], "Share on Facebook");
    EXPECT_EQ(parameters["message"], c.message);
    // The attachment is JSON text inside the parameters and not a nested object, so it has to be
    // parsed before its members can be compared.
    const Value attachment = parseJson(parameters["attachment"].get<std::string>());
    ASSERT_TRUE(attachment.is_object());
    // The name is the title, or the text for an item that has no title, such as "Radio One".
    EXPECT_EQ(attachment["name"], c.item.contains("title") ? c.item["title"] : c.item["text"]);
    EXPECT_EQ(attachment["description"], c.message);
    if (c.link) {
      EXPECT_EQ(parameters["link"], *c.link);
      EXPECT_EQ(attachment["href"], *c.link);
    } else {
      EXPECT_FALSE(parameters.contains("link"));
      EXPECT_FALSE(attachment.contains("href"));
    }
  }
}

TEST_F(FacebookSharingTest, TheNameFallsBackToTheSharingText) {
  const Value parameters = FBShareController::_setupMessage(Value{{"album", "Blue"}});
  const Value attachment = parseJson(parameters["attachment"].get<std::string>());
  // With an album alone there is no title or text to name the attachment after, so the whole
  // sharing message serves as its name.
  EXPECT_EQ(attachment["name"], parameters["message"]);
  // remote_title stands in for the missing title in both places: plain as the name, and after a
  // line break in the message, "A, \n Station". Comparing the whole text also shows that an item
  // without an address adds no "href".
  EXPECT_EQ(FBShareController::_setupMessage(Value{{"remote_title", "Station"}, {"artist", "A"}})["attachment"],
            toJsonText(Value{{"name", "Station"}, {"description", "\u266a I'm listening to A, \n Station"}}));
}

// --- the share screen ---

TEST_F(FacebookSharingTest, TheShareScreenOpensTheFeedDialogAndGoesAtEachEnd) {
  struct Case {
    // "share" and "cancel" are the ids of links on the fake's page. "failed" is no link and stands
    // for a page that could not be loaded.
    const char* how;
  } cases[] = {{"share"}, {"cancel"}, {"failed"}};
  auto root = std::make_shared<ui::ViewController>();
  // `root` stays on the stage for all three cases, and each of them presents a new share screen
  // over it.
  show(root);
  // The dialog's screen goes over the share screen, as in the application.
  platform::net::FacebookSession::setDialogPresenter([&](std::shared_ptr<WebDialogPage> page, const std::string&) {
    shown = page;
    // Starting the page with this callback only notes the address to load, which click() later
    // needs to find the link.
    page->start([this](const URL& url) { pageUrl = url.absoluteString(); });
    // Presented from `root`, which already shows the share screen, so the dialog ends up on top of
    // that screen and does not replace it. The checks on both modal controllers below rely on
    // this.
    root->presentModalViewController(std::make_shared<TwitterSignInScreen>(page, "Facebook"), false);
    return true;
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // Dropped so that the assertion below can only be met by the dialog of the current case.
    shown.reset();
    auto screen = ScreenRegistry::makeScreen(FBShareController::kClassName, [] {
      ScreenRequest request;
      request.kind = ScreenRequest::Kind::BuiltinScreen;
      request.command = Value{{"title", "Song"}, {"url", "http://example.org/song"}};
      request.modal = true;
      return request;
    }());
    ASSERT_TRUE(screen);
    // The dialog opens when the share screen appears, not when it is made, so presenting and
    // settling come before the check for `shown`.
    root->presentModalViewController(screen, false);
    settleUi();
    ASSERT_TRUE(shown) << "the feed dialog opened as the screen appeared";
    EXPECT_EQ(root->modalViewController(), screen.get());
    ASSERT_TRUE(screen->modalViewController()) << "the dialog's screen over it";
    if (std::string(c.how) == "failed") {
      // Reported straight to the page without a click, so this case never reads the feed page from
      // the service.
      shown->loadFailed("Connection refused");
    } else {
      EXPECT_EQ(click(c.how), WebDialogPage::Navigation::Taken);
    }
    settleUi();
    // However the dialog ends, the share screen goes along with it and the user is back at the
    // screen below.
    EXPECT_EQ(root->modalViewController(), nullptr);
  }
  // Three dialogs were opened but only two feed requests arrived, from "share" and "cancel". The
  // failed case ended before its page was fetched.
  ASSERT_EQ(service.feedRequests().size(), 2u);
  // A default request carries no item in its command, and then the factory gives no screen at all.
  EXPECT_FALSE(ScreenRegistry::makeScreen(FBShareController::kClassName, ScreenRequest{})) << "no item, no screen";
}

// --- the setup screen ---

TEST_F(FacebookSharingTest, SetupAuthorizesAndShowsTheState) {
  auto setup = std::make_shared<FBLoginViewController>("Facebook Setup", Value());
  show(setup);
  EXPECT_EQ(setup->statusLabel()->text(), "Facebook disabled");
  EXPECT_EQ(setup->loginButton()->titleForState(ui::ControlState::Normal), "Authorize");
  // Opens the dialog. The labels are checked right after the click, with no reload of the screen
  // in between, so the setup screen has to follow the session's outcome by itself.
  setup->logIn();
  ASSERT_TRUE(shown);
  EXPECT_EQ(click("allow"), WebDialogPage::Navigation::Taken);
  EXPECT_EQ(setup->statusLabel()->text(), "Facebook enabled");
  EXPECT_EQ(setup->statusLabel()->textColor(), LoginViewController::enabledGreen());
  EXPECT_EQ(rebuilds.count, 1);
  // A second login while logged in opens an alert. It is closed before the next step, as
  // topAlert() would otherwise find it again when the logout alert is expected.
  setup->logIn();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->message(), "You are already logged in.");
  closeAlerts();
  setup->logOut();
  EXPECT_EQ(setup->statusLabel()->text(), "Facebook disabled");
  // One rebuild for the login and one for the logout. The count is not reset in between, hence 2.
  EXPECT_EQ(rebuilds.count, 2);
  setup->logOut();
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->message(), "You are already logged out.");
}

TEST_F(FacebookSharingTest, ARefusedLoginIsReportedAndChangesNothing) {
  service.setLoginError("invalid_scope");
  auto setup = std::make_shared<FBLoginViewController>("Facebook Setup", Value());
  show(setup);
  setup->logIn();
  // Taken even though the login fails: the address belongs to this login and is consumed, and its
  // error then reaches the user through the alert.
  EXPECT_EQ(click("allow"), WebDialogPage::Navigation::Taken);
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->message(), "Facebook refused the login.");
  EXPECT_EQ(setup->statusLabel()->text(), "Facebook disabled");
  EXPECT_FALSE(YVFacebook::isEnabled());
  EXPECT_EQ(rebuilds.count, 0);
}

TEST_F(FacebookSharingTest, LeavingSetupRebuildsOnlyWhenTheSwitchMovedWhileOn) {
  struct Case {
    bool on;
    bool flip;
    // Rebuilds expected once the screen has been left. Only `{on, flipped}` gives 1; with Facebook
    // off the moved switch is stored but the menu stays as it is.
    int rebuilds;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.on) + std::to_string(c.flip));
    rebuilds.count = 0;
    YVAppState::addAppState(Value(c.on), YVFacebook::kEnabledKey);
    auto setup = std::make_shared<FBLoginViewController>("Facebook Setup", Value());
    show(setup);
    if (c.flip) {
      // Turned relative to its present position, because the position stored by an earlier case
      // carries over to the next. changeHomeMenuState() is what stores the new one.
      setup->homeMenuSwitch()->setOn(!setup->homeMenuSwitch()->isOn());
      setup->changeHomeMenuState();
      EXPECT_EQ(YVAppState::switchIsOn(Value(YVFacebook::kOnHomeKey)), setup->homeMenuSwitch()->isOn());
    }
    // Another screen pushed on top takes the setup screen out of view, and the rebuilds are
    // counted after that.
    push(std::make_shared<ui::ViewController>());
    EXPECT_EQ(rebuilds.count, c.rebuilds);
  }
}

TEST_F(FacebookSharingTest, UnconfiguredSetupSaysSoAndNothingOffersFacebook) {
  switchOn();
  // The app id stays configured and the switch is on, so the missing dialog address alone is
  // enough to make Facebook unavailable.
  test::ScopedServiceSettings none{{{"facebook", "dialog_url"}, ""}};
  auto setup = std::make_shared<FBLoginViewController>("Facebook Setup", Value());
  show(setup);
  EXPECT_EQ(setup->statusLabel()->text(), "Facebook is not available");
  EXPECT_FALSE(setup->loginButton()->isEnabled());
  EXPECT_FALSE(setup->logoutButton()->isEnabled());
  EXPECT_FALSE(setup->homeMenuSwitch()->isEnabled());
  const auto& social = SocialServices::installed();
  EXPECT_FALSE(social.facebookIsEnabled());
  EXPECT_EQ(social.facebookAppUrl(), "");
  // The prefix matches the configured app id, yet the address is declined, since nothing is
  // handled while Facebook is not fully configured.
  EXPECT_FALSE(social.facebookHandleOpenURL(std::string("fb") + kAppId + "://authorize#state=x"));
}

TEST_F(FacebookSharingTest, TheShellsRouteTakesOnlyTheLoginUnderWay) {
  const auto& social = SocialServices::installed();
  EXPECT_EQ(social.facebookAppUrl(), std::string("fb") + kAppId);
  YVFacebook::sharedInstance().authorize();
  // Reads the link's address without following it. It carries the state issued for this login, and
  // is handed in below the way the shell would do it.
  const auto allow = test::FakeFacebookService::linkOnPage(pageUrl, "allow");
  ASSERT_TRUE(allow);
  const std::string forged = std::string("fb") + kAppId + "://authorize#access_token=forged&state=other";
  // The declined address must not end the login under way: the genuine one is still accepted two
  // steps later.
  EXPECT_FALSE(social.facebookHandleOpenURL(forged));
  EXPECT_FALSE(YVFacebook::isEnabled());
  EXPECT_TRUE(social.facebookHandleOpenURL(*allow));
  EXPECT_TRUE(YVFacebook::isEnabled());
  EXPECT_TRUE(shown->isFinished()) << "the dialog's page closes";
}

// --- mail ---

TEST_F(FacebookSharingTest, MailSubjectAndBodyFollowTheItem) {
  const std::string head = "This is what I'm listening to right now:\n\n";
  const std::string signature = "\n\nSent using Yarvo";
  struct Case {
    const char* name;
    Value item;
    // Empty when the item has nothing to describe. An address and an id are not enough for a mail.
    std::optional<std::string> body;
  } cases[] = {
      {"text wins", Value{{"text", "Morning Show"}, {"title", "T"}, {"artist", "A"}}, head + "Morning Show" + signature},
      {"artist title album", Value{{"artist", "Band"}, {"title", "Song"}, {"album", "Record"}},
       head + "Band. Song from Record" + signature},
      {"remote title", Value{{"title", "Song"}, {"remote_title", "Station"}, {"album", "Record"}},
       head + "Song\n Station" + signature},
      {"web link", Value{{"title", "Song"}, {"url", "http://example.org/s"}},
       head + "Song\n\nhttp://example.org/s\nyarvo://http://example.org/s" + signature},
      {"own scheme once", Value{{"title", "Song"}, {"url", "napster://track/42"}},
       head + "Song\n\nyarvo://napster://track/42" + signature},
      {"nothing to say", Value{{"url", "http://example.org/s"}, {"id", "7"}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto message = YVShareMailComposer::messageFor(c.item);
    ASSERT_EQ(message.has_value(), c.body.has_value());
    if (!message) continue;
    EXPECT_EQ(message->subject, "My Music Discovery");
    EXPECT_EQ(message->body, *c.body);
    EXPECT_TRUE(message->recipients.empty());
  }
  // With a website configured the signature goes on after a comma. The cases above ran without it,
  // so the setting is made only now.
  test::ScopedServiceSettings site{{{"app", "website"}, "https://yarvo.example"}};
  EXPECT_EQ(YVShareMailComposer::messageFor(Value{{"text", "x"}})->body,
            head + "x" + signature + ", https://yarvo.example");
}

TEST_F(FacebookSharingTest, TheMailtoURLReadsBackToTheSameSubjectAndBody) {
  // Picked to break a careless encoding: characters that divide a query, letters outside ASCII,
  // different line breaks, and text that is already percent-encoded. The last must come back as
  // the literal "%0D%0A" and not as a line break.
  const std::vector<std::string> texts{"Tom & Jerry", "a=b?c#d", "Caf\u00e9 \u00e0 L\u00fcbeck \u266a",
                                       "two\nlines\r\nand&to=evil@example.org", "%0D%0Abcc:x"};
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    opened.clear();
    // The mail goes to the desktop's own program, so there is no screen to return, and null is the
    // result here even on success. `opened` tells whether a mail was handed over.
    EXPECT_EQ(YVShareMailComposer::initWithData(Value{{"text", text}}), nullptr);
    ASSERT_EQ(opened.size(), 1u);
    const URL url = URL::parse(opened[0]);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "") << "no recipient";
    const auto pairs = test::decodeForm(url.query());
    // Exactly subject and body. An unencoded "&to=" in the text would show up here as a third
    // pair.
    ASSERT_EQ(pairs.size(), 2u);
    const auto expected = YVShareMailComposer::messageFor(Value{{"text", text}});
    std::string body = expected->body;
    // Line breaks travel as CRLF.
    std::string crlf;
    // Builds the expected body with every kind of line break turned into CRLF. A "\r" directly
    // before "\n" is skipped and the "\n" then writes the pair, so "two\nlines\r\nand" gives
    // "two\r\nlines\r\nand" with no break doubled.
    for (size_t i = 0; i < body.size(); ++i) {
      // The length is checked before looking ahead. A "\r" at the very end, or one without "\n"
      // after it, falls through and becomes a full CRLF.
      if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
      if (body[i] == '\n' || body[i] == '\r') {
        crlf += "\r\n";
      } else {
        crlf += body[i];
      }
    }
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"subject", "My Music Discovery"}));
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"body", crlf}));
  }
}

TEST_F(FacebookSharingTest, ARefusedMailGivesTheMailErrorAlert) {
  // Replaces the recording opener with one that refuses, as on a desktop without a mail program.
  ui::Application::setURLOpenerForTesting([](const std::string&) { return false; });
  EXPECT_EQ(ScreenRegistry::makeScreen(YVShareMailComposer::kClassName, [] {
              ScreenRequest request;
              request.command = Value{{"title", "Song"}};
              return request;
            }()),
            nullptr);
  ASSERT_TRUE(topAlert());
  EXPECT_EQ(topAlert()->title(), "Mail Error");
  EXPECT_EQ(topAlert()->message(), "Mail is disabled on this device");
  // Closed first, since the last check is that no alert is visible.
  closeAlerts();
  // No item worth a mail: no mail and no alert.
  YVShareMailComposer::initWithData(Value{{"id", "1"}});
  // The opener still refuses here, so the absence of an alert shows that an item with only an id
  // never gets as far as opening a mail.
  EXPECT_FALSE(topAlert());
}

}  // namespace
}  // namespace yarvo
