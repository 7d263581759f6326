#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackTcpServer.h"

namespace yarvo::test {

// How the fake audio server serves one path.
struct FakeAudioBehaviour {
  std::string statusLine = "HTTP/1.0 200 OK";
  std::string contentType = "audio/mpeg";
  size_t bytesPerSecond = 0;  // 0: as fast as the client reads
  size_t chunkSize = 4096;
  size_t stallAfter = SIZE_MAX;  // stop sending, keep the connection open
  size_t cutAfter = SIZE_MAX;    // close the connection
  bool sendHeaders = true;
};

// An HTTP audio server on loopback for the built-in player's streamer: it
// reads a request up to its blank line, answers with a status line and
// headers, then streams the body of the file registered for the request's
// path, as fast as possible or paced, optionally stalling (the connection
// stays open and silent) or cut short (closed) after a number of bytes.
// Thread-safe; every connection runs on its own thread.
class FakeAudioHttpServer final {
 public:
  using Behaviour = FakeAudioBehaviour;

  FakeAudioHttpServer();
  ~FakeAudioHttpServer();

  uint16_t port() const;

  // Registers the body served at path ("/stream.flac").
  void serve(const std::string& path, std::string body, Behaviour behaviour = {});
  // Loads a file as the body; false when it cannot be read.
  bool serveFile(const std::string& path, const std::string& filePath, Behaviour behaviour = {});

  // The request texts received so far, in order.
  std::vector<std::string> requests() const;
  // Bytes of body sent on all connections.
  size_t bodyBytesSent() const;
  // Connections whose client has gone away (a read or write failed or the
  // peer closed) while the server still had a body to send or was stalled.
  size_t clientsGone() const;

  // CPU time the server's connection threads have used so far.
  double cpuSeconds() const;

  // A minimal request text for the path, as a server's "strm" carries one.
  static std::string requestFor(const std::string& path);

 private:
  struct Route {
    std::string body;
    Behaviour behaviour;
  };
  void handle(int fd);

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::map<std::string, Route> m_routes;
  std::vector<std::string> m_requests;
  size_t m_bodyBytesSent = 0;
  size_t m_clientsGone = 0;
  double m_cpuSeconds = 0;
  bool m_stopping = false;
  // The same, for handlers that poll without the mutex.
  std::atomic<bool> m_stopFlag{false};
  std::unique_ptr<LoopbackTcpServer> m_server;
};

}  // namespace yarvo::test
