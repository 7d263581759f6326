#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpMessage.h"

namespace yarvo::platform::net::detail {

// What one leg of an HTTP exchange reports, on the main loop, in this
// order: the head of the response (once), its body in pieces, then either
// the end or a failure. Nothing follows a failure or the end, and nothing
// follows once the wire is destroyed (also from inside one of these).
struct HttpWireEvents {
  std::function<void(int status, const HttpHeaders& headers)> head;
  std::function<void(std::string_view bytes)> data;
  std::function<void()> end;
  // reason: a fixed text for the log; it never carries the URL.
  std::function<void(const std::string& reason)> fail;
};

// A copy of an event to call: the wire may be destroyed, its events with
// it, while the event runs.
template <typename F>
F call(const F& event) {
  return event;
}

// One request sent and its response read, nothing more: redirects and
// challenges are the caller's. Destroying it stops it. Main thread only.
class HttpWire {
 public:
  virtual ~HttpWire() = default;

  // Through the platform's connection manager, which keeps connections
  // alive between exchanges and may send a request again by itself when a
  // kept connection turns out to be closed: for requests that may be
  // repeated.
  static std::unique_ptr<HttpWire> pooled(const HttpRequest& request, HttpWireEvents events);
  // On a connection of its own, closed after the response: the request
  // goes out once, and a connection that breaks before the response is
  // complete is a failure.
  static std::unique_ptr<HttpWire> singleAttempt(const HttpRequest& request, HttpWireEvents events);
};

}  // namespace yarvo::platform::net::detail
