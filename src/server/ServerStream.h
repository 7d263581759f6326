#pragma once

#include <cstdint>
#include <functional>
#include <memory>


namespace yarvo {

class YVServer;

// What the server's connection life needs of its streaming Bayeux
// connection (YVNotificationStream): its state, and opening and closing it.
// Each server owns one for its whole life, made when the server is
// registered by the model context's stream factory. Main thread
// only.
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

  virtual ~ServerStream() = default;

  // The state; a subscribed connection found broken is reopened first.
  virtual int32_t sState() = 0;
  // The connection is open and not cancelled.
  virtual bool isConnected() = 0;
  // false: closes and reopens the connection now; true: reopens only when
  // the connection has been idle.
  virtual void createStream(bool onlyIfIdle) = 0;
  // Closes the connection; no reconnect happens until createStream(false).
  // true also drops the stream's scheduled work.
  virtual void disconnect(bool cancelScheduled) = 0;

  // Makes the stream of a newly registered server.
  using Factory = std::function<std::shared_ptr<ServerStream>(const std::shared_ptr<YVServer>&)>;
};

}  // namespace yarvo
