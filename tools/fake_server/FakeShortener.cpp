/*
 * Registers one route that answers every shorten request with a fresh numbered link, without
 * looking at the request.
 */
#include "FakeShortener.h"

#include <atomic>
#include <memory>

#include "platform/foundation/Value.h"
#include "support/FakeHttpServer.h"

namespace yarvo::tools {

void FakeShortener::serve(test::FakeHttpServer& http) {
  const std::string base = http.baseURL();
  // The handler outlives this call, so it shares ownership of the counter; the first link ends in
  // "s/1".
  auto counter = std::make_shared<std::atomic<int>>(0);
  http.route("GET", "/v3/shorten/", [base, counter](const test::FakeHttpRequest&, const auto& exchange) {
    const Value reply = {{"status_code", 200}, {"data", {{"url", base + "s/" + std::to_string(++*counter)}}}};
    exchange->reply(200, toJsonText(reply), {{"Content-Type", "application/json"}});
  });
}

}  // namespace yarvo::tools
