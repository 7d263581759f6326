#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackTcpServer.h"

namespace yarvo::test {

// A player-protocol server on loopback, scripted by the test: it reads the
// client's frames (4-byte opcode, 4-byte big-endian payload length, payload)
// and sends server frames (2-byte big-endian length, then opcode and payload)
// to the client that connected last. Thread-safe; reading runs on the
// connection's own thread.
class FakePlayerProtoServer final {
 public:
  struct ClientFrame {
    std::string opcode;   // "HELO", "STAT", ...
    std::string payload;  // the bytes after the length field
    std::string raw;      // the whole frame as sent
    // For STAT frames: the 4-byte event code at payload offset 0.
    std::string event() const { return payload.substr(0, 4); }
  };

  // The fields of a "strm" payload that the tests vary.
  struct Strm {
    char command = 's';
    char autostart = '1';
    char format = 'm';
    char pcmSampleSize = '?';
    char pcmSampleRate = '?';
    char pcmChannels = '?';
    char pcmEndian = '?';
    uint32_t replayGain = 0;  // interval or time stamp at payload offset 14
    uint16_t serverPort = 0;
    uint8_t serverIp[4] = {0, 0, 0, 0};
    std::string request;
  };

  FakePlayerProtoServer();
  // Listening on another loopback address and a port of the test's choosing
  // (0: the kernel's), so that a client can be sent from one server to another.
  FakePlayerProtoServer(const std::string& address, uint16_t port);
  ~FakePlayerProtoServer();

  uint16_t port() const;

  // Frames received from the client so far, in order.
  std::vector<ClientFrame> frames() const;
  // The event codes of the STAT frames received so far, in order.
  std::vector<std::string> statEvents() const;
  size_t connectionCount() const;
  // The current client closed its side or the connection broke.
  bool clientGone() const;
  // Frames that could not be parsed (a length that passes what arrived).
  size_t malformedFrames() const;

  // Sends one frame (opcode and payload) to the current client; false when
  // no client is connected.
  bool send(const std::string& opcode, const std::string& payload);
  // Sends raw bytes as they stand (for malformed framing).
  bool sendRaw(const std::string& bytes);
  bool sendStrm(const Strm& strm);
  // The 24-byte header and request of a "strm" payload.
  static std::string strmPayload(const Strm& strm);

  // Drops the current client connection.
  void closeClient();

  // Called with the event code of every STAT frame once it is recorded, on
  // the connection's thread, so that a test can answer as a real server
  // would (the next track after "STMd"); it may send frames.
  using StatHandler = std::function<void(const std::string& event)>;
  void setStatHandler(StatHandler handler);

 private:
  void handle(int fd);

  mutable std::mutex m_mutex;
  std::vector<ClientFrame> m_frames;
  int m_clientFd = -1;
  size_t m_connections = 0;
  bool m_clientGone = false;
  size_t m_malformed = 0;
  StatHandler m_statHandler;
  std::unique_ptr<LoopbackTcpServer> m_server;
};

}  // namespace yarvo::test
