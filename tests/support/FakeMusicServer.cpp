/*
 * Routes the posts to a replaceable script and lets a test read back what arrived. The constructor
 * sets up the Bayeux endpoint, a default script and the route, in that order; a post then runs
 * whichever script was set last. Both reply helpers work by setting such a script, so the latest
 * call wins.
 */
#include "support/FakeMusicServer.h"

namespace yarvo::test {

FakeMusicServer::FakeMusicServer() : FakeMusicServer(LoopbackTcpServer::kHost) {}

FakeMusicServer::FakeMusicServer(const std::string& address) : m_http(address) {
  m_bayeux = std::make_unique<FakeBayeuxEndpoint>(m_http);
  // Set before the route exists, since a request that met an empty script would throw
  // std::bad_function_call.
  replyWithResult(Value::object());
  m_http.route("POST", "/jsonrpc.js", [this](const FakeHttpRequest& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
    JsonRpcScript script;
    {
      // Only the copy is made under the lock: the script runs without it, so it may call
      // onJsonRpc() itself to change the next answer.
      std::lock_guard lock(m_mutex);
      script = m_script;
    }
    script(parseJson(request.body), exchange);
  });
}

FakeMusicServer::~FakeMusicServer() { m_http.stop(); }

void FakeMusicServer::onJsonRpc(JsonRpcScript script) {
  std::lock_guard lock(m_mutex);
  m_script = std::move(script);
}

void FakeMusicServer::replyWithResult(const Value& result) {
  onJsonRpc([result](const Value& request, const std::shared_ptr<FakeHttpExchange>& exchange) {
    exchange->reply(200, resultReply(request, result), {{"Content-Type", "application/json"}});
  });
}

void FakeMusicServer::replyWithBody(const std::string& body) {
  onJsonRpc([body](const Value&, const std::shared_ptr<FakeHttpExchange>& exchange) {
    exchange->reply(200, body, {{"Content-Type", "application/json"}});
  });
}

void FakeMusicServer::serveImage(const std::string& path, const std::string& bytes, const std::string& contentType) {
  m_http.route("GET", path, [bytes, contentType](const FakeHttpRequest&, const std::shared_ptr<FakeHttpExchange>& exchange) {
    exchange->reply(200, bytes, {{"Content-Type", contentType}});
  });
}

std::vector<Value> FakeMusicServer::jsonRpcRequests() const {
  std::vector<Value> result;
  for (const auto& request : m_http.requests()) {
    if (request.path == "/jsonrpc.js" && request.method == "POST") result.push_back(parseJson(request.body));
  }
  return result;
}

std::string FakeMusicServer::resultReply(const Value& request, const Value& result) {
  Value reply = Value::object();
  // A request that is not an object, or lacks the field, still gets a full reply, with id 1 and
  // empty params.
  reply["id"] = request.is_object() && request.contains("id") ? request["id"] : Value(1);
  reply["method"] = "slim.request";
  reply["params"] = request.is_object() && request.contains("params") ? request["params"] : Value::array();
  reply["result"] = result;
  return toJsonText(reply);
}

}  // namespace yarvo::test
