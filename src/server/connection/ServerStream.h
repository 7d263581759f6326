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
// The states of a streaming connection, by the numbers the system gives
// them.
enum class StreamState : int32_t {
  NotOpened = 0,
  WaitingToReconnect = 1,
  Opened = 2,         // socket pair opened, no handshake yet
  HandshakeDone = 3,  // connect and subscribe sent
  Subscribed = 5,     // requests can be sent
  Disconnected = 7,   // by request; only createStream(false) reopens
  HandshakeSent = 8,
};

class ServerStream {
 public:
  // The states by the names the connection's code uses.
  static constexpr StreamState kNotOpened = StreamState::NotOpened;
  static constexpr StreamState kWaitingToReconnect = StreamState::WaitingToReconnect;
  static constexpr StreamState kOpened = StreamState::Opened;
  static constexpr StreamState kHandshakeDone = StreamState::HandshakeDone;
  static constexpr StreamState kSubscribed = StreamState::Subscribed;
  static constexpr StreamState kDisconnected = StreamState::Disconnected;
  static constexpr StreamState kHandshakeSent = StreamState::HandshakeSent;

  virtual ~ServerStream() = default;

  // The state; a subscribed connection found broken is reopened first.
  virtual StreamState sState() = 0;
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
