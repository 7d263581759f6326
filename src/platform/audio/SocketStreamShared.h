#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace yarvo::platform::audio {

// The socket both sides of a stream pair use. The descriptor is made when
// the first side opens and closed when the last side goes; closing both sides
// shuts the connection down first. The wake descriptor (an eventfd) ends
// waits in read() when the read side is closed from another thread.
class SocketStreamShared final {
 public:
  SocketStreamShared(std::string host, uint16_t port);
  ~SocketStreamShared();
  SocketStreamShared(const SocketStreamShared&) = delete;
  SocketStreamShared& operator=(const SocketStreamShared&) = delete;

  // Resolves and starts connecting, once; false when that failed.
  bool open();
  int fd() const { return m_fd; }
  int wakeFd() const { return m_wakeFd; }

  // Whether the connection is up; checks a pending connect without waiting
  // and records its error.
  bool connected();
  bool failed() const { return m_failed; }
  void fail(const std::string& why);
  std::string errorText() const;

  void closeSide(bool readSide);
  bool readClosed() const { return m_readClosed; }
  void wake();

 private:
  const std::string m_host;
  const uint16_t m_port;
  int m_fd = -1;
  int m_wakeFd = -1;
  bool m_opened = false;
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_failed{false};
  std::atomic<bool> m_readClosed{false};
  std::atomic<bool> m_writeClosed{false};
  mutable std::mutex m_mutex;
  std::string m_error;
};

}  // namespace yarvo::platform::audio
