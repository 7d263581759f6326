#pragma once

// The in-process fake music server, scripted per test: JSON-RPC posts to
// "/jsonrpc.js", the Bayeux endpoint on "/cometd" and images, over a real
// loopback HTTP server. Further endpoints of the server are added as
// routes of its HTTP server.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "support/FakeBayeuxEndpoint.h"
#include "support/FakeHttpServer.h"

namespace yarvo::test {

class FakeMusicServer {
 public:
  // The script gets the parsed request (discarded when the body is not
  // JSON) and answers through the exchange. Server thread.
  using JsonRpcScript = std::function<void(const Value& request, const std::shared_ptr<FakeHttpExchange>&)>;

  // Answers every command with an empty result until scripted otherwise.
  FakeMusicServer();
  // The same on another loopback address (127.0.0.0/8), as a second
  // machine.
  explicit FakeMusicServer(const std::string& address);
  // Stops serving before anything the handlers use goes.
  ~FakeMusicServer();

  FakeHttpServer& http() { return m_http; }
  const FakeHttpServer& http() const { return m_http; }
  FakeBayeuxEndpoint& bayeux() { return *m_bayeux; }
  const FakeBayeuxEndpoint& bayeux() const { return *m_bayeux; }
  // "http://<address>:<port>/"
  std::string baseURL() const { return m_http.baseURL(); }
  uint16_t port() const { return m_http.port(); }

  void onJsonRpc(JsonRpcScript script);
  // Every command answered with {"id":1,"method":"slim.request","params":...,"result":result}.
  void replyWithResult(const Value& result);
  // Every command answered with this body as it stands (status 200).
  void replyWithBody(const std::string& body);

  // Serves the bytes at the path with status 200.
  void serveImage(const std::string& path, const std::string& bytes, const std::string& contentType = "image/png");

  // The JSON-RPC bodies received, parsed, in order.
  std::vector<Value> jsonRpcRequests() const;

  // The well-formed JSON-RPC reply to a request with the given result.
  static std::string resultReply(const Value& request, const Value& result);

 private:
  // Declared first, so it goes after the HTTP server that calls it.
  std::unique_ptr<FakeBayeuxEndpoint> m_bayeux;
  FakeHttpServer m_http;
  mutable std::mutex m_mutex;
  JsonRpcScript m_script;
};

}  // namespace yarvo::test
