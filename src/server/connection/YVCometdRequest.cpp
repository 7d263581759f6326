/*
 * Builds Bayeux messages, posts them as one JSON array and sorts the reply into acknowledgements,
 * judged here, and data messages, handed to the notification stream. Adding a command takes an id
 * from the server, queues the message and, if a data action is set by then, registers a record
 * with the stream under the response channel. The message list and the id list grow in step, and
 * the ids are later used to withdraw those records. Failures pass through postFailed() so that a
 * subclass can stop its own work.
 */
#include "server/connection/YVCometdRequest.h"

#include <algorithm>
#include <functional>

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ValueAccess.h"
#include "server/connection/YVNotificationStream.h"
#include "server/YVServer.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// Null for an unknown kind, which makes addCommand answer -1 before an id is taken.
const char* kindChannel(int kind) {
  switch (kind) {
    case YVCometdRequest::kRequest:
      return "/slim/request";
    case YVCometdRequest::kSubscribe:
      return "/slim/subscribe";
    case YVCometdRequest::kUnsubscribe:
      return "/slim/unsubscribe";
    default:
      return nullptr;
  }
}

constexpr const char* kReplyLostText = "[CONN] The connection to the server was lost before the reply came.";

// Built on the first call and then reused, so each POST carries the same text.
const std::string& userAgent() {
  static const std::string agent = "Yarvo/" + platform::applicationVersion();
  return agent;
}

}  // namespace

// createInvalid skips only the check of the stream; without a server the answer is null either
// way.
std::shared_ptr<YVCometdRequest> YVCometdRequest::initWithServer(const std::shared_ptr<YVServer>& server,
                                                                 const YVPlayerRef& player, bool persistant,
                                                                 bool createInvalid) {
  if (!server) return nullptr;
  if (!createInvalid) {
    YVNotificationStream* stream = server->notificationStream();
    if (!stream || stream->sState() != YVNotificationStream::kSubscribed) return nullptr;
  }
  std::shared_ptr<YVCometdRequest> request(new YVCometdRequest(server, player, persistant));
  if (!persistant) request->addToHeap();
  return request;
}

std::shared_ptr<YVCometdRequest> YVCometdRequest::RequestWithServer(const std::shared_ptr<YVServer>& server,
                                                                    const YVPlayerRef& player) {
  return initWithServer(server, player, false, false);
}

YVCometdRequest::YVCometdRequest(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool persistant)
    : YVJSONRPCRequest(server, std::move(player), persistant) {}

// Does not go through cancel(): its shared_from_this() would throw here, as no owner is left.
YVCometdRequest::~YVCometdRequest() {
  if (YVNotificationStream* s = stream()) s->removeNotifiersForTarget(this);
  cancelled = true;
}

// The target is the first one found among the data, feedback and error actions. It is read before
// the actions are moved from, and stored after the base call so that this choice stands.
void YVCometdRequest::setTarget(YVMessageAction dataAction, YVResultAction feedbackAction,
                                YVErrorAction errorAction) {
  const void* target = dataAction.target() ? dataAction.target()
                       : feedbackAction.target() ? feedbackAction.target()
                                                 : errorAction.target();
  YVJSONRPCRequest::setTarget({}, std::move(errorAction));
  m_target = target;
  m_dataAction = std::move(dataAction);
  mReplyAction = std::move(feedbackAction);
}

void YVCometdRequest::forgetTarget() {
  YVJSONRPCRequest::forgetTarget();
  m_dataAction = {};
  mReplyAction = {};
}

YVNotificationStream* YVCometdRequest::stream() const {
  auto s = server();
  return s ? s->notificationStream() : nullptr;
}

// --- messages ---

void YVCometdRequest::appendParamWords(Value& words, const Value& params) {
  // Null members give no word: {"sort": "new", "tags": null} adds only "sort:new". A value without
  // a text form still adds its key and the colon.
  if (!params.is_object()) return;
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (it.value().is_null()) continue;
    const auto text = stringForKey(params, it.key());
    words.push_back(it.key() + ":" + text.value_or(""));
  }
}

// A text is parsed and read again as a fragment. Text that parses to another string is refused, so
// the recursion is one level deep at most. For example {"cmd": ["items", 0, 100], "params":
// {"sort": "new"}} gives ["items", 0, 100, "sort:new"], built in a copy so the fragment stays
// unchanged.
std::optional<Value> YVCometdRequest::commandWords(const Value& fragment) {
  if (fragment.is_string()) {
    const Value parsed = parseJson(fragment.get<std::string>());
    if (parsed.is_discarded() || parsed.is_string()) return std::nullopt;
    return commandWords(parsed);
  }
  if (fragment.is_object()) {
    const Value* cmd = arrayForKey(fragment, "cmd");
    if (!cmd) return std::nullopt;
    Value words = *cmd;
    if (const Value* params = dictionaryForKey(fragment, "params")) appendParamWords(words, *params);
    return words;
  }
  if (fragment.is_array()) return fragment;
  return std::nullopt;
}

std::string YVCometdRequest::responseChannel(const std::string& clientId, const std::string& channel,
                                             const std::string& playerID) {
  std::string out = "/" + clientId + channel;
  if (!playerID.empty()) out += "/" + playerID;
  return out;
}

// The player's id goes in front of the words, in the "request" pair. Message and id are appended
// together because removeCommandWithID finds the message by the position of its id. The message is
// queued even when no record is registered.
int32_t YVCometdRequest::appendMessage(const std::string& kind, Value words, const std::string& response,
                                       Route route, const YVMessageAction& action) {
  auto s = server();
  if (!s) return -1;
  const int32_t id = s->newRequestID();
  Value data = Value::object();
  data["request"] = Value::array({player().playerID, std::move(words)});
  data["response"] = response;
  Value message = Value::object();
  message["id"] = id;
  message["channel"] = kind;
  message["data"] = std::move(data);
  m_cmds.push_back(std::move(message));
  m_IDs.push_back(id);
  if (action.isValid()) {
    if (YVNotificationStream* st = s->notificationStream()) {
      // Stays empty for a subscription, so only a reply awaited by id has a loss callback. The
      // callback holds the request weakly, so the record does not keep it alive, and it copies the
      // error action as set at this moment; a later setTarget does not change that copy.
      std::function<void()> lost;
      if (route == Route::ById) {
        // The request may have ended (acknowledged) while its data is still
        // awaited: then its error action hears of the loss directly.
        lost = [weak = weak_from_this(), error = mErrorAction, told = hasErrorAction()] {
          if (auto request = weak.lock()) {
            static_cast<YVCometdRequest*>(request.get())->replyLost();
          } else if (told) {
            error(kReplyLostText, nullptr);
          }
        };
      }
      st->addNotifierChannel(response, route == Route::ById ? id : 0, action, std::move(lost));
    }
  }
  return id;
}

// Passes the request along, unlike the callback in appendMessage, which has only null to give once
// the request is gone.
void YVCometdRequest::replyLost() { reportError(kReplyLostText, this); }

// Every check comes before appendMessage, so a refused command uses up no id. The client id is
// written into the response channel now: with client "c7" and player "p1", a subscription to
// "/status" is answered on "/c7/status/p1", and the queued message keeps that channel even if the
// client id changes before the POST.
int32_t YVCometdRequest::addCommand(int kind, const Value& fragment, const std::optional<std::string>& channel) {
  const char* kindName = kindChannel(kind);
  auto s = server();
  if (!kindName || !s) return -1;
  if (kind != kRequest && (!channel || channel->empty())) return -1;
  auto words = commandWords(fragment);
  if (!words) return -1;
  const std::string response = (kind == kRequest && !channel)
                                   ? responseChannel(s->endpoint().clientId, "/slim/request", "")
                                   : responseChannel(s->endpoint().clientId, *channel, player().playerID);
  // A command's reply is routed by its id, once; a subscription's pushes
  // reach its record whatever their id.
  return appendMessage(kindName, std::move(*words), response, kind == kRequest ? Route::ById : Route::AnyId,
                       m_dataAction);
}

int32_t YVCometdRequest::addRequestWithJSONFragment(const Value& fragment) {
  return addCommand(kRequest, fragment, std::nullopt);
}

// The size check covers lists that setCmds and setIDs left with different lengths. The stream is
// told even when the id is not in the list.
void YVCometdRequest::removeCommandWithID(int32_t cmdID) {
  for (size_t i = 0; i < m_IDs.size(); ++i) {
    if (m_IDs[i] != cmdID) continue;
    m_IDs.erase(m_IDs.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < m_cmds.size()) m_cmds.erase(m_cmds.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (YVNotificationStream* s = stream()) s->removeNotifiersForID(cmdID);
}

// Leaves the messages and ids in place; only the routing ends. Zero is skipped because
// appendMessage uses it for records that take any id, not for one message.
void YVCometdRequest::removeRecordsOfIDs() {
  YVNotificationStream* s = stream();
  if (!s) return;
  for (const int32_t id : m_IDs) {
    if (id != 0) s->removeNotifiersForID(id);
  }
}

// The local reference keeps the request alive to the end of the call, should the steps below
// release its last other owner.
void YVCometdRequest::cancel() {
  auto self = shared_from_this();
  removeRecordsOfIDs();
  if (YVNotificationStream* s = stream()) s->removeNotifiersForTarget(this);
  YVJSONRPCRequest::cancel();
}

// --- the POST ---

std::optional<net::HttpRequest> YVCometdRequest::constructRequest() {
  auto s = server();
  if (!s) return std::nullopt;
  net::HttpRequest request;
  request.url = s->endpoint().cometURL();
  request.method = "POST";
  request.headers = {{"Content-Type", "text/json"}, {"User-Agent", userAgent()}, {"Accept-Language", s->language()}};
  return request;
}

std::optional<std::string> YVCometdRequest::constructBody() {
  // A single message is wrapped in an array too.
  Value body = Value::array();
  for (const auto& message : m_cmds) body.push_back(message);
  return toJsonText(body);
}

void YVCometdRequest::evaluateConnectionError() {
  YVJSONRPCRequest::evaluateConnectionError();
  postFailed();
  removeRecordsOfIDs();
}

// An object is treated as an array of one, so both forms take the same loop. Any other JSON value,
// such as a bare number, counts as a failed POST just like text that is not JSON. The local
// reference guards against an action that drops the last owner.
void YVCometdRequest::evaluateReply(const std::string& body) {
  auto self = shared_from_this();
  const Value reply = parseJson(body);
  if (reply.is_object() || reply.is_array()) {
    const Value one = reply.is_object() ? Value::array({reply}) : Value();
    bool clientUnknown = false;
    for (const auto& element : reply.is_object() ? one : reply) {
      // What the server held for the client while it had no stream comes
      // after the acknowledgements: messages like those of the stream.
      if (element.is_object() && !element.contains("successful")) {
        if (YVNotificationStream* s = stream(); s && element.contains("channel")) {
          s->processJSONDictionary(element);
          continue;
        }
      }
      // Noted even when the request is cancelled, since a forgotten client concerns the stream and
      // not just this request.
      if (const Value* ok = numForKey(element, "successful"); ok && !boolOf(ok)) {
        clientUnknown = clientUnknown || YVNotificationStream::saysClientUnknown(element);
      }
      // Read anew for each element, because the action called for an earlier one may have
      // cancelled the request.
      if (!cancelled) evaluateAcknowledgement(element);
    }
    // Told once and after the loop, so the remaining acknowledgements are handled before the
    // stream reacts.
    if (clientUnknown) {
      if (YVNotificationStream* s = stream()) s->clientForgotten();
    }
  } else {
    // The records go first: the error action may post the request anew.
    postFailed();
    removeRecordsOfIDs();
    reportError("[CONN] Unexpected response '" + platform::sanitizedUtf8(body) + "'.", this);
    platform::logLine("no JSON value!");
  }
  collect();
}

// A non-null "error" counts as failure even beside a true "successful". Without an error action, a
// refusal goes to the feedback action like any other acknowledgement.
void YVCometdRequest::evaluateAcknowledgement(const Value& ack) {
  const Value* successful = numForKey(ack, "successful");
  if (!successful) return;
  const Value* error = nonNullObjextForKey(ack, "error");
  const bool failed = !boolOf(successful) || error;
  if (failed && hasErrorAction() && !cancelled) {
    postFailed();
    reportError("[SERVER] Server returned Error: " + stringForKey(ack, "error").value_or(""), this);
    // Only the refused message loses its record; the others of the same POST still await their
    // data.
    const int32_t id = intForKey(ack, "id");
    if (id != 0) {
      if (YVNotificationStream* s = stream()) s->removeNotifiersForID(id);
    }
    return;
  }
  if (!cancelled) mReplyAction(ack, player().player.lock());
}

}  // namespace yarvo
