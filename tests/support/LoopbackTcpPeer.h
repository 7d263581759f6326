#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace yarvo::test {

// A scripted TCP peer on 127.0.0.1 for socket tests: it listens on a free
// port, accepts every connection, records what each one receives and sends
// or closes on command. Connections are numbered from 0 in the order
// accepted. Runs on the main loop; the wait operations drive it with a time
// limit. Never reachable from outside the machine.
class LoopbackTcpPeer final {
 public:
  LoopbackTcpPeer();
  ~LoopbackTcpPeer();
  LoopbackTcpPeer(const LoopbackTcpPeer&) = delete;
  LoopbackTcpPeer& operator=(const LoopbackTcpPeer&) = delete;

  static constexpr const char* kHost = "127.0.0.1";
  uint16_t port() const;

  // A loopback port on which nothing listens (bound, then released).
  static uint16_t unusedPort();

  size_t connectionCount() const;
  // Everything connection index has received so far.
  std::string received(size_t index) const;
  // False once the client closed it or close() was called.
  bool isOpen(size_t index) const;

  void send(size_t index, std::string_view bytes);
  // Closes gracefully: bytes already sent still arrive first.
  void close(size_t index);
  // Stops accepting; existing connections stay.
  void stopListening();

  // Each answers whether the condition held within the limit.
  bool waitForConnections(size_t count, double timeoutSeconds = 5);
  bool waitForReceived(size_t index, size_t bytes, double timeoutSeconds = 5);
  bool waitForClosed(size_t index, double timeoutSeconds = 5);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::test
