/*
 * Turns the byte stream of SocketStream into framed reads and tagged writes. Readable and Ended
 * events fill m_in, from which the requests in m_reads are served; writes put their bytes in m_out
 * and their tags in m_writes, and flushOut() drains both as the stream takes data. Failure, end
 * and disconnect() meet in closed(), which resets the state before it reports. Work posted to the
 * main loop holds Impl weakly and lapses once it is gone.
 */
#include "platform/net/TcpClientSocket.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/foundation/Action.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/Trackable.h"
#include "platform/net/SocketStream.h"

namespace yarvo::platform::net {

namespace {

// The system's own text wins over the fixed ones. The result is never empty, because
// willDisconnect takes an empty reason for an orderly close.
std::string describe(const SocketEvent& event) {
  if (!event.errorText.empty()) return event.errorText;
  switch (event.error) {
    case SocketError::Refused: return "Connection refused";
    case SocketError::HostNotFound: return "Host not found";
    case SocketError::Timeout: return "Connection timed out";
    case SocketError::Network: return "Network error";
    default: return "Connection failed";
  }
}

}  // namespace

// Frames a socket stream: exact-length reads served in order from what has
// arrived, and writes counted out by tag. Every callback is made through a
// copy of the callbacks while a reference keeps this object alive, so a
// callback may destroy the owner.
class TcpClientSocket::Impl : public Trackable, public std::enable_shared_from_this<Impl> {
 public:
  ~Impl() override { m_stream.close(); }

  bool connectTo(const std::string& host, uint16_t port, std::string* error) {
    if (host.empty() || port == 0) {
      if (error) *error = "No host or port to connect to.";
      return false;
    }
    // m_active covers connecting as well as connected. After close() it stays set until closed()
    // has run from the loop, so a new attempt is refused until then.
    if (m_active) {
      if (error) *error = "Attempting to connect while connected or accepting connections.";
      return false;
    }
    m_active = true;
    m_connected = false;
    m_stream.setEventAction(makeAction<const SocketEvent&>(this, [this](const SocketEvent& e) { onEvent(e); }));
    m_stream.open(host, port);
    return true;
  }

  void read(size_t length, long tag) {
    m_reads.push_back({length, tag});
    // Bytes already here may satisfy it; served from the loop so that the
    // caller's own state is settled before the callback comes.
    std::weak_ptr<Impl> weak = weak_from_this();
    performOnMain([weak] {
      if (auto self = weak.lock()) self->serveReads();
    });
  }

  void write(std::string bytes, long tag) {
    // The remaining counts in m_writes add up to the size of m_out; flushOut() relies on this to
    // tell which writes are complete.
    m_writes.push_back({bytes.size(), tag});
    m_out += bytes;
    if (m_connected) {
      flushOut();
    }
  }

  void close() {
    if (!m_active) return;
    m_stream.close();
    std::weak_ptr<Impl> weak = weak_from_this();
    performOnMain([weak] {
      if (auto self = weak.lock()) self->closed(std::string());
    });
  }

  void drop() {
    m_stream.close();
    m_active = false;
    m_connected = false;
  }

  Callbacks callbacks;
  bool m_connected = false;

 private:
  struct ReadRequest {
    size_t length;
    long tag;
  };
  struct WriteRecord {
    size_t remaining;
    long tag;
  };

  void onEvent(const SocketEvent& event) {
    auto keep = shared_from_this();
    switch (event.kind) {
      case SocketEventKind::Opened: {
        m_connected = true;
        Callbacks copy = callbacks;
        if (copy.didConnect) copy.didConnect();
        flushOut();
        break;
      }
      case SocketEventKind::Readable:
        takeInput();
        serveReads();
        break;
      case SocketEventKind::Writable: flushOut(); break;
      case SocketEventKind::Error: closed(describe(event)); break;
      case SocketEventKind::Ended:
        // Bytes that came before the end still serve waiting requests; closed() then discards the
        // requests left short, without a didRead.
        takeInput();
        serveReads();
        closed(std::string());
        break;
    }
  }

  void takeInput() {
    for (;;) {
      const std::string chunk = m_stream.read(65536);
      if (chunk.empty()) break;
      m_in += chunk;
    }
  }

  void serveReads() {
    auto keep = shared_from_this();
    // With requests for 4 and 10 bytes and 9 bytes in m_in, the first is served, 5 bytes stay and
    // the second waits. The condition is tested again after each didRead, so a read asked for in
    // the callback can be served here, and a drop() ends the loop.
    while (m_active && !m_reads.empty() && m_in.size() >= m_reads.front().length) {
      const ReadRequest request = m_reads.front();
      m_reads.pop_front();
      std::string chunk = m_in.substr(0, request.length);
      m_in.erase(0, request.length);
      Callbacks copy = callbacks;
      if (copy.didRead) copy.didRead(chunk, request.tag);
    }
  }

  void flushOut() {
    auto keep = shared_from_this();
    if (!m_connected) return;
    size_t taken = m_out.empty() ? 0 : m_stream.write(m_out);
    m_out.erase(0, taken);
    // Spreads the bytes taken over the records, oldest first. Writes of 4 and 6 bytes with 7 taken
    // leave 0 and 3, so only the first tag is reported below.
    for (auto& record : m_writes) {
      const size_t part = std::min(taken, record.remaining);
      record.remaining -= part;
      taken -= part;
      if (taken == 0) break;
    }
    while (!m_writes.empty() && m_writes.front().remaining == 0) {
      const long tag = m_writes.front().tag;
      m_writes.pop_front();
      Callbacks copy = callbacks;
      if (copy.didWrite) copy.didWrite(tag);
    }
  }

  void closed(const std::string& reason) {
    if (!m_active) return;
    auto keep = shared_from_this();
    Callbacks copy = callbacks;
    // Reset and emptied before the callbacks run, so that a callback may connect again and queue
    // work for the new connection without losing it here.
    drop();
    m_reads.clear();
    m_writes.clear();
    m_out.clear();
    m_in.clear();
    if (copy.willDisconnect) copy.willDisconnect(reason);
    if (copy.didDisconnect) copy.didDisconnect();
  }

  SocketStream m_stream;
  bool m_active = false;
  std::string m_in;
  std::string m_out;
  std::deque<ReadRequest> m_reads;
  std::deque<WriteRecord> m_writes;
};

TcpClientSocket::TcpClientSocket() : m_impl(std::make_shared<Impl>()) {}

TcpClientSocket::~TcpClientSocket() {
  // Callbacks go first, so an Impl method still on the stack finds nothing more to call. drop()
  // reports nothing, whereas close() would post a report.
  m_impl->callbacks = {};
  m_impl->drop();
}

void TcpClientSocket::setCallbacks(Callbacks callbacks) { m_impl->callbacks = std::move(callbacks); }

void TcpClientSocket::detach() { m_impl->callbacks = {}; }

bool TcpClientSocket::connectToHost(const std::string& host, uint16_t port, std::string* error) {
  return m_impl->connectTo(host, port, error);
}

void TcpClientSocket::readDataToLength(size_t length, long tag) { m_impl->read(length, tag); }

void TcpClientSocket::writeData(std::string bytes, long tag) { m_impl->write(std::move(bytes), tag); }

void TcpClientSocket::disconnect() { m_impl->close(); }

bool TcpClientSocket::isConnected() const { return m_impl->m_connected; }

}  // namespace yarvo::platform::net
