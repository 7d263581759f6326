#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

namespace platform::net {
class SocketStream;
}

// The write side of the streaming connection: Bayeux messages queued for
// the next POST, and the bytes of a POST the socket has not taken yet.
// Queued messages go out together, as one POST whose body is the JSON array
// of all of them. Bytes of one POST are always written whole before the
// next POST starts, so two requests never interleave on the wire. Main
// thread, like the socket it writes to.
class StreamWriteQueue final {
 public:
  // Where bytes go: whether there is room now, and a write that answers how
  // many bytes it took.
  struct Sink {
    std::function<bool()> hasSpaceAvailable;
    std::function<size_t(std::string_view)> write;
    static Sink of(platform::net::SocketStream& socket);
  };
  // Turns a JSON body into the bytes of one request.
  using RequestMaker = std::function<std::string(const std::string& jsonBody)>;

  // Queues message (when it is not null) and sends the queue when the sink
  // has room, no earlier POST is still pending and the queue is not empty.
  // Answers whether a POST was started.
  bool write(const Value& message, const Sink& sink, const RequestMaker& makeRequest);
  // Queues message for the next POST without sending anything.
  void enqueue(const Value& message);

  // The sink has room again: writes what is left of the pending POST; once
  // that is all gone, sends what was queued meanwhile. Answers whether
  // there were pending bytes (the caller's own reaction to room waits
  // until there are none).
  bool spaceAvailable(const Sink& sink, const RequestMaker& makeRequest);

  const std::vector<Value>& requestsWaiting() const { return m_requests; }
  const std::string& dataWaiting() const { return m_data; }
  void setDataWaiting(std::string bytes) { m_data = std::move(bytes); }

  // Drops everything queued and pending (a new connection starts clean).
  void clear();

 private:
  bool send(const Sink& sink, const RequestMaker& makeRequest);
  void writePending(const Sink& sink);

  std::vector<Value> m_requests;
  std::string m_data;
};

}  // namespace yarvo
