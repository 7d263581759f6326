#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/connection/YVJSONRPCRequest.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

class YVNotificationStream;

// One or more Bayeux messages posted together, as one HTTP POST, to the
// server's Bayeux address. The HTTP reply carries only acknowledgements;
// the data of each command, and every push of a subscription, arrive on
// the server's streaming connection, on the response channel the message
// names, where the request registers a routing record for its data action.
//
// Callbacks: the data action gets the whole message from the stream; the
// feedback action each acknowledgement and the player; the error action
// "[CONN] Unexpected response '%@'.", "[SERVER] Server returned Error: %@"
// or a connection failure text of YVJSONRPCRequest, and the request. When
// a whole POST fails the request's routing records are removed, so no late
// data reaches the target. Main thread only.
class YVCometdRequest : public YVJSONRPCRequest {
 public:
  // Message kinds.
  static constexpr int kRequest = 1;      // a command, "/slim/request"
  static constexpr int kSubscribe = 2;    // "/slim/subscribe"
  static constexpr int kUnsubscribe = 3;  // "/slim/unsubscribe"

  // Null when the server's streaming connection is not subscribed, unless
  // createInvalid. A non-persistent request keeps itself alive until it
  // ends; a persistent one belongs to the caller and keeps its routing
  // records until it is cancelled or goes away.
  static std::shared_ptr<YVCometdRequest> initWithServer(const std::shared_ptr<YVServer>& server,
                                                         const YVPlayerRef& player, bool persistant = false,
                                                         bool createInvalid = false);
  static std::shared_ptr<YVCometdRequest> RequestWithServer(const std::shared_ptr<YVServer>& server,
                                                            const YVPlayerRef& player);
  ~YVCometdRequest() override;

  using YVJSONRPCRequest::setTarget;
  // Each may be empty. Must precede addCommand for the data to be routed.
  void setTarget(YVMessageAction dataAction, YVResultAction feedbackAction, YVErrorAction errorAction);

  // Appends a message of the kind for the command fragment: a JSON array,
  // the JSON text of one, or a dictionary {"cmd": [words], "params": {...}}
  // whose non-null parameters become "key:value" words. Answers the
  // message's id, or -1 and adds nothing for a fragment that gives no
  // command (a text that is not JSON, a dictionary without a "cmd" array),
  // a subscription kind without a channel, or no server.
  int32_t addCommand(int kind, const Value& fragment, const std::optional<std::string>& channel);
  // A command on "/slim/request".
  int32_t addRequestWithJSONFragment(const Value& fragment);
  // Drops the message and its routing record.
  void removeCommandWithID(int32_t cmdID);
  // Removes the request's routing records, then stops it.
  void cancel() override;

  const std::vector<Value>& cmds() const { return m_cmds; }
  void setCmds(std::vector<Value> cmds) { m_cmds = std::move(cmds); }
  const std::vector<int32_t>& IDs() const { return m_IDs; }
  void setIDs(std::vector<int32_t> ids) { m_IDs = std::move(ids); }

  // The command words of a fragment as addCommand reads it; nothing when
  // it gives none.
  static std::optional<Value> commandWords(const Value& fragment);
  // Appends a "key:value" word for each non-null member of params.
  static void appendParamWords(Value& words, const Value& params);
  // "/<clientId><channel>", followed by "/<playerID>" when there is a player.
  static std::string responseChannel(const std::string& clientId, const std::string& channel,
                                     const std::string& playerID);

 protected:
  YVCometdRequest(const std::shared_ptr<YVServer>& server, YVPlayerRef player, bool persistant);

  // How a message's data is routed to an action: by the message's own id
  // (delivered once), or every message on the response channel.
  enum class Route { ById, AnyId };
  // Appends one message and registers its routing record when the action
  // is valid; answers the message's id.
  int32_t appendMessage(const std::string& kindChannel, Value words, const std::string& response, Route route,
                        const YVMessageAction& action);
  YVNotificationStream* stream() const;
  // Drops the routing record of every id of the request.
  void removeRecordsOfIDs();

  std::optional<platform::net::HttpRequest> constructRequest() override;
  std::optional<std::string> constructBody() override;
  void evaluateConnectionError() override;
  void evaluateReply(const std::string& body) override;
  void forgetTarget() override;
  void evaluateAcknowledgement(const Value& ack);
  // Called when the POST failed as a whole or the server refused one of
  // its messages, before the error action hears of it; empty here.
  virtual void postFailed() {}
  // A reply awaited by id can no longer come (the server forgot the client
  // it was asked for): the error action hears of it.
  virtual void replyLost();

  std::vector<Value> m_cmds;
  std::vector<int32_t> m_IDs;
  YVMessageAction m_dataAction;
  YVResultAction mReplyAction;
};

}  // namespace yarvo
