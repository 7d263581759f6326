/*
 * Moves messages through two stages: m_requests holds queued values, and send turns them into the
 * request bytes in m_data. A new request is built only when m_data is empty, and writePending then
 * shortens m_data by what the sink takes. After a partial write, spaceAvailable has to be called
 * to carry on.
 */
#include "server/connection/StreamWriteQueue.h"

#include "platform/net/SocketStream.h"

namespace yarvo {

StreamWriteQueue::Sink StreamWriteQueue::Sink::of(platform::net::SocketStream& socket) {
  return Sink{[&socket] { return socket.hasSpaceAvailable(); },
              [&socket](std::string_view bytes) { return socket.write(bytes); }};
}

void StreamWriteQueue::enqueue(const Value& message) {
  if (!message.is_null() && !message.is_discarded()) m_requests.push_back(message);
}

bool StreamWriteQueue::write(const Value& message, const Sink& sink, const RequestMaker& makeRequest) {
  enqueue(message);
  if (!m_data.empty()) return false;  // the pending POST goes first; the queue follows it
  return send(sink, makeRequest);
}

bool StreamWriteQueue::spaceAvailable(const Sink& sink, const RequestMaker& makeRequest) {
  if (m_data.empty()) return false;
  writePending(sink);
  // The pending write may have used up the room, so send asks the sink again; if there is none,
  // the messages stay queued.
  if (m_data.empty() && !m_requests.empty()) send(sink, makeRequest);
  return true;
}

void StreamWriteQueue::clear() {
  m_requests.clear();
  m_data.clear();
}

bool StreamWriteQueue::send(const Sink& sink, const RequestMaker& makeRequest) {
  if (m_requests.empty() || !sink.hasSpaceAvailable()) return false;
  Value body = Value::array();
  for (Value& request : m_requests) body.push_back(std::move(request));
  m_requests.clear();
  m_data = makeRequest(toJsonText(body));
  writePending(sink);
  return true;
}

void StreamWriteQueue::writePending(const Sink& sink) {
  if (m_data.empty() || !sink.hasSpaceAvailable()) return;
  const size_t taken = sink.write(m_data);
  // Keeps the unsent tail: if 600 of 1000 bytes are taken, the last 400 wait for the next call.
  m_data.erase(0, std::min(taken, m_data.size()));
}

}  // namespace yarvo
