/*
 * Keeps one current client and lets the test's threads send to it while handle() reads. handle()
 * runs for each connection: it registers the descriptor, records frames until a read fails or a
 * frame is malformed, then unregisters it. The mutex covers the descriptor, the counters and the
 * recorded frames. A send holds it for the whole write, so frames from two threads do not mix.
 */
#include "support/FakePlayerProtoServer.h"

#include <sys/socket.h>

namespace yarvo::test {

namespace {

uint32_t be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void appendBe(std::string& out, uint64_t value, int bytes) {
  // Highest byte first: the value 28 in 2 bytes goes out as 00 1C.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

FakePlayerProtoServer::FakePlayerProtoServer()
    : m_server(std::make_unique<LoopbackTcpServer>(LoopbackTcpServer::BlockingHandler([this](int fd) { handle(fd); }))) {}

FakePlayerProtoServer::FakePlayerProtoServer(const std::string& address, uint16_t port)
    : m_server(std::make_unique<LoopbackTcpServer>(LoopbackTcpServer::BlockingHandler([this](int fd) { handle(fd); }),
                                                   address, port)) {}

FakePlayerProtoServer::~FakePlayerProtoServer() { m_server.reset(); }

uint16_t FakePlayerProtoServer::port() const { return m_server->port(); }

std::vector<FakePlayerProtoServer::ClientFrame> FakePlayerProtoServer::frames() const {
  std::lock_guard lock(m_mutex);
  return m_frames;
}

std::vector<std::string> FakePlayerProtoServer::statEvents() const {
  std::lock_guard lock(m_mutex);
  std::vector<std::string> events;
  for (const auto& f : m_frames) {
    if (f.opcode == "STAT") events.push_back(f.event());
  }
  return events;
}

size_t FakePlayerProtoServer::connectionCount() const {
  std::lock_guard lock(m_mutex);
  return m_connections;
}

bool FakePlayerProtoServer::clientGone() const {
  std::lock_guard lock(m_mutex);
  return m_clientGone;
}

size_t FakePlayerProtoServer::malformedFrames() const {
  std::lock_guard lock(m_mutex);
  return m_malformed;
}

bool FakePlayerProtoServer::sendRaw(const std::string& bytes) {
  std::lock_guard lock(m_mutex);
  if (m_clientFd < 0) return false;
  return LoopbackTcpServer::writeAll(m_clientFd, bytes.data(), bytes.size());
}

bool FakePlayerProtoServer::send(const std::string& opcode, const std::string& payload) {
  std::string frame;
  // The length counts the opcode as well as the payload: a "strm" with an empty request is 4 + 24
  // = 28. Two bytes hold at most 65535, so both together must stay within that.
  appendBe(frame, opcode.size() + payload.size(), 2);
  frame += opcode;
  frame += payload;
  return sendRaw(frame);
}

std::string FakePlayerProtoServer::strmPayload(const Strm& s) {
  std::string p;
  p.push_back(s.command);
  p.push_back(s.autostart);
  p.push_back(s.format);
  p.push_back(s.pcmSampleSize);
  p.push_back(s.pcmSampleRate);
  p.push_back(s.pcmChannels);
  p.push_back(s.pcmEndian);
  p.push_back(static_cast<char>(255));  // buffer threshold
  p.push_back('0');                     // S/PDIF
  p.push_back('\0');                    // transition period
  p.push_back('0');                     // transition type
  p.push_back('\0');                    // flags
  p.push_back('\0');                    // output threshold
  p.push_back('\0');                    // reserved
  // Fourteen one-byte fields precede this, which puts the gain at offset 14, the port at 18, the
  // address at 20 and the request at 24.
  appendBe(p, s.replayGain, 4);
  appendBe(p, s.serverPort, 2);
  for (uint8_t b : s.serverIp) p.push_back(static_cast<char>(b));
  p += s.request;
  return p;
}

bool FakePlayerProtoServer::sendStrm(const Strm& strm) { return send("strm", strmPayload(strm)); }

void FakePlayerProtoServer::setStatHandler(StatHandler handler) {
  std::lock_guard lock(m_mutex);
  m_statHandler = std::move(handler);
}

void FakePlayerProtoServer::closeClient() {
  std::lock_guard lock(m_mutex);
  // shutdown() and not close(): handle() still uses the descriptor, and its blocked read now
  // fails, after which it does the unregistering.
  if (m_clientFd >= 0) ::shutdown(m_clientFd, SHUT_RDWR);
}

void FakePlayerProtoServer::handle(int fd) {
  {
    std::lock_guard lock(m_mutex);
    m_clientFd = fd;
    m_clientGone = false;
    ++m_connections;
  }
  for (;;) {
    unsigned char header[8];
    if (!LoopbackTcpServer::readExactly(fd, header, sizeof header)) break;
    const uint32_t length = be32(header + 4);
    // A length over 1 MiB counts as malformed before anything is allocated for it; exactly 1048576
    // still passes. The next frame's start is then unknown, so the connection ends.
    if (length > 1 << 20) {
      std::lock_guard lock(m_mutex);
      ++m_malformed;
      break;
    }
    std::string payload(length, '\0');
    if (length > 0 && !LoopbackTcpServer::readExactly(fd, payload.data(), length)) {
      std::lock_guard lock(m_mutex);
      ++m_malformed;
      break;
    }
    ClientFrame frame;
    frame.opcode.assign(reinterpret_cast<const char*>(header), 4);
    frame.payload = payload;
    frame.raw = std::string(reinterpret_cast<const char*>(header), sizeof header) + payload;
    StatHandler handler;
    const std::string event = frame.opcode == "STAT" ? frame.event() : std::string();
    {
      std::lock_guard lock(m_mutex);
      m_frames.push_back(std::move(frame));
      if (!event.empty()) handler = m_statHandler;
    }
    // Called without the lock, because the handler may send and sendRaw() locks the same
    // non-recursive mutex. A STAT with an empty payload has no event and calls nothing.
    if (handler) handler(event);
  }
  std::lock_guard lock(m_mutex);
  // A newer connection may have taken over m_clientFd by now; an old one that ends late must not
  // mark it gone.
  if (m_clientFd == fd) {
    m_clientFd = -1;
    m_clientGone = true;
  }
}

}  // namespace yarvo::test
