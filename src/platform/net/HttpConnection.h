#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/AuthChallenge.h"
#include "platform/net/HttpMessage.h"

namespace yarvo::platform::net {

class HttpConnection;

// Receives the events of one exchange, on the main loop, in this order:
// redirects and challenges (any number), then at most one response, its
// data in pieces, and last either finish or fail. Nothing follows a fail,
// a finish, or the connection's destruction or cancel.
class HttpConnectionDelegate {
 public:
  virtual ~HttpConnectionDelegate() = default;

  // A redirect to `to`; answer false to take the redirect reply itself as
  // the response. Credentials never follow a redirect to another host or
  // port.
  virtual bool connectionWillRedirect(HttpConnection& connection, const URL& to);
  // The server asks for authentication. The challenge may be answered now
  // or later; by default the 401 reply is taken as the response.
  virtual void connectionDidReceiveChallenge(HttpConnection& connection,
                                             const std::shared_ptr<AuthChallenge>& challenge);
  virtual void connectionDidReceiveResponse(HttpConnection& connection, const HttpResponse& response) = 0;
  virtual void connectionDidReceiveData(HttpConnection& connection, std::string_view data) = 0;
  virtual void connectionDidFinishLoading(HttpConnection& connection) = 0;
  // The exchange broke off (refused, closed early, timed out, cancelled
  // challenge); reason is for the log and carries no secret.
  virtual void connectionDidFail(HttpConnection& connection, const std::string& reason) = 0;
};

// One HTTP or HTTPS exchange run on the main loop. Destroying the
// connection (also from inside a delegate callback) stops it and ends all
// callbacks. The delegate is not owned and must outlive the connection.
// Main thread only. No request body, header value or credential is logged.
class HttpConnection final {
 public:
  // Starts the exchange; null when no connection can be made at all (an
  // invalid URL, a scheme other than http and https, no host).
  static std::unique_ptr<HttpConnection> start(HttpRequest request, HttpConnectionDelegate* delegate);

  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  // Stops the exchange; no callback follows.
  void cancel();
  // The URL now asked (after redirects).
  URL currentURL() const;

  struct Impl;

 private:
  explicit HttpConnection(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::net
