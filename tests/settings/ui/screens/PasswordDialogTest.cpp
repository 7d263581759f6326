// The server password dialog as the application shows it, against a fake
// server that wants Basic authentication: Done answers with the typed
// credential (given only to the server that asked and its own stream),
// Cancel ends the request with its connection error, a second challenge
// while the dialog is up is cancelled, and empty fields go as they are.
#include <memory>

#include "app/YarvoAppAppDelegate.h"
#include "platform/ui/Label.h"
#include "server/RequestRecorder.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"
#include "settings/ui/screens/SettingsTestSupport.h"
#include "settings/ui/screens/YVUIPassword.h"
#include "shell/YVTabBarInterface.h"
#include "support/FakeMusicServer.h"
#include "support/ui/ShellDoubles.h"

namespace yarvo {
namespace {

using namespace platform::ui;
using test::FakeHttpServer;
using test::RequestRecorder;

const Value kStatus = Value::parse(R"(["serverstatus",0,50])");

// The JSON-RPC requests that carried the credential (the stream, which
// tries the dialog's answer too, is not counted).
size_t requestsWith(const FakeHttpServer& http, const std::string& user, const std::string& password) {
  size_t n = 0;
  for (const auto& r : http.requests()) {
    n += r.path == "/jsonrpc.js" && r.header("Authorization") == FakeHttpServer::basicAuthorization(user, password);
  }
  return n;
}

struct PasswordDialog : test::SettingsScreenTest {
  std::unique_ptr<YarvoAppAppDelegate> delegate;
  std::unique_ptr<test::FakeMusicServer> fake;
  std::shared_ptr<YVServer> current;
  std::shared_ptr<YVServer> asking;

  void SetUp() override {
    test::SettingsScreenTest::SetUp();
    test::registerFakeNowPlaying();
    delegate = std::make_unique<YarvoAppAppDelegate>(YarvoAppAppDelegate::Options{.searchServers = false, .tablet = false});
    ASSERT_TRUE(delegate->didFinishLaunching());
    advance(0);
    // The current server is another one; nothing listens there.
    current = YVServer::initWithURLString("127.0.0.1:1");
    YVServer::setCurrentServer(current);
  }
  void TearDown() override {
    delegate.reset();
    advance(1);
    fake.reset();
    test::SettingsScreenTest::TearDown();
  }
  void protect(const std::string& user, const std::string& password) {
    fake = std::make_unique<test::FakeMusicServer>();
    fake->http().requireBasicAuth("Music Server", user, password);
    fake->replyWithResult(Value{{"ok", 1}});
    asking = YVServer::initWithURLString(fake->baseURL());
    asking->setURLCredential(std::nullopt);
  }
  void ask(RequestRecorder& target) { asking->requestCMD(kStatus, {}, target.resultAction(), target.errorAction()); }
  ViewController* modal() { return delegate->tabBarController()->containerController().modalViewController(); }
  // The dialog once the request has met the challenge, shown.
  YVUIPassword* shownDialog() {
    // The dialog is presented 0.5 s after the challenge met it.
    const bool shown = platform::runloop::runUntil(
        [&] {
          advance(0.1);
          return modal() != nullptr;
        },
        5);
    if (!shown) return nullptr;
    auto* nav = dynamic_cast<NavigationController*>(modal());
    return nav ? dynamic_cast<YVUIPassword*>(nav->topViewController()) : nullptr;
  }
  static std::string serverLine(YVUIPassword& dialog) {
    auto* label = dynamic_cast<Label*>(dialog.view()->viewWithTag(YVUIPassword::kServerTag));
    return label ? label->text() : "";
  }
};

TEST_F(PasswordDialog, DoneAnswersWithTheTypedCredentialForTheAskingServerOnly) {
  protect("alice", "right");
  RequestRecorder target;
  ask(target);
  YVUIPassword* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isActive());
  EXPECT_EQ(dialog->title(), "Password");
  EXPECT_EQ(serverLine(*dialog), asking->urlIdentity());
  EXPECT_EQ(dialog->userField()->placeholder(), "Username");
  EXPECT_EQ(dialog->passwordField()->placeholder(), "Password");
  EXPECT_TRUE(dialog->passwordField()->isSecureTextEntry());
  EXPECT_TRUE(dialog->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
  EXPECT_FALSE(dialog->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
  EXPECT_FALSE(dialog->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));

  // Return in the user name moves on; Return in the password is Done.
  typeAndReturn(*dialog->userField(), "alice");
  EXPECT_TRUE(dialog->isActive());
  EXPECT_TRUE(dialog->passwordField()->isFirstResponder());
  typeAndReturn(*dialog->passwordField(), "right");
  EXPECT_FALSE(dialog->isActive());
  ASSERT_TRUE(target.waitForOutcome());
  EXPECT_EQ(target.results, (std::vector<Value>{Value{{"ok", 1}}}));
  EXPECT_EQ(requestsWith(fake->http(), "alice", "right"), 1u);

  ASSERT_TRUE(asking->URLCredential());
  EXPECT_EQ(asking->URLCredential()->user, "alice");
  EXPECT_EQ(asking->URLCredential()->persistence, platform::net::HttpCredential::Persistence::Permanent);
  ASSERT_NE(asking->notificationStream(), nullptr);
  ASSERT_TRUE(asking->notificationStream()->credentials());
  EXPECT_EQ(asking->notificationStream()->credentials()->password, "right");
  // The current server and its stream get nothing.
  EXPECT_FALSE(current->URLCredential());
  EXPECT_FALSE(current->notificationStream()->credentials());
  // The dialog went away and keeps no password text.
  advance(1);
  EXPECT_EQ(modal(), nullptr);
  EXPECT_EQ(dialog->passwordField()->text(), "");
}

TEST_F(PasswordDialog, CancelEndsTheRequestWithItsConnectionError) {
  protect("alice", "right");
  RequestRecorder target;
  ask(target);
  YVUIPassword* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->cancel();
  ASSERT_TRUE(target.waitForOutcome());
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  EXPECT_FALSE(dialog->isActive());
  EXPECT_FALSE(asking->URLCredential());
  advance(1);
  EXPECT_EQ(modal(), nullptr);
}

TEST_F(PasswordDialog, ASecondChallengeWhileTheDialogIsUpIsCancelled) {
  protect("alice", "right");
  RequestRecorder first;
  ask(first);
  YVUIPassword* dialog = shownDialog();
  ASSERT_NE(dialog, nullptr);
  RequestRecorder second;
  ask(second);
  ASSERT_TRUE(second.waitForOutcome());
  EXPECT_EQ(second.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  // The open question is still the first one's.
  EXPECT_EQ(first.outcomes(), 0u);
  dialog->userField()->setText("alice");
  dialog->passwordField()->setText("right");
  dialog->done();
  ASSERT_TRUE(first.waitForOutcome());
  EXPECT_EQ(first.results.size(), 1u);
}

TEST_F(PasswordDialog, EmptyFieldsGoAsTheyAre) {
  std::vector<std::pair<platform::net::AuthChallenge::Answer, std::optional<platform::net::HttpCredential>>> answers;
  auto challenge = std::make_shared<platform::net::AuthChallenge>(
      platform::net::ProtectionSpace{"127.0.0.1", 2, "http", "Music Server", "Basic"}, 0, std::nullopt,
      [&](platform::net::AuthChallenge::Answer answer, const platform::net::HttpCredential* credential) {
        answers.emplace_back(answer, credential ? std::optional(*credential) : std::nullopt);
      });
  auto server = YVServer::initWithURLString("127.0.0.1:2");
  auto dialog = std::make_shared<YVUIPassword>();
  dialog->setServer(server, challenge, std::nullopt);
  EXPECT_EQ(dialog->userField()->text(), "");
  dialog->done();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, platform::net::AuthChallenge::Answer::UseCredential);
  ASSERT_TRUE(answers[0].second);
  EXPECT_EQ(answers[0].second->user, "");
  EXPECT_EQ(answers[0].second->password, "");
  ASSERT_TRUE(server->URLCredential());
  EXPECT_EQ(server->URLCredential()->user, "");
  EXPECT_EQ(dialog->challenge(), nullptr);
}

TEST_F(PasswordDialog, AProposedCredentialFillsTheFields) {
  auto dialog = std::make_shared<YVUIPassword>();
  auto server = YVServer::initWithURLString("127.0.0.1:2");
  dialog->setServer(server, nullptr, platform::net::HttpCredential{"bob", "old", {}});
  EXPECT_EQ(dialog->userField()->text(), "bob");
  EXPECT_EQ(dialog->passwordField()->text(), "old");
  EXPECT_EQ(serverLine(*dialog), server->urlIdentity());
}

}  // namespace
}  // namespace yarvo
