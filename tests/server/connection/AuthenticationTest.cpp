/*
 * Checks which credential a YVServer gives when an HTTP server demands a login, and what happens
 * to that credential afterwards. Most tests send real requests to a fake server that answers 401
 * until it gets the right password; the challenge is then met with the server's own credential, a
 * proposed one, or a scripted dialog whose answer arrives later through YVPasswordQuest. The last
 * test skips the network and passes hand-made challenges to answerChallenge. The dialog factory
 * sits in the shared test shell, so whoever installs it must remove it again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Scheduler.h"
#include "platform/net/HttpCredentialStorage.h"
#include "server/RequestRecorder.h"
#include "server/ServerFakes.h"
#include "server/connection/YVImageLoader.h"
#include "server/connection/YVPasswordQuest.h"
#include "server/YVServer.h"
#include "server/connection/YVServerAuthentication.h"
#include "support/FakeHttpServer.h"
#include "support/FakeMusicServer.h"
#include "support/model/ModelTestContext.h"

namespace yarvo {
namespace {

using platform::net::AuthChallenge;
using platform::net::HttpCredential;
using test::FakeHttpExchange;
using test::FakeHttpRequest;
using test::FakeHttpServer;
using test::FakeMusicServer;
using test::RequestRecorder;

// The request sent by these tests. Its content does not affect the outcome, because the fake is
// told to give one fixed result.
const Value kStatus = Value::parse(R"(["serverstatus",0,50])");

// The password dialog seam with a scripted user behind it.
struct FakePasswordDialog : YVPasswordDialog {
  std::shared_ptr<YVServer> server;
  std::shared_ptr<AuthChallenge> challenge;
  // Empty when the challenge came without a proposal.
  std::optional<HttpCredential> credential;
  std::function<void(FakePasswordDialog&)> user;

  void setServer(const std::shared_ptr<YVServer>& s, const std::shared_ptr<AuthChallenge>& c,
                 const std::optional<HttpCredential>& proposed) override {
    server = s;
    challenge = c;
    credential = proposed;
    // Runs last, so the script finds server, challenge and credential already filled in.
    if (user) user(*this);
  }
};

// Installs the dialog factory for as long as it lives. The factory keeps a pointer to this object,
// so it must not be copied or moved, and the destructor has to take the factory out again.
struct DialogSeam {
  // Keeps the dialogs alive after the request has finished, so that tests can count them and look
  // at what they were given.
  std::vector<std::shared_ptr<FakePasswordDialog>> shown;
  // What the user does with each dialog shown, by its number (0 first);
  // nothing: the dialog stays open.
  std::function<void(FakePasswordDialog&, size_t)> user;

  DialogSeam() {
    test::shell().passwordDialog = [this]() -> std::shared_ptr<YVPasswordDialog> {
      auto dialog = std::make_shared<FakePasswordDialog>();
      // Taken before the dialog is added, so the first one gets number 0.
      const size_t number = shown.size();
      dialog->user = [this, number](FakePasswordDialog& d) {
        // The script is looked up when the dialog is shown, not when it is made, so a test can set
        // user after creating the seam.
        if (user) user(d, number);
      };
      shown.push_back(dialog);
      return dialog;
    };
  }
  ~DialogSeam() { test::shell().passwordDialog = nullptr; }
};

// Types the password later, from the main loop, as a person would.
void typeLater(FakePasswordDialog& d, const std::string& user, const std::string& password) {
  // The pointers are copied because the callback runs 20 ms later, when the reference d may no
  // longer be valid. The copies also keep the challenge alive until it is answered.
  auto server = d.server;
  auto challenge = d.challenge;
  platform::Scheduler::main().after(0.02, [=] { YVPasswordQuest::confirm(server, challenge, user, password); });
}

// Counts requests whose header matches this user and password exactly; requests with other
// credentials or none are left out.
size_t requestsWithAuthorization(const FakeHttpServer& http, const std::string& user, const std::string& password) {
  size_t n = 0;
  for (const auto& r : http.requests()) {
    if (r.header("Authorization") == FakeHttpServer::basicAuthorization(user, password)) ++n;
  }
  return n;
}

size_t requestsWithAnyAuthorization(const FakeHttpServer& http) {
  size_t n = 0;
  for (const auto& r : http.requests()) n += r.header("Authorization").has_value();
  return n;
}

// A server that demands a login, and the model object that talks to it. The fake is declared
// first, so it is destroyed last and outlives the YVServer using its address.
struct ProtectedServer {
  FakeMusicServer fake;
  std::shared_ptr<YVServer> server;
  ProtectedServer() {
    fake.http().requireBasicAuth("Music Server", "alice", "right");
    fake.replyWithResult(Value{{"ok", 1}});
    server = YVServer::initWithURLString(fake.baseURL());
  }
  // Returns the recorder so that waitForOutcome can be chained to the call.
  RequestRecorder& ask(RequestRecorder& target) {
    server->requestCMD(kStatus, {}, target.resultAction(), target.errorAction());
    return target;
  }
};

TEST(ServerAuthentication, WithoutDialogTheChallengeIsCancelled) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  RequestRecorder target;
  ASSERT_TRUE(p.ask(target).waitForOutcome());
  // A cancelled challenge ends in the plain connect error without a status code. A request that
  // goes on without a credential ends with "code 401" instead, as the foreign host test shows.
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  EXPECT_EQ(p.fake.http().requestCount(), 1u);
}

TEST(ServerAuthentication, PasswordGivenInTheDialogReachesTheServer) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  DialogSeam dialogs;
  dialogs.user = [](FakePasswordDialog& d, size_t) { typeLater(d, "alice", "right"); };
  RequestRecorder target;
  ASSERT_TRUE(p.ask(target).waitForOutcome());
  EXPECT_EQ(target.results, (std::vector<Value>{Value{{"ok", 1}}}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0]->server, p.server);
  EXPECT_FALSE(dialogs.shown[0]->credential);
  EXPECT_EQ(dialogs.shown[0]->challenge->protectionSpace().realm, "Music Server");
  ASSERT_TRUE(p.server->URLCredential());
  EXPECT_EQ(p.server->URLCredential()->user, "alice");
  // A confirmed password is stored permanently, which is what lets a later run propose it again.
  EXPECT_EQ(p.server->URLCredential()->persistence, HttpCredential::Persistence::Permanent);
  // The first request was refused with a 401 and the second carried the password from the dialog.
  EXPECT_EQ(p.fake.http().requestCount(), 2u);
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "right"), 1u);

  // Later requests answer their challenge with the server's credential.
  RequestRecorder again;
  ASSERT_TRUE(p.ask(again).waitForOutcome());
  EXPECT_EQ(again.results.size(), 1u);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "right"), 2u);
}

TEST(ServerAuthentication, StoredCredentialIsUsedOnceAndARefusedOneIsNotRetried) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  DialogSeam dialogs;
  // First try: wrong password; then the user gives up.
  dialogs.user = [](FakePasswordDialog& d, size_t number) {
    // The stale credential is refused and opens dialog 0, which sends "wrong"; that is refused too
    // and opens dialog 1, where the user cancels. This makes two requests and two dialogs.
    if (number == 0) {
      typeLater(d, "alice", "wrong");
    } else {
      YVPasswordQuest::cancel(d.challenge);
    }
  };
  p.server->setURLCredential(HttpCredential{"alice", "stale", HttpCredential::Persistence::ForSession});
  RequestRecorder target;
  ASSERT_TRUE(p.ask(target).waitForOutcome());
  EXPECT_EQ(target.errors, (std::vector<std::string>{"[CONN] Connect error."}));
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "stale"), 1u);
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "wrong"), 1u);
  // The stale credential went with the first try: no request without one.
  EXPECT_EQ(p.fake.http().requestCount(), 2u);
  EXPECT_EQ(dialogs.shown.size(), 2u);
  // Neither refused credential is kept.
  EXPECT_FALSE(p.server->URLCredential());
  // The refused password must leave the shared storage as well, or it would be proposed at the
  // next challenge.
  EXPECT_FALSE(platform::net::HttpCredentialStorage::defaultCredential(
      dialogs.shown[0]->challenge->protectionSpace()));
}

// Once the server's credential is known, its requests carry it from the
// first try: none is refused with a 401 first.
TEST(ServerAuthentication, AKnownCredentialGoesWithEveryRequestFromTheFirstTry) {
  test::FakeStreams quietStreams;
  ProtectedServer p;
  p.server->setURLCredential(HttpCredential{"alice", "right", HttpCredential::Persistence::ForSession});
  for (int i = 0; i < 3; ++i) {
    RequestRecorder target;
    ASSERT_TRUE(p.ask(target).waitForOutcome());
    EXPECT_EQ(target.results.size(), 1u);
  }
  // Three calls make exactly three requests; a 401 before each answer would have made six.
  EXPECT_EQ(p.fake.http().requestCount(), 3u);
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "right"), 3u);
}

TEST(ServerAuthentication, AcceptedPasswordIsProposedAfterARestart) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  {
    // The inner scope removes the dialog before the second request, so that request can succeed
    // only with the password stored from the first.
    DialogSeam dialogs;
    dialogs.user = [](FakePasswordDialog& d, size_t) { typeLater(d, "alice", "right"); };
    RequestRecorder target;
    ASSERT_TRUE(p.ask(target).waitForOutcome());
    ASSERT_EQ(target.results.size(), 1u);
  }
  // As in a new run: the server holds no credential, no dialog can show.
  p.server->setURLCredential(std::nullopt);
  RequestRecorder target;
  ASSERT_TRUE(p.ask(target).waitForOutcome());
  EXPECT_EQ(target.results.size(), 1u);
  // The server takes over the proposed credential once it has been used.
  ASSERT_TRUE(p.server->URLCredential());
  EXPECT_EQ(p.server->URLCredential()->password, "right");
}

TEST(ServerAuthentication, ForeignHostNeverGetsTheCredential) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  p.server->setURLCredential(HttpCredential{"alice", "right", HttpCredential::Persistence::ForSession});
  DialogSeam dialogs;
  dialogs.user = [](FakePasswordDialog& d, size_t) { typeLater(d, "alice", "right"); };

  FakeMusicServer foreign;
  // The foreign server accepts the very same login, so a credential sent there by mistake would
  // show up as a success as well as in the headers.
  foreign.http().requireBasicAuth("Elsewhere", "alice", "right");
  foreign.serveImage("/cover.png", "png");

  // A full image URL on another host and port.
  RequestRecorder image;
  auto loader = YVImageLoader::ImageLoaderWithServer(p.server, foreign.baseURL() + "cover.png");
  loader->setTarget(image.imageAction(), image.errorAction());
  loader->call();
  ASSERT_TRUE(image.waitForOutcome());
  EXPECT_EQ(image.errors, (std::vector<std::string>{"[CONN] Connect error, code 401."}));

  // A redirect of the server's own reply to another host and port.
  const std::string elsewhere = foreign.baseURL() + "jsonrpc.js";
  // A 307 redirect keeps the method and body, so the complete JSON-RPC request is repeated at the
  // foreign address.
  p.fake.onJsonRpc([elsewhere](const Value&, const std::shared_ptr<FakeHttpExchange>& e) { e->redirect(307, elsewhere); });
  RequestRecorder redirected;
  ASSERT_TRUE(p.ask(redirected).waitForOutcome());
  EXPECT_EQ(redirected.errors, (std::vector<std::string>{"[CONN] Connect error, code 401."}));

  // One request for the image and one for the redirect: neither is tried a second time after its
  // 401.
  EXPECT_EQ(foreign.http().requestCount(), 2u);
  EXPECT_EQ(requestsWithAnyAuthorization(foreign.http()), 0u);
  EXPECT_TRUE(dialogs.shown.empty());
  // The server's own host still got it.
  EXPECT_EQ(requestsWithAuthorization(p.fake.http(), "alice", "right"), 1u);
  ASSERT_TRUE(p.server->URLCredential());
}

TEST(ServerAuthentication, DialogAnsweredAfterTheRequestWasCancelledDoesNothing) {
  // The current server would open its stream; these fakes speak no Bayeux.
  test::FakeStreams quietStreams;
  ProtectedServer p;
  DialogSeam dialogs;  // the user does not answer yet
  RequestRecorder target;
  // Built directly instead of through ask, because the test needs the request object to cancel it.
  auto request = YVJSONRPCRequest::RequestWithServer(p.server, {}, kStatus);
  request->setTarget(target.resultAction(), target.errorAction());
  request->call();
  ASSERT_TRUE(platform::runloop::runUntil([&] { return dialogs.shown.size() == 1; }, 10));
  request->cancel();
  request.reset();
  // The dialog still holds the challenge although its request is cancelled and released.
  // Confirming it now must neither send a request nor report an outcome.
  YVPasswordQuest::confirm(dialogs.shown[0]->server, dialogs.shown[0]->challenge, "alice", "right");
  // Gives a wrongly started retry time to arrive before the counts are checked.
  platform::runloop::runFor(0.1);
  EXPECT_EQ(target.outcomes(), 0u);
  EXPECT_EQ(p.fake.http().requestCount(), 1u);
}

TEST(ServerAuthentication, ChallengeAnswerTable) {
  test::FakeStreams quietStreams;
  // Nothing is contacted here: the address just fixes the host and port with which the challenges
  // are compared.
  const auto server = YVServer::initWithURLString("localhost:9000");
  ASSERT_TRUE(server);
  // Both credentials have the same user, so the password tells which of them was used.
  const HttpCredential stored{"alice", "stored", HttpCredential::Persistence::ForSession};
  const HttpCredential proposed{"alice", "proposed", HttpCredential::Persistence::Permanent};
  enum class Outcome { Stored, Proposed, Dialog, Cancelled, WithoutCredential };
  // Host and port are compared first, the host without regard to case; a mismatch continues
  // without a credential. On a match, no failures means the stored credential, or else the
  // proposed one. After one failure the proposed one is used, and after two the dialog asks even
  // if there is a proposal. With one failure and nothing proposed, the dialog comes at once.
  struct Case {
    const char* what;
    const char* host;
    int port;
    int failures;
    bool hasStored, hasProposed, dialogAvailable;
    Outcome outcome;
    bool keepsCredential;  // the server holds a credential afterwards
  } cases[] = {
      {"first try, stored", "localhost", 9000, 0, true, true, true, Outcome::Stored, true},
      {"first try, only proposed", "localhost", 9000, 0, false, true, true, Outcome::Proposed, true},
      {"second try, proposed", "localhost", 9000, 1, true, true, true, Outcome::Proposed, true},
      {"third try asks even with a proposal", "localhost", 9000, 2, true, true, true, Outcome::Dialog, false},
      {"nothing proposed", "localhost", 9000, 1, false, false, true, Outcome::Dialog, false},
      {"no dialog can show", "localhost", 9000, 2, true, true, false, Outcome::Cancelled, false},
      {"host in other case", "LocalHost", 9000, 0, true, false, true, Outcome::Stored, true},
      {"another port", "localhost", 9001, 0, true, true, true, Outcome::WithoutCredential, true},
      {"another host", "127.0.0.2", 9000, 0, true, true, true, Outcome::WithoutCredential, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one server, so its credential is set anew each time and nothing carries over
    // from the previous row.
    server->setURLCredential(c.hasStored ? std::optional<HttpCredential>(stored) : std::nullopt);
    int dialogs = 0;
    std::optional<HttpCredential> dialogGot;
    test::shell().passwordDialog = [&]() -> std::shared_ptr<YVPasswordDialog> {
      // A null dialog stands for a shell that cannot show one; the challenge must then be
      // cancelled, not left waiting.
      if (!c.dialogAvailable) return nullptr;
      ++dialogs;
      auto dialog = std::make_shared<FakePasswordDialog>();
      // This script just records what it was given and never answers, which is why the Dialog
      // outcome expects no answer yet.
      dialog->user = [&](FakePasswordDialog& d) { dialogGot = d.credential; };
      return dialog;
    };
    std::optional<AuthChallenge::Answer> answer;
    std::optional<HttpCredential> answeredWith;
    auto challenge = std::make_shared<AuthChallenge>(
        platform::net::ProtectionSpace{c.host, c.port, "http", "Music Server", "Basic"}, c.failures,
        c.hasProposed ? std::optional<HttpCredential>(proposed) : std::nullopt,
        [&](AuthChallenge::Answer a, const HttpCredential* given) {
          answer = a;
          // The pointer is null for answers without a credential, so it is tested before the value
          // is copied.
          if (given) answeredWith = *given;
        });
    YVServerAuthentication::answerChallenge(server, challenge);
    // The factory refers to local variables of this loop pass and has to go before they do.
    test::shell().passwordDialog = nullptr;

    switch (c.outcome) {
      case Outcome::Stored:
      case Outcome::Proposed:
        ASSERT_EQ(answer, AuthChallenge::Answer::UseCredential);
        ASSERT_TRUE(answeredWith);
        EXPECT_EQ(answeredWith->password, c.outcome == Outcome::Stored ? "stored" : "proposed");
        // The credential used becomes the server's own: in "second try, proposed" the stored one
        // is replaced by the proposed one.
        EXPECT_EQ(server->URLCredential()->password, answeredWith->password);
        EXPECT_EQ(dialogs, 0);
        break;
      case Outcome::Dialog:
        EXPECT_FALSE(answer);  // the dialog answers later
        EXPECT_EQ(dialogs, 1);
        // The dialog receives a credential exactly when the challenge carried a proposal.
        EXPECT_EQ(dialogGot.has_value(), c.hasProposed);
        break;
      case Outcome::Cancelled:
        EXPECT_EQ(answer, AuthChallenge::Answer::Cancel);
        break;
      case Outcome::WithoutCredential:
        EXPECT_EQ(answer, AuthChallenge::Answer::ContinueWithoutCredential);
        // A challenge from another host or port must not ask the user, even though a dialog could
        // be shown.
        EXPECT_EQ(dialogs, 0);
        break;
    }
    // Asking or cancelling drops the server's credential, as it has been refused by then. A
    // foreign challenge says nothing about it and leaves it in place.
    EXPECT_EQ(server->URLCredential().has_value(), c.keepsCredential);
  }
}

}  // namespace
}  // namespace yarvo
