#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace yarvo::platform::net {

// An IPv4 datagram socket on the main loop, with the broadcast and
// address-reuse options set. Sends never raise SIGPIPE. Every datagram that
// arrives is handed to the receive handler on the main loop, with the
// sender's address. Main thread only; the socket closes when it goes.
class UdpSocket final {
 public:
  struct Datagram {
    std::string bytes;
    uint32_t senderAddress = 0;  // IPv4, host byte order; 0 when unknown
    uint16_t senderPort = 0;
  };
  using ReceiveHandler = std::function<void(const Datagram&)>;

  UdpSocket();
  ~UdpSocket();

  // Where arriving datagrams go. The handler may close or destroy the socket.
  void setReceiveHandler(ReceiveHandler handler);

  // Opens the socket bound to bindAddress (0: every local address) and
  // localPort (0: a free port), closing an earlier one first. Answers false
  // and the reason on failure; the socket is then closed.
  bool open(uint32_t bindAddress = 0, uint16_t localPort = 0, std::string* error = nullptr);
  void close();
  bool isOpen() const;
  // The bound port; 0 while closed.
  uint16_t localPort() const;

  // Sends one datagram to an IPv4 address (host byte order) and port.
  // Answers the number of bytes sent, or -1 when the socket is closed or the
  // system refused the send; the socket stays open either way.
  int64_t sendTo(std::string_view bytes, uint32_t address, uint16_t port);

  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::net
