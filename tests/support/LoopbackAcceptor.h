#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace yarvo::test {

// A listening TCP socket on 127.0.0.1 with a port chosen by the system. Each
// accepted connection is served on a thread of its own by the handler; the
// destructor stops accepting, shuts every open connection down (so blocked
// reads and writes in handlers return) and joins all threads.
class LoopbackAcceptor final {
 public:
  using Handler = std::function<void(int fd)>;

  explicit LoopbackAcceptor(Handler handler);
  ~LoopbackAcceptor();

  LoopbackAcceptor(const LoopbackAcceptor&) = delete;
  LoopbackAcceptor& operator=(const LoopbackAcceptor&) = delete;

  uint16_t port() const { return m_port; }
  bool stopping() const { return m_stopping.load(); }
  // Shuts down every accepted connection now (they stay open for the handler
  // to close).
  void shutdownConnections();

  // Socket helpers for handlers: whole writes and reads, false when the peer
  // went away or the acceptor stops.
  static bool writeAll(int fd, const void* data, size_t length);
  static bool readExactly(int fd, void* data, size_t length);

 private:
  void acceptLoop();

  Handler m_handler;
  int m_listenFd = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stopping{false};
  std::thread m_acceptThread;
  std::mutex m_mutex;
  std::vector<std::thread> m_workers;
  std::vector<int> m_openFds;
};

}  // namespace yarvo::test
