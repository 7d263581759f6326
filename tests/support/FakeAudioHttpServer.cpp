/*
 * Serves registered bodies over loopback HTTP, with one handler run per connection: it reads the
 * request head, copies the matching route, sends headers and then paces out the body. After the
 * last byte it either stays silent or half-closes and waits for the client. Routes, the request
 * log and the counters are shared between connections and the test under one mutex, which is not
 * held during socket writes or pacing sleeps.
 */
#include "support/FakeAudioHttpServer.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

namespace yarvo::test {

namespace {

// Reads up to and including the blank line that ends the request head;
// empty when the client went away first.
std::string readRequestHead(int fd, const std::atomic<bool>& stopping) {
  std::string head;
  while (head.size() < 16384) {
    pollfd p{fd, POLLIN, 0};
    if (stopping) return {};
    // The 20 ms poll lets the loop notice a stop while the client is silent.
    if (::poll(&p, 1, 20) <= 0) continue;
    // Reading single bytes takes nothing beyond the blank line. A head that reaches 16384 bytes
    // without one counts as no request.
    char c = 0;
    if (::recv(fd, &c, 1, 0) != 1) return {};
    head.push_back(c);
    if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) return head;
  }
  return {};
}

std::string pathOf(const std::string& head) {
  const size_t first = head.find(' ');
  if (first == std::string::npos) return {};
  const size_t second = head.find(' ', first + 1);
  // For "GET /stream.flac HTTP/1.0" the spaces are at 3 and 16, so 12 characters from position 4
  // give "/stream.flac".
  return head.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// True when the peer closed its side (readable with nothing to read).
bool peerClosed(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  char c;
  // MSG_PEEK leaves any waiting byte in the socket, so the check consumes nothing.
  return ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

}  // namespace

// m_server is the last member declared, so the mutex, routes and counters exist before the first
// connection can reach handle().
FakeAudioHttpServer::FakeAudioHttpServer()
    : m_server(std::make_unique<LoopbackTcpServer>(LoopbackTcpServer::BlockingHandler([this](int fd) { handle(fd); }))) {}

FakeAudioHttpServer::~FakeAudioHttpServer() {
  {
    // Set under the mutex so that a stalled handler can't miss the wake-up between testing
    // m_stopping and going to sleep.
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_stopFlag = true;
  m_wake.notify_all();
  // Ends the server explicitly while the members its handlers use are still alive.
  m_server.reset();
}

uint16_t FakeAudioHttpServer::port() const { return m_server->port(); }

void FakeAudioHttpServer::serve(const std::string& path, std::string body, Behaviour behaviour) {
  std::lock_guard lock(m_mutex);
  m_routes[path] = Route{std::move(body), std::move(behaviour)};
}

bool FakeAudioHttpServer::serveFile(const std::string& path, const std::string& filePath,
                                    Behaviour behaviour) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return false;
  std::ostringstream data;
  data << in.rdbuf();
  serve(path, data.str(), std::move(behaviour));
  return true;
}

std::vector<std::string> FakeAudioHttpServer::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

size_t FakeAudioHttpServer::bodyBytesSent() const {
  std::lock_guard lock(m_mutex);
  return m_bodyBytesSent;
}

size_t FakeAudioHttpServer::clientsGone() const {
  std::lock_guard lock(m_mutex);
  return m_clientsGone;
}

std::string FakeAudioHttpServer::requestFor(const std::string& path) {
  return "GET " + path + " HTTP/1.0\r\nIcy-MetaData: 1\r\n\r\n";
}

namespace {

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

double FakeAudioHttpServer::cpuSeconds() const {
  // A connection adds its share when it ends, so one still open is not counted yet.
  std::lock_guard lock(m_mutex);
  return m_cpuSeconds;
}

void FakeAudioHttpServer::handle(int fd) {
  // Counts this connection's CPU time, whichever way it ends.
  struct CpuMeter {
    FakeAudioHttpServer& server;
    double start = threadCpuSeconds();
    ~CpuMeter() {
      const double used = threadCpuSeconds() - start;
      // Runs after the locks taken further down in handle() are released; the mutex is not
      // recursive.
      std::lock_guard lock(server.m_mutex);
      server.m_cpuSeconds += used;
    }
  } meter{*this};
  const std::string head = readRequestHead(fd, m_stopFlag);
  if (head.empty()) return;
  Route route;
  bool found = false;
  {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(head);
    auto it = m_routes.find(pathOf(head));
    if (it != m_routes.end()) {
      // A copy, so the body can be streamed without the lock while serve() replaces the route.
      route = it->second;
      found = true;
    }
  }
  const Behaviour& b = route.behaviour;
  if (!found) {
    const std::string reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    LoopbackTcpServer::writeAll(fd, reply.data(), reply.size());
    return;
  }
  if (b.sendHeaders) {
    std::string reply = b.statusLine + "\r\nContent-Type: " + b.contentType + "\r\n";
    // With a cut set, no length is announced, so the closing connection is the only end the client
    // sees.
    if (b.cutAfter == SIZE_MAX) reply += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    reply += "\r\n";
    if (!LoopbackTcpServer::writeAll(fd, reply.data(), reply.size())) return;
  }
  const auto start = std::chrono::steady_clock::now();
  // A 10000-byte body with stallAfter 6000 and no cut stops at 6000, sent as chunks of 4096 and
  // 1904.
  const size_t limit = std::min({route.body.size(), b.cutAfter, b.stallAfter});
  size_t sent = 0;
  while (sent < limit) {
    if (m_stopFlag) return;
    size_t chunk = std::min(b.chunkSize, limit - sent);
    if (b.bytesPerSecond > 0) {
      // Due times count from the start, so delays don't add up: at 16384 bytes/s the second
      // 4096-byte chunk is due at 0.25 s.
      const double due = static_cast<double>(sent) / static_cast<double>(b.bytesPerSecond);
      const double elapsed =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (due > elapsed) std::this_thread::sleep_for(std::chrono::duration<double>(due - elapsed));
    }
    if (!LoopbackTcpServer::writeAll(fd, route.body.data() + sent, chunk)) {
      std::lock_guard lock(m_mutex);
      ++m_clientsGone;
      return;
    }
    sent += chunk;
    std::lock_guard lock(m_mutex);
    m_bodyBytesSent += chunk;
  }
  // When both limits are equal the cut wins, and a stall at or past the end of the body has no
  // effect.
  if (b.stallAfter < route.body.size() && sent == b.stallAfter && b.cutAfter > b.stallAfter) {
    // Silent but open until the client goes away or the server stops.
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
      if (m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; })) break;
      lock.unlock();
      // Nothing is being written during a stall, so only this probe can reveal that the client
      // left.
      const bool gone = peerClosed(fd);
      lock.lock();
      if (gone) {
        ++m_clientsGone;
        break;
      }
    }
    return;
  }
  ::shutdown(fd, SHUT_WR);
  // Let the client read to the end before the socket closes.
  for (int i = 0; i < 500 && !m_stopFlag && !peerClosed(fd); ++i) {
    // 500 turns of 10 ms limit the wait to about five seconds for a client that keeps its side
    // open.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace yarvo::test
