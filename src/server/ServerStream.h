#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Action.h"
#include "platform/foundation/Value.h"

namespace yarvo {

class YVServer;

// What the server model needs of a server's streaming Bayeux connection:
// its state, opening and closing it, and one-shot Bayeux commands whose
// reply message comes back through the connection. Each server owns one
// for its whole life, made by the class-wide factory when the server is
// registered (YVServer::setStreamFactory). Main thread only.
class ServerStream {
 public:
  // Connection states.
  static constexpr int32_t kNotOpened = 0;
  static constexpr int32_t kWaitingToReconnect = 1;
  static constexpr int32_t kOpened = 2;         // socket pair opened, no handshake yet
  static constexpr int32_t kHandshakeDone = 3;  // connect and subscribe sent
  static constexpr int32_t kSubscribed = 5;     // requests can be sent
  static constexpr int32_t kDisconnected = 7;   // by request; only createStream(false) reopens
  static constexpr int32_t kHandshakeSent = 8;

  // The reply message of a command (a dictionary with "id" and "data").
  using ReplyAction = platform::Action<const Value&>;

  virtual ~ServerStream() = default;

  virtual int32_t sState() = 0;
  // The connection is open and not cancelled.
  virtual bool isConnected() = 0;
  // false: closes and reopens the connection now; true: reopens only when
  // the connection has been idle.
  virtual void createStream(bool onlyIfIdle) = 0;
  // Closes the connection; no reconnect happens until createStream(false).
  // true also drops the stream's scheduled work.
  virtual void disconnect(bool cancelScheduled) = 0;

  // Sends one command fragment for the server (no player) as a Bayeux
  // request; the reply message goes to the action (as reply and as
  // acknowledgement). The request id, or -1 when the connection is not
  // subscribed (nothing is sent then).
  virtual int32_t requestCometCMD(const Value& fragment, ReplyAction action) = 0;

  // Makes the stream of a newly registered server; may give null (the
  // server then has none until the next current-server switch asks again).
  using Factory = std::function<std::shared_ptr<ServerStream>(const std::shared_ptr<YVServer>&)>;
};

}  // namespace yarvo
