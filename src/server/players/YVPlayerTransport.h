#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "server/players/YVPlayerRef.h"
#include "server/connection/YVRequestActions.h"

namespace yarvo {

class YVServer;

// The callbacks of one Bayeux request of the player model, each bound
// weakly to its target. data: every message routed to the request (a
// command's reply or a subscription's push) with the request's player;
// feedback: each acknowledgement with the player; error: the error text.
struct YVCometActions {
  YVResultAction data;
  YVResultAction feedback;
  YVErrorAction error;
};

// One Bayeux request as the player model uses it: messages are added, then
// call() posts them together. A persistent request belongs to its creator
// and may be given further messages and called again; a non-persistent one
// keeps itself alive until its exchange ends.
class YVPlayerRequest {
 public:
  virtual ~YVPlayerRequest() = default;

  // Message kinds.
  static constexpr int kRequest = 1;
  static constexpr int kSubscribe = 2;
  static constexpr int kUnsubscribe = 3;

  // Appends one message for the command (a JSON array, or a dictionary with
  // "cmd" and "params") and answers its id; -1 when it cannot be added.
  // channel: the response channel of a subscription.
  virtual int32_t addCommand(int kind, const Value& fragment, const std::optional<std::string>& channel) = 0;
  int32_t addRequestWithJSONFragment(const Value& fragment) { return addCommand(kRequest, fragment, std::nullopt); }
  // Drops the message and its routing.
  virtual void removeCommandWithID(int32_t id) = 0;
  virtual std::vector<int32_t> IDs() const = 0;
  virtual void call() = 0;
  // Ends the request's routing and silences every callback.
  virtual void cancel() = 0;
};

// How the player model's requests leave the application: over the server's
// Bayeux connection (YVCometdTransport). A request can be made only while
// the server's stream is subscribed. Main thread only.
class YVPlayerTransport {
 public:
  virtual ~YVPlayerTransport() = default;

  // A request for the server and player, or null when the server's stream
  // is not subscribed (nothing is sent then).
  virtual std::shared_ptr<YVPlayerRequest> makeRequest(const std::shared_ptr<YVServer>& server,
                                                       const YVPlayerRef& player, bool persistent,
                                                       YVCometActions actions) = 0;
  // One command in a request of its own, posted at once; the message id or
  // -1. By default made of the operations above.
  virtual int32_t sendCommand(const std::shared_ptr<YVServer>& server, const Value& fragment,
                              const YVPlayerRef& player, YVCometActions actions);
  // Removes the object's routing records from the server's stream (server
  // may be null).
  virtual void cancelTarget(const std::shared_ptr<YVServer>& server, const void* target) = 0;

  // The transport in use: the model context's (the Bayeux requests of
  // YVCometdTransport unless the context was given another).
  static YVPlayerTransport& installed();

  // The one path of a single command: a non-persistent request carrying the
  // command, posted at once. Answers the message id, or -1 when nothing
  // could be sent. player may be empty (a server command).
  static int32_t requestCometCMD(const std::shared_ptr<YVServer>& server, const Value& fragment,
                                 const YVPlayerRef& player, YVCometActions actions);
  static std::shared_ptr<YVPlayerRequest> request(const std::shared_ptr<YVServer>& server, const YVPlayerRef& player,
                                                  bool persistent, YVCometActions actions);
  // Cancels the kept requests whose target is the object and its routing
  // records.
  static void cancelAllFor(const std::shared_ptr<YVServer>& server, const void* target);
};

}  // namespace yarvo
