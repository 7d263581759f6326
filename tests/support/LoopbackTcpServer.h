#pragma once

// A TCP server on 127.0.0.1 with a port of the kernel's choosing, run on a
// thread of its own, for in-process fakes of the peers the application
// talks to. Each accepted connection gets a handler from the factory; the
// handler's callbacks run on the server thread, and it may keep its
// connection to send more later, from any thread.
//
// Made without a factory it is a scripted peer for socket tests: it only
// records what each connection receives, and the test sends or closes by
// the connection's index (0 for the first accepted). The wait operations
// drive the main loop, with a time limit, so a client on it makes
// progress meanwhile.
//
// Made with a blocking handler it serves each accepted connection on a
// thread of its own instead: the handler reads and writes the blocking
// socket itself (writeAll, readExactly) and the socket is closed when the
// handler returns. Such connections are not counted by the index
// operations below. For fakes that pace, stall or measure their own work.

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
  // False once closed, or once a close has been asked for.
  bool isOpen() const;
  // Everything the peer has sent on it so far.
  std::string received() const;

 private:
  friend class LoopbackTcpServer;
  explicit LoopbackConnection(int fd, std::function<void()> wake);

  mutable std::mutex m_mutex;
  int m_fd;
  std::string m_output;
  std::string m_received;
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
  using BlockingHandler = std::function<void(int fd)>;

  static constexpr const char* kHost = "127.0.0.1";

  // A recording peer (see above).
  LoopbackTcpServer();
  explicit LoopbackTcpServer(HandlerFactory factory);
  // A thread per connection (see above).
  explicit LoopbackTcpServer(BlockingHandler handler);
  // The same on another loopback address (127.0.0.0/8) and a port of the
  // test's choosing (0: the kernel's); throw when that cannot be bound.
  LoopbackTcpServer(BlockingHandler handler, const std::string& address, uint16_t port);
  LoopbackTcpServer(HandlerFactory factory, const std::string& address, uint16_t port);
  // Stops the thread and closes every connection; a blocking handler's
  // socket is shut down (so its blocked reads and writes return) and its
  // thread joined.
  ~LoopbackTcpServer();
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

  uint16_t port() const { return m_port; }
  // A loopback port on which nothing listens (bound, then released), for a
  // test that listens on it later. Another program may take it meanwhile:
  // a test that wants a refusal holds a RefusingPort instead.
  static uint16_t unusedPort();

  // For blocking handlers: whole writes and reads, false when the peer went
  // away or the server stops.
  static bool writeAll(int fd, const void* data, size_t length);
  static bool readExactly(int fd, void* data, size_t length);

  // --- by connection index, in the order accepted; any thread ---
  size_t connectionCount() const;
  // Null for an index not (yet) accepted.
  std::shared_ptr<LoopbackConnection> connection(size_t index) const;
  std::string received(size_t index) const;
  bool isOpen(size_t index) const;
  void send(size_t index, std::string_view bytes);
  // Closes gracefully: bytes already sent still arrive first.
  void close(size_t index);

  // --- main thread: each drives the main loop and answers whether the
  // condition held within the limit ---
  bool waitForConnections(size_t count, double timeoutSeconds = 5);
  bool waitForReceived(size_t index, size_t bytes, double timeoutSeconds = 5);
  bool waitForClosed(size_t index, double timeoutSeconds = 5);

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
  void start();
  void run();
  bool serviceClient(Client& client, short events);
  void accept();
  void serveBlocking(int fd);

  HandlerFactory m_factory;
  BlockingHandler m_blockingHandler;
  int m_listenFd = -1;
  int m_wakePipe[2] = {-1, -1};
  std::shared_ptr<Waker> m_waker;
  std::string m_address = kHost;
  uint16_t m_port = 0;
  bool m_stop = false;  // guarded by m_stopMutex
  std::mutex m_stopMutex;
  std::vector<Client> m_clients;  // server thread only
  mutable std::mutex m_acceptedMutex;
  std::vector<std::shared_ptr<LoopbackConnection>> m_accepted;  // every connection ever accepted
  std::mutex m_blockingMutex;
  std::vector<std::thread> m_blockingThreads;  // joined by the destructor
  std::vector<int> m_blockingFds;              // open until their handler returns
  std::thread m_thread;
};

// A loopback port that refuses every connection for as long as the object
// lives: it is bound but never listens. Held, it cannot be taken by another
// test's server nor picked by the kernel as a client's own port (which
// would connect a client to itself), as a port merely released may be
// under load.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  uint16_t port() const { return m_port; }

 private:
  int m_fd = -1;
  uint16_t m_port = 0;
};

}  // namespace yarvo::test
