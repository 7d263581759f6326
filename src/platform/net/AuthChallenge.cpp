#include "platform/net/AuthChallenge.h"

namespace yarvo::platform::net {

AuthChallenge::AuthChallenge(ProtectionSpace space, int previousFailureCount,
                             std::optional<HttpCredential> proposed, Responder responder)
    : m_space(std::move(space)),
      m_previousFailureCount(previousFailureCount),
      m_proposed(std::move(proposed)),
      m_responder(std::move(responder)) {}

void AuthChallenge::useCredential(const HttpCredential& credential) { answer(Answer::UseCredential, &credential); }

void AuthChallenge::continueWithoutCredential() { answer(Answer::ContinueWithoutCredential, nullptr); }

void AuthChallenge::cancel() { answer(Answer::Cancel, nullptr); }

void AuthChallenge::answer(Answer answer, const HttpCredential* credential) {
  if (m_answered) return;
  m_answered = true;
  // Move the responder out first: answering may end the connection, which
  // may in turn drop the last reference to this challenge.
  Responder responder = std::move(m_responder);
  m_responder = nullptr;
  if (responder) responder(answer, credential);
}

}  // namespace yarvo::platform::net
