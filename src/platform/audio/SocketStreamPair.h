#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/ReadStream.h"
#include "platform/audio/WriteStream.h"

namespace yarvo::platform::audio {

// A read and a write stream over one TCP connection to a host and port
// (IPv4 or IPv6 address text, or a name, resolved when a side opens). The
// connection starts when either side opens; the socket is closed when both
// sides are closed or destroyed.
class SocketStreamPair final {
 public:
  std::unique_ptr<ReadStream> readStream;
  std::unique_ptr<WriteStream> writeStream;

  // Never fails; problems show when a side opens.
  static SocketStreamPair createWithSocketToHost(const std::string& host, uint16_t port);
};

}  // namespace yarvo::platform::audio
