#pragma once

// A TCP server on 127.0.0.1 with a port of the kernel's choosing, run on a
// thread of its own, for in-process fakes of the peers the application
// talks to. Each accepted connection gets a handler from the factory; the
// handler's callbacks run on the server thread, and it may keep its
// connection to send more later, from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace yarvo::test {

class LoopbackConnection {
 public:
  // Queues bytes for the peer. Any thread.
  void send(std::string bytes);
  // Closes once everything queued has been written. Any thread.
  void close();
  // Closes at once, dropping what is queued. Any thread.
  void abort();
  bool isClosed() const;

 private:
  friend class LoopbackTcpServer;
  explicit LoopbackConnection(int fd, std::function<void()> wake);

  mutable std::mutex m_mutex;
  int m_fd;
  std::string m_output;
  bool m_closeWhenDrained = false;
  bool m_abort = false;
  bool m_closed = false;
  std::function<void()> m_wake;
};

class LoopbackConnectionHandler {
 public:
  virtual ~LoopbackConnectionHandler() = default;
  virtual void onData(const std::shared_ptr<LoopbackConnection>& connection, std::string_view data) = 0;
  virtual void onClosed(const std::shared_ptr<LoopbackConnection>&) {}
};

class LoopbackTcpServer {
 public:
  using HandlerFactory = std::function<std::unique_ptr<LoopbackConnectionHandler>()>;

  explicit LoopbackTcpServer(HandlerFactory factory);
  // Stops the thread and closes every connection.
  ~LoopbackTcpServer();
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

  uint16_t port() const { return m_port; }
  // A loopback port on which nothing listens (bound, then released).
  static uint16_t unusedPort();

 private:
  // The wake-up pipe, shared with the connections: they may outlive the
  // server in a test's hands, and then wake nothing.
  struct Waker {
    std::mutex mutex;
    int fd = -1;
    void wake();
  };
  struct Client {
    std::shared_ptr<LoopbackConnection> connection;
    std::unique_ptr<LoopbackConnectionHandler> handler;
  };
  void run();
  bool serviceClient(Client& client, short events);

  HandlerFactory m_factory;
  int m_listenFd = -1;
  int m_wakePipe[2] = {-1, -1};
  std::shared_ptr<Waker> m_waker;
  uint16_t m_port = 0;
  bool m_stop = false;  // guarded by m_stopMutex
  std::mutex m_stopMutex;
  std::vector<Client> m_clients;  // server thread only
  std::thread m_thread;
};

}  // namespace yarvo::test
