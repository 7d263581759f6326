#pragma once

// An HTTP/1.1 server on a loopback port whose answers each test scripts by
// route. Handlers run on the server thread and answer through an exchange,
// at once or later from any thread (a handler that does not answer leaves
// the client waiting). Every request is recorded, headers included, so a
// test can see what the client sent.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackTcpServer.h"

namespace yarvo::test {

using FakeHeaders = std::vector<std::pair<std::string, std::string>>;

struct FakeHttpRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string path;
  std::string query;
  FakeHeaders headers;
  std::string body;

  std::optional<std::string> header(const std::string& name) const;
};

// The answer to one request. Any thread; only the first answer is sent.
class FakeHttpExchange {
 public:
  explicit FakeHttpExchange(std::shared_ptr<LoopbackConnection> connection);

  // A complete reply with Content-Length, then the connection closes.
  void reply(int status, const std::string& body, const FakeHeaders& headers = {});
  void redirect(int status, const std::string& location);
  // Announces declaredLength bytes, sends only the partial body and closes.
  void closeMidReply(int status, size_t declaredLength, const std::string& partialBody);
  // Sends the bytes as they are (not HTTP, say) and closes.
  void sendRawAndClose(const std::string& bytes);
  // A reply in pieces: the head announcing declaredLength body bytes (or
  // none, with the body ending at close), then body pieces, then close.
  void beginReply(int status, const FakeHeaders& headers, std::optional<size_t> declaredLength);
  void sendBody(const std::string& bytes);
  // Bytes as they are, keeping the connection open, for replies framed by
  // the caller (a streaming reply, a head that keeps the connection).
  // Claims the answer, so a later reply() sends nothing.
  void sendRaw(const std::string& bytes);
  // Closes the connection (also without a word, when nothing was sent).
  void close();
  bool answered() const;
  // Told the status of the answer once it goes out (0 for raw bytes or a
  // close without a word), on the thread that answers.
  void setAnswerObserver(std::function<void(int status)> observer);
  // The connection the request came on; further requests on it get
  // exchanges of their own.
  const std::shared_ptr<LoopbackConnection>& connection() const { return m_connection; }

 private:
  bool claim(int status);
  std::shared_ptr<LoopbackConnection> m_connection;
  mutable std::mutex m_mutex;
  bool m_answered = false;
  std::function<void(int)> m_answerObserver;
};

using FakeHttpHandler = std::function<void(const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>&)>;

class FakeHttpServer {
 public:
  FakeHttpServer();
  // On another loopback address (127.0.0.0/8), as a second machine would
  // be; throws when it cannot be bound.
  explicit FakeHttpServer(const std::string& address);
  ~FakeHttpServer();

  // Stops serving: the thread ends and every connection closes; no handler
  // runs afterwards.
  void stop();

  uint16_t port() const;
  // "http://<address>:<port>/"
  std::string baseURL() const;
  const std::string& address() const { return m_address; }

  // Routes by exact path (the query is not part of it); method "*" matches
  // any. A later route for the same method and path replaces the earlier.
  // Paths without a route go to the fallback, or answer 404 without one.
  void route(const std::string& method, const std::string& path, FakeHttpHandler handler);
  void fallback(FakeHttpHandler handler);
  // Every route then wants this user and password by Basic authentication;
  // other requests get 401 with the realm.
  void requireBasicAuth(const std::string& realm, const std::string& user, const std::string& password);
  // While held, the 401 replies wait (a refusal that arrives late); letting
  // go sends those waiting, in order.
  void holdRefusals(bool hold);
  // Told each request with the status of its answer when the answer goes
  // out (a request left waiting is told when it is answered); on the
  // thread that answers. Set before the first request.
  using RequestLog = std::function<void(const FakeHttpRequest& request, int status)>;
  void setRequestLog(RequestLog log);

  std::vector<FakeHttpRequest> requests() const;
  size_t requestCount() const;

  // Basic authorization value for a user and password.
  static std::string basicAuthorization(const std::string& user, const std::string& password);

 private:
  void dispatch(const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange);

  mutable std::mutex m_mutex;
  std::map<std::pair<std::string, std::string>, FakeHttpHandler> m_routes;
  FakeHttpHandler m_fallback;
  RequestLog m_requestLog;
  std::optional<std::pair<std::string, std::string>> m_auth;  // realm, expected value
  bool m_holdRefusals = false;
  std::vector<std::pair<std::shared_ptr<FakeHttpExchange>, std::string>> m_heldRefusals;  // with the realm
  std::vector<FakeHttpRequest> m_requests;
  std::string m_address = LoopbackTcpServer::kHost;
  std::unique_ptr<LoopbackTcpServer> m_server;
  uint16_t m_port = 0;

  class Handler;
};

}  // namespace yarvo::test
