#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Trackable.h"

namespace yarvo {

namespace platform::net {
class SocketStream;
struct SocketEvent;
}  // namespace platform::net

// One TCP connection of the dormant player-protocol client on the main
// loop, with its own reconnect rule: a connect that gets no connection is
// tried again every 5 s until it succeeds or disconnectStream() is called.
// Subclasses name the peer (getHost, getPort, isReachable) and take the
// bytes (readData, processData). Main thread only; the destructor closes
// the connection and cancels every pending call.
class YVTCPStream : public platform::Trackable {
 public:
  // sState values.
  static constexpr int32_t kIdle = 1;
  static constexpr int32_t kConnecting = 2;  // also while waiting to reconnect
  static constexpr int32_t kConnected = 3;
  static constexpr int32_t kDisconnected = 7;  // after disconnectStream()

  static constexpr double kReconnectDelay = 5;
  static constexpr size_t kReadSize = 4096;

  YVTCPStream();
  ~YVTCPStream() override;
  YVTCPStream(const YVTCPStream&) = delete;
  YVTCPStream& operator=(const YVTCPStream&) = delete;

  // Closes what is open, then connects to getHost/getPort when reachable
  // (sState 2, a retry in 5 s pending); otherwise only schedules the retry.
  void connectStream();
  // Schedules a connect in 5 s, unless the stream was disconnected on
  // request. Pending at most once.
  void reconnectStream();
  // Closes the connection, stops every retry, sState 7.
  void disconnectStream();
  // Queues the bytes behind those still waiting and writes as much as the
  // connection takes; answers whether anything was written now.
  bool writeData(const std::string& bytes);

  // Reads what has arrived: here, into the frame buffer, 4096 bytes at a
  // time, then processData().
  virtual void readData();
  // Acts on the received bytes; here nothing. Answers YES.
  virtual bool processData();
  // The peer closed: what is still buffered is read, processData() runs
  // and a reconnect is scheduled.
  virtual void endEncounteredForStream();

  int32_t sState() const { return m_sState; }

  virtual bool isReachable() { return true; }
  // The peer; none and 0 unless a subclass names one.
  virtual std::string getHost() { return {}; }
  virtual uint16_t getPort() { return 0; }

  // Bytes queued and not yet taken by the connection.
  size_t bytesWaiting() const { return m_dataWaiting.size(); }

 protected:
  // The connection is established; here nothing.
  virtual void streamOpenCompleted() {}
  // The connection failed (logged already); here nothing.
  virtual void streamErrorOccurred(const std::string& /*error*/) {}

  void setSState(int32_t state) { m_sState = state; }
  // Closes the connection without changing sState or the cancel flag; the
  // next connection starts with empty buffers (a subclass that keeps more
  // of a frame's state drops it here too).
  virtual void closeStreams();
  platform::net::SocketStream& socket() { return *m_socket; }

  // Received bytes of the current frame.
  std::string m_data;
  // Set by disconnectStream(): no automatic reconnect until a subclass
  // clears it for a new connect.
  bool m_cancel = false;

 private:
  void _doReconnect();
  void handleEvent(const platform::net::SocketEvent& event);
  // The connection broke or ended: not connected any more, a reconnect
  // pending.
  void connectionLost();

  std::unique_ptr<platform::net::SocketStream> m_socket;
  int32_t m_sState = kIdle;
  // Bytes not yet written; room for 4096 from the start.
  std::string m_dataWaiting;
};

}  // namespace yarvo
