/*
 * Gives both sides the same shared connection state, which therefore lives until the last of them
 * lets go of it.
 */
#include "platform/audio/SocketStreamPair.h"

#include "platform/audio/SocketStreamShared.h"

namespace yarvo::platform::audio {

SocketStreamPair SocketStreamPair::createWithSocketToHost(const std::string& host, uint16_t port) {
  auto shared = std::make_shared<SocketStreamShared>(host, port);
  SocketStreamPair pair;
  // Uses plain new because the constructor is private and open to this class as a friend, not to
  // std::make_unique.
  pair.readStream.reset(new ReadStream(shared));
  pair.writeStream.reset(new WriteStream(shared));
  return pair;
}

}  // namespace yarvo::platform::audio
