#pragma once

// What the link tests share: settings of the services file set for one
// test, answers to HEAD requests on the fake HTTP server, and waiting on
// the real loop for exchanges.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ServiceSettings.h"
#include "support/FakeHttpServer.h"

namespace yarvo::test {

// Service settings through the environment, removed again when it goes.
class ScopedServiceSettings {
 public:
  ScopedServiceSettings() = default;
  ScopedServiceSettings(std::initializer_list<std::pair<std::pair<const char*, const char*>, std::string>> values) {
    for (const auto& [key, value] : values) set(key.first, key.second, value);
  }
  ~ScopedServiceSettings() {
    for (const auto& name : m_names) unsetenv(name.c_str());
  }
  ScopedServiceSettings(const ScopedServiceSettings&) = delete;
  ScopedServiceSettings& operator=(const ScopedServiceSettings&) = delete;

  void set(const char* section, const char* key, const std::string& value) {
    const std::string name = platform::services::environmentName(section, key);
    setenv(name.c_str(), value.c_str(), 1);
    m_names.push_back(name);
  }
  void link(const char* key, const std::string& host) { set("links", key, host); }

 private:
  std::vector<std::string> m_names;
};

// "127.0.0.1:<port>" of a fake server, as a host setting.
inline std::string hostOf(const FakeHttpServer& server) { return "127.0.0.1:" + std::to_string(server.port()); }

// The head of an answer to HEAD: the status, the MIME type and the length
// it states (none: no Content-Length), no body.
inline void answerHead(const std::shared_ptr<FakeHttpExchange>& exchange, int status, const std::string& mimeType,
                       std::optional<size_t> length) {
  FakeHeaders headers;
  if (!mimeType.empty()) headers.emplace_back("Content-Type", mimeType);
  if (length) {
    exchange->beginReply(status, headers, *length);
  } else {
    headers.emplace_back("Connection", "close");
    exchange->beginReply(status, headers, std::nullopt);
  }
  exchange->close();
}

// Runs the loop until the condition holds (at most 10 s of real time).
template <class F>
bool waitFor(F&& condition, double seconds = 10) {
  return platform::runloop::runUntil(std::forward<F>(condition), seconds);
}

}  // namespace yarvo::test
