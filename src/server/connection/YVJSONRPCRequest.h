#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Trackable.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpConnection.h"
#include "server/players/YVPlayerRef.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

class YVServer;

// One asynchronous HTTP exchange with a server, run on the main loop, whose
// outcome goes to weakly held actions. In its own form it posts one
// JSON-RPC command ("slim.request") to the server's JSON-RPC address; it is
// also the base of the other server requests, which replace the hooks.
//
// Outcomes, each reported once: the action gets the reply's "result" and
// the player; the error action gets one of the texts "[CONN] Cannot connect
// to server.", "[CONN] Connect error.", "[CONN] Connect error, code %d.",
// "[CONN] Unexpected response '%@'." or "[ERR]" (a reply carrying an
// "error", which never reaches the action). A target that is gone gets
// nothing; after cancel() nothing is reported.
//
// A non-persistent request keeps itself alive in the model context's heap from
// creation until it ends; a persistent one belongs to its creator and may
// be called again. The request holds its server, target and player weakly.
// Main thread only.
class YVJSONRPCRequest : public platform::Trackable,
                         public std::enable_shared_from_this<YVJSONRPCRequest>,
                         protected platform::net::HttpConnectionDelegate {
 public:
  // fragment: the command as a JSON array or dictionary, or as the JSON
  // text of one (a text that is no JSON travels as a JSON string, so the
  // body always stays well-formed).
  static std::shared_ptr<YVJSONRPCRequest> initWithServer(const std::shared_ptr<YVServer>& server,
                                                          const YVPlayerRef& player, const Value& fragment,
                                                          bool persistant);
  // A non-persistent request.
  static std::shared_ptr<YVJSONRPCRequest> RequestWithServer(const std::shared_ptr<YVServer>& server,
                                                             const YVPlayerRef& player, const Value& fragment);

  ~YVJSONRPCRequest() override;

  // Either may be empty. The target (for cancelGarbage) is the actions'.
  void setTarget(YVResultAction action, YVErrorAction errorAction);
  // Starts, or restarts, the exchange from a clean reply buffer.
  virtual void call();
  // Stops the exchange and silences every callback.
  virtual void cancel();
  // End of an exchange: a persistent request cleans up; a non-persistent
  // one leaves the heap (living on to the end of this pass of the loop).
  virtual void collect();
  // Not busy; drops the reply buffer and the connection.
  void cleanup();

  bool busy() const { return m_busy; }
  void setBusy(bool busy) { m_busy = busy; }
  const void* target() const { return m_target; }
  bool isCancelled() const { return cancelled; }
  bool isPersistent() const { return persist; }
  const std::string& JSONString() const { return m_JSONString; }

  // Releases the heap's hold on every request that is not running; running
  // ones complete as usual and leave at their end.
  static void collect_garbage();
  // Cancels every request in the heap whose target is the object.
  static void cancelGarbage(const void* target);
  // Requests the heap keeps alive now.
  static size_t heapCount();

 protected:
  YVJSONRPCRequest(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool persistant);

  void addToHeap();
  // The hooks. constructRequest: the address and method (here a POST to
  // the server's JSON-RPC address); nothing when there is no server.
  virtual std::optional<platform::net::HttpRequest> constructRequest();
  virtual std::optional<std::string> constructBody();
  // Run before a connection error is reported; empty here.
  virtual void evaluateConnectionError();
  // The complete reply body of a 200 response.
  virtual void evaluateReply(const std::string& body);

  // Drops the actions and the target (cancel() of a non-persistent
  // request); kinds with further actions drop those too.
  virtual void forgetTarget();
  // Calls the error action when one is set, the request is not cancelled
  // and the target still exists; answers whether it was called.
  bool reportError(const std::string& message, YVJSONRPCRequest* request);
  bool hasErrorAction() const { return m_hasErrorAction; }
  std::shared_ptr<YVServer> server() const { return m_server.lock(); }
  const YVPlayerRef& player() const { return m_player; }
  // For kinds that follow the current server and player between calls.
  void setServer(const std::shared_ptr<YVServer>& server) { m_server = server; }
  void setPlayer(YVPlayerRef player) { m_player = std::move(player); }
  void stopConnection();

  // HttpConnectionDelegate
  void connectionDidReceiveChallenge(platform::net::HttpConnection& connection,
                                     const std::shared_ptr<platform::net::AuthChallenge>& challenge) override;
  void connectionDidReceiveResponse(platform::net::HttpConnection& connection,
                                    const platform::net::HttpResponse& response) override;
  void connectionDidReceiveData(platform::net::HttpConnection& connection, std::string_view data) override;
  void connectionDidFinishLoading(platform::net::HttpConnection& connection) override;
  void connectionDidFail(platform::net::HttpConnection& connection, const std::string& reason) override;

  std::unique_ptr<platform::net::HttpConnection> mConnection;
  std::optional<std::string> mReplyBody;
  std::string m_JSONString;
  bool persist = false;
  bool m_busy = false;
  const void* m_target = nullptr;
  YVResultAction mAction;
  YVErrorAction mErrorAction;
  bool cancelled = false;

 private:
  std::weak_ptr<YVServer> m_server;
  YVPlayerRef m_player;
  // An error action was given (its target may have gone since).
  bool m_hasErrorAction = false;
};

}  // namespace yarvo
