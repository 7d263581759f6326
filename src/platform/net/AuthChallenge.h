#pragma once

#include <functional>
#include <optional>

#include "platform/net/HttpCredential.h"

namespace yarvo::platform::net {

// One HTTP authentication challenge (a 401 with a Basic realm) of a running
// connection. The delegate may answer at once or later (after a dialog);
// the connection waits meanwhile. Only the first answer counts, and an
// answer after the connection has ended does nothing. Main thread only.
class AuthChallenge final {
 public:
  enum class Answer { UseCredential, ContinueWithoutCredential, Cancel };
  using Responder = std::function<void(Answer, const HttpCredential*)>;

  AuthChallenge(ProtectionSpace space, int previousFailureCount, std::optional<HttpCredential> proposed,
                Responder responder);

  const ProtectionSpace& protectionSpace() const { return m_space; }
  // How many challenges of this space the exchange has met before this one.
  int previousFailureCount() const { return m_previousFailureCount; }
  // The credential the platform holds for this space, unless the server has
  // already refused it in this exchange.
  const std::optional<HttpCredential>& proposedCredential() const { return m_proposed; }

  // Re-issues the request with the credential (sent to this space only).
  void useCredential(const HttpCredential& credential);
  // The 401 reply reaches the delegate as the response.
  void continueWithoutCredential();
  // The exchange fails.
  void cancel();

  bool isAnswered() const { return m_answered; }

 private:
  void answer(Answer answer, const HttpCredential* credential);

  ProtectionSpace m_space;
  int m_previousFailureCount;
  std::optional<HttpCredential> m_proposed;
  Responder m_responder;
  bool m_answered = false;
};

}  // namespace yarvo::platform::net
