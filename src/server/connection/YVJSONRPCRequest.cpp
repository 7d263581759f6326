/*
 * Builds the JSON text of one command at creation and posts it over HTTP whenever call() runs. The
 * connection then drives the object through its delegate methods: the response head opens the
 * reply buffer, data fills it, and the finish hands the whole body to evaluateReply(), which picks
 * the result action or the error action. Replies, odd statuses, failures and cancel() end in
 * collect(), which for a non-persistent request also gives up the heap's ownership. That may be
 * the last reference, so methods that go on working after a callback or collect() first take a
 * pointer to themselves.
 */
#include "server/connection/YVJSONRPCRequest.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Text.h"
#include "server/ModelContext.h"
#include "server/YVServer.h"
#include "server/connection/YVServerAuthentication.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// The heap: every non-persistent request from its creation to its end,
// held by the model context.
std::vector<std::shared_ptr<YVJSONRPCRequest>>& heap() { return ModelContext::instance().requestHeap(); }

// The fragment as a JSON value; a text is the JSON text of the command.
Value fragmentValue(const Value& fragment) {
  if (!fragment.is_string()) return fragment;
  Value parsed = parseJson(fragment.get<std::string>());
  // The text ["pause"] becomes an array of one string, while the bare word pause does not parse
  // and is returned as it came.
  return parsed.is_discarded() ? fragment : parsed;
}

}  // namespace

std::shared_ptr<YVJSONRPCRequest> YVJSONRPCRequest::initWithServer(const std::shared_ptr<YVServer>& server,
                                                                   const YVPlayerRef& player, const Value& fragment,
                                                                   bool persistant) {
  // The constructor is protected, which rules out make_shared. A shared pointer must own the
  // object before addToHeap() runs, because that calls shared_from_this().
  std::shared_ptr<YVJSONRPCRequest> request(new YVJSONRPCRequest(server, player, persistant));
  Value body = Value::object();
  body["id"] = 1;
  body["method"] = "slim.request";
  // For player "p1" and the fragment ["pause"] this gives ["p1",["pause"]]: the command stays
  // nested as the second element.
  body["params"] = Value::array({player.playerID, fragmentValue(fragment)});
  request->m_JSONString = toJsonText(body);
  if (!persistant) request->addToHeap();
  return request;
}

std::shared_ptr<YVJSONRPCRequest> YVJSONRPCRequest::RequestWithServer(const std::shared_ptr<YVServer>& server,
                                                                      const YVPlayerRef& player,
                                                                      const Value& fragment) {
  return initWithServer(server, player, fragment, false);
}

YVJSONRPCRequest::YVJSONRPCRequest(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool persistant)
    : persist(persistant), m_server(server), m_player(std::move(player)) {}

// The connection holds a raw pointer to this object as its delegate. Left to the implicit order it
// would go after the buffer and the actions, which are declared later, so it is ended here while
// they still exist.
YVJSONRPCRequest::~YVJSONRPCRequest() {
  cancelled = true;
  mConnection.reset();
  mReplyBody.reset();
}

void YVJSONRPCRequest::setTarget(YVResultAction action, YVErrorAction errorAction) {
  // Read before the moves below, which may empty the actions. The error action's target counts
  // only when the result action has none.
  m_target = action.target() ? action.target() : errorAction.target();
  m_hasErrorAction = errorAction.isValid();
  mAction = std::move(action);
  mErrorAction = std::move(errorAction);
}

void YVJSONRPCRequest::addToHeap() { heap().push_back(shared_from_this()); }

void YVJSONRPCRequest::call() {
  auto self = shared_from_this();
  // Ends an exchange that is still running, so a second call() restarts instead of running two. It
  // also clears the busy flag, hence it must come before the flag is set.
  cleanup();
  cancelled = false;
  m_busy = true;
  std::optional<net::HttpRequest> request = constructRequest();
  if (request) {
    if (auto body = constructBody()) request->body = std::move(body);
    // Once the server's credential is known, every request to its own host
    // and port carries it from the first try rather than after a 401.
    if (auto server = this->server(); server && server->URLCredential()) {
      const net::URL& base = server->baseURL();
      const net::ProtectionSpace own{base.host(), base.effectivePort(), base.scheme(), "", "Basic"};
      // A subclass may build an address on another host; such a request goes out without the
      // server's credential.
      if (own.coversHostOf(request->url)) request->credential = server->URLCredential();
    }
    mReplyBody = std::string();
    mConnection = net::HttpConnection::start(std::move(*request), this);
  }
  // True both when constructRequest() gave nothing, since cleanup() emptied the pointer, and when
  // the start itself yielded no connection.
  if (!mConnection) {
    evaluateConnectionError();
    reportError("[CONN] Cannot connect to server.", this);
    collect();
  }
}

void YVJSONRPCRequest::stopConnection() { mConnection.reset(); }

void YVJSONRPCRequest::cancel() {
  auto self = shared_from_this();
  stopConnection();
  // A persistent request keeps its actions, so its creator can use call() again, which also lifts
  // the cancelled flag.
  if (!persist) forgetTarget();
  cancelled = true;
  m_busy = false;
  collect();
}

void YVJSONRPCRequest::forgetTarget() {
  m_target = nullptr;
  mAction = {};
  mErrorAction = {};
  m_hasErrorAction = false;
}

void YVJSONRPCRequest::collect() {
  if (!persist && ModelContext::current()) {
    auto& requests = heap();
    auto it = std::find_if(requests.begin(), requests.end(), [this](const auto& r) { return r.get() == this; });
    if (it != requests.end()) {
      // Lives to the end of this pass of the loop, as the caller may still
      // be inside one of its methods.
      platform::performOnMain([kept = *it] { (void)kept; });
      requests.erase(it);
    }
    // Marks the request as already released, so a further collect() skips the heap search and just
    // cleans up.
    persist = true;
  }
  cleanup();
}

void YVJSONRPCRequest::cleanup() {
  m_busy = false;
  mReplyBody.reset();
  stopConnection();
}

void YVJSONRPCRequest::collect_garbage() {
  auto& requests = heap();
  std::vector<std::shared_ptr<YVJSONRPCRequest>> released;
  // Running requests move to the front in their old order; the tail is the idle ones. The local
  // vector holds those until the heap is whole again, so no destructor runs during the erase.
  auto idle = std::stable_partition(requests.begin(), requests.end(), [](const auto& r) { return r->busy(); });
  released.assign(idle, requests.end());
  requests.erase(idle, requests.end());
  for (const auto& request : released) request->persist = true;
}

void YVJSONRPCRequest::cancelGarbage(const void* target) {
  // Requests without actions have a null target, so a null argument would otherwise match and
  // cancel all of them.
  if (!target || !ModelContext::current()) return;
  // A copy, because cancel() erases the request from the heap and would upset a loop over the heap
  // itself.
  const auto snapshot = heap();
  for (const auto& request : snapshot) {
    if (request->target() == target) request->cancel();
  }
}

size_t YVJSONRPCRequest::heapCount() { return heap().size(); }

std::optional<net::HttpRequest> YVJSONRPCRequest::constructRequest() {
  auto server = this->server();
  if (!server) return std::nullopt;
  net::HttpRequest request;
  request.url = server->endpoint().url;
  request.method = "POST";
  request.headers = {{"Content-Type", "application/json"}};
  return request;
}

std::optional<std::string> YVJSONRPCRequest::constructBody() { return m_JSONString; }

void YVJSONRPCRequest::evaluateConnectionError() {}

bool YVJSONRPCRequest::reportError(const std::string& message, YVJSONRPCRequest* request) {
  if (!m_hasErrorAction || cancelled) return false;
  return mErrorAction(message, request);
}

void YVJSONRPCRequest::evaluateReply(const std::string& body) {
  const Value reply = parseJson(body);
  if (!reply.is_object()) {
    if (m_hasErrorAction && !cancelled) {
      reportError("[CONN] Unexpected response '" + platform::sanitizedUtf8(body) + "'.", this);
    }
    collect();
    return;
  }
  const auto error = reply.find("error");
  // An "error" that is present but null counts as success: {"result":5,"error":null} passes 5 to
  // the action.
  if (error != reply.end() && !error->is_null()) {
    // The server's error value itself is not passed on.
    reportError("[ERR]", this);
  } else if (!cancelled) {
    const auto result = reply.find("result");
    // A reply without "result" still reaches the action, with a null value.
    mAction(result != reply.end() ? *result : Value(), m_player.player.lock());
  }
  collect();
}

void YVJSONRPCRequest::connectionDidReceiveChallenge(net::HttpConnection&,
                                                     const std::shared_ptr<net::AuthChallenge>& challenge) {
  YVServerAuthentication::answerChallenge(server(), challenge);
}

void YVJSONRPCRequest::connectionDidReceiveResponse(net::HttpConnection&, const net::HttpResponse& response) {
  auto self = shared_from_this();
  mReplyBody = std::string();
  if (response.statusCode == 200) return;
  // One outcome only: the exchange ends with the status report.
  stopConnection();
  if (m_hasErrorAction && !cancelled) {
    evaluateConnectionError();
    reportError(platform::formatText("[CONN] Connect error, code %d.", response.statusCode), this);
  }
  collect();
}

void YVJSONRPCRequest::connectionDidReceiveData(net::HttpConnection&, std::string_view data) {
  if (mReplyBody) mReplyBody->append(data);
}

void YVJSONRPCRequest::connectionDidFinishLoading(net::HttpConnection&) {
  auto self = shared_from_this();
  // Taken into a local because collect() resets the buffer while evaluateReply() may still be
  // using the text. Without a buffer the body is empty, which evaluateReply() here treats as an
  // unexpected response.
  const std::string body = mReplyBody ? std::move(*mReplyBody) : std::string();
  mReplyBody.reset();
  mConnection.reset();
  evaluateReply(body);
}

void YVJSONRPCRequest::connectionDidFail(net::HttpConnection&, const std::string&) {
  auto self = shared_from_this();
  mConnection.reset();
  if (m_hasErrorAction && !cancelled) {
    evaluateConnectionError();
    reportError("[CONN] Connect error.", this);
  }
  collect();
}

}  // namespace yarvo
