#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/net/AuthChallenge.h"
#include "platform/net/HttpCredential.h"
#include "platform/ui/TextField.h"
#include "shell/YVPasswordScreen.h"

namespace yarvo {

class YVServer;

// The server password dialog (the "PasswordQuest" layout), shown by the
// shell inside its own navigation when a server's request meets a
// challenge it cannot answer: the prompt (tag 2), the server's address
// (tag 3), the user name (tag 4) and the password (tag 5). Done gives the
// typed credential to the server that asked (and its own streaming
// connection) and answers the challenge with it; Cancel cancels the
// challenge, so the request ends with its connection error. Upright
// portrait only. Main thread only.
class YVUIPassword final : public YVPasswordScreen, public platform::ui::TextFieldDelegate {
 public:
  static constexpr int kPromptTag = 2;
  static constexpr int kServerTag = 3;
  static constexpr int kUserTag = 4;
  static constexpr int kPasswordTag = 5;

  YVUIPassword();
  ~YVUIPassword() override;

  // --- YVPasswordDialog ---
  void setServer(const std::shared_ptr<YVServer>& server,
                 const std::shared_ptr<platform::net::AuthChallenge>& challenge,
                 const std::optional<platform::net::HttpCredential>& credential) override;

  // --- YVPasswordScreen ---
  bool isActive() const override { return m_active; }
  void setActive(bool active) override { m_active = active; }

  const std::shared_ptr<platform::net::AuthChallenge>& challenge() const { return m_challenge; }
  void setChallenge(std::shared_ptr<platform::net::AuthChallenge> challenge) { m_challenge = std::move(challenge); }

  void done();
  void cancel();

  platform::ui::TextField* userField();
  platform::ui::TextField* passwordField();

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation) const override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

 private:
  // Forgets the challenge, clears the mark and takes the dialog away.
  void finish();

  std::shared_ptr<platform::net::AuthChallenge> m_challenge;
  std::weak_ptr<YVServer> m_server;
  bool m_active = false;
};

}  // namespace yarvo
