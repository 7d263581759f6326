#pragma once

#include <memory>
#include <optional>
#include <string>

namespace yarvo::platform {

// The protected store for passwords and tokens: the desktop's secret
// service, or an in-memory store where none runs (tests, CI, headless
// machines; YARVO_CREDENTIALS=memory forces it). A secret is never written
// to a file or log by this layer. Main thread only: the secret service
// answers on the main loop, which runs while a call waits.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  static CredentialStore& shared();
  // Replaces the shared store with a fresh in-memory one (tests).
  static void useInMemoryStore();

  // service: the item's purpose ("partymode"); account: whose it is.
  virtual bool store(const std::string& service, const std::string& account, const std::string& secret) = 0;
  virtual std::optional<std::string> read(const std::string& service, const std::string& account) = 0;
  virtual bool remove(const std::string& service, const std::string& account) = 0;
};

}  // namespace yarvo::platform
