#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace yarvo::platform::net {

// A framed TCP client on the main loop, over SocketStream: it reads exactly
// the number of bytes asked for and reports each write by its tag once the
// socket has taken all of it. Writes made while the
// connection is still being set up are sent once it is up. Main thread only;
// every callback comes from the main loop, and a callback may destroy the
// socket.
class TcpClientSocket final {
 public:
  struct Callbacks {
    std::function<void()> didConnect;
    std::function<void(const std::string& data, long tag)> didRead;
    std::function<void(long tag)> didWrite;
    // The reason of the disconnection; empty when it was an orderly close.
    std::function<void(const std::string& error)> willDisconnect;
    std::function<void()> didDisconnect;
  };

  TcpClientSocket();
  // Closes at once, without callbacks.
  ~TcpClientSocket();

  TcpClientSocket(const TcpClientSocket&) = delete;
  TcpClientSocket& operator=(const TcpClientSocket&) = delete;

  void setCallbacks(Callbacks callbacks);
  // No callback comes after this.
  void detach();

  // Starts connecting. False, with the reason, when the attempt cannot be
  // made (no host, port 0, already connecting); a refused or failed attempt
  // is reported later through willDisconnect and didDisconnect.
  bool connectToHost(const std::string& host, uint16_t port, std::string* error);

  // Asks for exactly length bytes; requests are served in order.
  void readDataToLength(size_t length, long tag);
  // Queues the bytes; didWrite(tag) follows once all of them are sent.
  void writeData(std::string bytes, long tag);

  // Closes the connection; willDisconnect and didDisconnect follow from the
  // loop unless detached.
  void disconnect();

  bool isConnected() const;

 private:
  class Impl;
  std::shared_ptr<Impl> m_impl;
};

}  // namespace yarvo::platform::net
